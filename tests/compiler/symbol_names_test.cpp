// Finding names in the symbol list: the first entry of a name wins,
// identifiers and labels are looked up apart, and records hold no names,
// however many entries the list holds.
#include <gtest/gtest.h>

#include <string>

#include "core/records/symbol_list.h"

namespace velco {
namespace {

std::string Name(int n) { return "N" + std::to_string(n); }

TEST(SymbolNames, TheFirstEntryOfEachNameIsFoundAmongThousands) {
    constexpr int kNames = 1500;
    SymbolList list;
    // Each name once as a variable, then as a label, then both again later:
    // the later entries of a name must never be found.
    for (int n = 0; n < kNames; ++n) {
        list.Append(SymbolEntry{Name(n), kind::kWord, static_cast<std::uint16_t>(n), {}});
        list.Append(SymbolEntry{Name(n), kind::kLabel, static_cast<std::uint16_t>(10000 + n), {}});
        if (n % 100 == 0) list.Append(Record{RecordKind::kRepeat, {}, RepeatRecord{0}, {}});
    }
    for (int n = 0; n < kNames; n += 3) {
        list.Append(SymbolEntry{Name(n), kind::kByte, 1, {}});
        list.Append(SymbolEntry{Name(n), kind::kLabel, 1, {}});
    }
    ASSERT_LE(list.size(), SymbolList::kCapacity);
    for (int n = 0; n < kNames; ++n) {
        const SymbolEntry* identifier = list.LookupIdentifier(Name(n));
        ASSERT_NE(identifier, nullptr) << Name(n);
        EXPECT_EQ(identifier->value, n);
        EXPECT_EQ(identifier->kind, kind::kWord);
        EXPECT_EQ(list.FindLabel(Name(n)), 10000 + n);
        EXPECT_EQ(list.Symbol(list.FindLabelIndex(Name(n))).value, 10000 + n);
        EXPECT_FALSE(list.IsNewIdentifier(Name(n)));
        EXPECT_FALSE(list.IsNewLabel(Name(n)));
    }
}

TEST(SymbolNames, NamesThatOnlyResembleAnEntryAreNew) {
    SymbolList list;
    for (int n = 0; n < 200; ++n) list.Append(SymbolEntry{Name(n), kind::kByte, 0, {}});
    list.Append(SymbolEntry{"LOOP", kind::kLabel, 300, {}});
    for (const char* name : {"", "N", "N200", "N00", "N1 ", "n1", "N1N", "LOOP"})
        EXPECT_TRUE(list.IsNewIdentifier(name)) << '"' << name << '"';
    for (const char* name : {"", "N1", "LOO", "LOOPS"}) EXPECT_TRUE(list.IsNewLabel(name)) << '"' << name << '"';
    EXPECT_EQ(list.FindLabel("N1"), 0);
    EXPECT_EQ(list.FindLabelIndex("LOOPS"), -1);
    EXPECT_EQ(list.FindLabel("LOOP"), 300);
}

TEST(SymbolNames, AnEmptyListFindsNothing) {
    const SymbolList list;
    EXPECT_EQ(list.LookupIdentifier("A"), nullptr);
    EXPECT_EQ(list.FindLabelIndex("A"), -1);
    EXPECT_EQ(list.FindLabel("A"), 0);
}

}  // namespace
}  // namespace velco
