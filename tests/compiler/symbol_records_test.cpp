// Bookkeeping records in the symbol list: they count against the list's
// 5000 entries with the names, are found newest first by kind, keep their
// place in the list when closed (and give their room to the next record),
// and are reported in list order at the end.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "compile_helpers.h"
#include "core/compiler_context.h"
#include "core/records/symbol_list.h"
#include "core/symbol_recording.h"

namespace velco::testing {
namespace {

Record Repeat(std::uint16_t start) { return Record{RecordKind::kRepeat, {}, RepeatRecord{start}, {}}; }

TEST(SymbolRecords, ClosingIsAStateChangeAndTheNewestOpenOneIsFound) {
    SymbolList list;
    const int first = list.Append(Repeat(10));
    list.Append(SymbolEntry{"A", kind::kByte, 0, {}});
    const int second = list.Append(Repeat(20));
    EXPECT_EQ(list.NewestOpen(RecordKind::kRepeat), second);
    list.Close(second);
    EXPECT_EQ(list.NewestOpen(RecordKind::kRepeat), first);
    EXPECT_EQ(list.size(), 3u);  // closed records keep their place
    EXPECT_EQ(list.RecordAt(second), nullptr);
    EXPECT_THROW(list.RecordOf(second), std::logic_error);
    EXPECT_THROW(list.Close(second), std::logic_error);
    EXPECT_EQ(list.RecordOf(first).As<RepeatRecord>().start, 10);
    EXPECT_EQ(list.NewestOpen(RecordKind::kWhile), -1);
    EXPECT_EQ(list.RecordAt(1), nullptr);  // a name is no record
    EXPECT_THROW(list.RecordOf(1), std::logic_error);
    EXPECT_THROW(list.Symbol(first), std::logic_error);
}

// The room of a closed record goes to the next one; the records around it
// keep what they hold, and the new one is found at its own place.
TEST(SymbolRecords, ANewRecordTakesTheRoomOfAClosedOneAndOthersKeepTheirs) {
    SymbolList list;
    const int a = list.Append(Repeat(10));
    const int b = list.Append(Repeat(20));
    const int c = list.Append(Repeat(30));
    list.Close(b);
    const int d = list.Append(Record{RecordKind::kWhile, {}, WhileRecord{40, 44}, {}});
    EXPECT_EQ(d, 3);
    EXPECT_EQ(list.RecordAt(b), nullptr);
    EXPECT_EQ(list.RecordOf(a).As<RepeatRecord>().start, 10);
    EXPECT_EQ(list.RecordOf(c).As<RepeatRecord>().start, 30);
    EXPECT_EQ(list.RecordOf(d).As<WhileRecord>().exitPlaceholder, 44);
    EXPECT_EQ(list.OpenOfKind(RecordKind::kRepeat), (std::vector<int>{a, c}));
    EXPECT_EQ(list.NewestOpen(RecordKind::kWhile), d);
}

TEST(SymbolRecords, OpenRecordsOfAKindComeOldestFirstAndATestSkipsOthers) {
    SymbolList list;
    const int a = list.Append(Record{RecordKind::kIf, {}, IfRecord{IfBranch::kIf, 1, 100}, {}});
    const int b = list.Append(Record{RecordKind::kIf, {}, IfRecord{IfBranch::kElse, 1, 200}, {}});
    const int c = list.Append(Record{RecordKind::kIf, {}, IfRecord{IfBranch::kElseIf, 2, 300}, {}});
    EXPECT_EQ(list.OpenOfKind(RecordKind::kIf), (std::vector<int>{a, b, c}));
    list.Close(c);
    EXPECT_EQ(
        list.NewestOpen(RecordKind::kIf, [](const Record& r) { return r.As<IfRecord>().branch != IfBranch::kElse; }),
        a);
    EXPECT_EQ(list.OpenOfKind(RecordKind::kIf), (std::vector<int>{a, b}));
}

TEST(SymbolRecords, ALabelIsNeverFoundInARecord) {
    SymbolList list;
    list.Append(Record{RecordKind::kAbsoluteReference, {}, PendingReference{"L", 4}, {}});
    list.Append(Record{RecordKind::kProcedure, {}, ProcedureRecord{"L"}, {}});
    EXPECT_EQ(list.FindLabelIndex("L"), -1);
    list.Append(SymbolEntry{"L", kind::kLabel, 42, {}});
    EXPECT_EQ(list.FindLabel("L"), 42);
    EXPECT_EQ(list.FindLabelIndex("L"), 2);
}

TEST(SymbolRecords, RecordsAndNamesShareTheFiveThousandEntries) {
    std::ostringstream out;
    MemoryFileSystem files;
    Compiler c(out, files);
    for (int i = 0; i < 4999; ++i) AddEntry(c, SymbolEntry{"N" + std::to_string(i), kind::kByte, 0, {}});
    EXPECT_FALSE(c.symbols.full());
    AddRecord(c, RecordKind::kRepeat, RepeatRecord{4});
    EXPECT_TRUE(c.symbols.full());
    EXPECT_THROW(AddRecord(c, RecordKind::kRepeat, RepeatRecord{4}), FatalStop);
    EXPECT_EQ(out.str(), "Zeile 1: Kein weiterer Platz in der Liste\n");
}

// Missing targets first, in the order the references were made, then every
// structure still open, in the order it was opened.
TEST(SymbolRecords, TheEndReportsFollowTheListOrder) {
    EXPECT_TRUE(
        Prints("DEFINE I BYTE\nREPEAT\nGOTO X\nFOR I = 1 TO 2\nWHILE I\nGOSUB Y\nIF I THEN\nPROC P",
               {"Zeile 3: Sprungziel 'X' nicht gefunden", "Zeile 6: Sprungziel 'Y' nicht gefunden",
                "Zeile 2: REPEAT ohne UNTIL", "Zeile 4: FOR ohne NEXT", "Zeile 5: WHILE ohne WEND",
                "Zeile 7: IF ohne END IF", "Zeile 8: PROCEDURE oder FUNCTION 'P' ohne RETURN", "7 Fehler gefunden"}));
}

}  // namespace
}  // namespace velco::testing
