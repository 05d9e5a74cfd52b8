// The token each diagnostic is about, as the compiler records it: column and
// length in characters, and the same in bytes of the file as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_helpers.h"
#include "core/compiler_context.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco {
namespace {

struct Recorded {
    DiagnosticKind kind;
    int file;
    std::uint32_t line;
    TokenSpan token;
    std::string text;
};

std::vector<Recorded> Record(MemoryFileSystem& files, std::vector<std::string> arguments = {"-W", "prog.bas"}) {
    std::vector<Recorded> recorded;
    RunOptions options;
    options.onStart = [&recorded](Compiler& c) {
        c.onDiagnostic = [&recorded](const DiagnosticEvent& e) {
            recorded.push_back({e.kind, e.where.file, e.where.line, e.token, std::string(e.text)});
            EXPECT_EQ(e.where.column, e.token.column) << e.text;
        };
    };
    testing::RunProgramOn(files, arguments, options);
    return recorded;
}

struct TokenCase {
    std::string source;  // one line, code page 437 unless it says otherwise
    std::string text;    // the start of the message
    std::uint32_t column, length, byteColumn, byteLength;
};

// Each fault where the handler stands elsewhere than on the token the
// message is about, and a UTF-8 line whose umlauts and tab put the byte
// columns behind the character columns.
const TokenCase kCases[] = {
    {"BAUD X", "Konstante statt 'X'", 6, 1, 6, 1},
    {"DEFINE I BYTE : I = 1 << 2", "ung\x81ltiger Vergleichsoperator '<<'", 23, 2, 23, 2},
    {"DEFINE I BYTE : I =", "fehlender Operator", 20, 0, 20, 0},
    {"INCLUDE \"fehlt.bas\"", "Datei 'FEHLT.BAS' nicht gefunden", 9, 11, 9, 11},
    {"#A : #A", "Label 'A' bereits vorhanden", 7, 1, 7, 1},
    {"GOTO", "ungueltiger Labelname ''", 5, 0, 5, 0},
    {"  NEXT", "NEXT ohne FOR", 3, 4, 3, 4},
    {"DEFINE A BYTE[300]", "ungueltiger Index", 15, 3, 15, 3},
    {"! LDA #$1234", "Ausdruck ausserhalb", 7, 6, 7, 6},
    {"! FOO", "Unbekannter Assemblerbefehl", 3, 3, 3, 3},
    {"DEFINE X BYTE : X = ZAHK", "Sprungziel 'ZAHK'", 21, 4, 21, 4},
    {"IF 1 THEN", "IF ohne END IF", 1, 2, 1, 2},
    {"DEFINE WAIT BYTE", "Bezeichner 'WAIT'", 8, 4, 8, 4},
    {"PRINT \"Gr\xC3\xBC\xC3\x9F"
     "e\"\t: BAUD X",
     "Konstante statt 'X'", 22, 1, 24, 1},
    {"DEFINE X BYTE : PRINT \"\xC3\xA4\" : X = @\xC3\xA4", "ungueltiger Zeiger", 34, 1, 35, 2},
};

TEST(DiagnosticTokens, AreTheTokensTheMessagesAreAbout) {
    for (const TokenCase& t : kCases) {
        MemoryFileSystem files;
        files.Add("PROG.BAS", t.source + "\r\n");
        bool found = false;
        for (const Recorded& r : Record(files)) {
            if (r.text.rfind(t.text, 0) != 0) continue;
            found = true;
            EXPECT_EQ(r.file, 0) << t.source;
            EXPECT_EQ(r.line, 1u) << t.source;
            EXPECT_EQ(r.token.column, t.column) << t.source;
            EXPECT_EQ(r.token.length, t.length) << t.source;
            EXPECT_EQ(r.token.byteColumn, t.byteColumn) << t.source;
            EXPECT_EQ(r.token.byteLength, t.byteLength) << t.source;
        }
        EXPECT_TRUE(found) << t.source << ": no message " << t.text;
    }
}

TEST(DiagnosticTokens, OfAnIncludedFileAndOfTheWholeRun) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "INCLUDE \"A.BAS\"\r\n");
    files.Add("A.BAS", "\r\nPRINT \"\xC3\xA4\": GOTO WEG\r\n");
    const std::vector<Recorded> recorded = Record(files);
    ASSERT_FALSE(recorded.empty());
    const Recorded& jump = recorded.back();
    EXPECT_EQ(jump.text, "Sprungziel 'WEG' nicht gefunden");
    EXPECT_EQ(jump.file, 1);
    EXPECT_EQ(jump.line, 2u);
    EXPECT_EQ(jump.token.column, 17u);
    EXPECT_EQ(jump.token.length, 3u);
    EXPECT_EQ(jump.token.byteColumn, 18u);

    MemoryFileSystem none;
    const std::vector<Recorded> missing = Record(none, {"nix.bas"});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].file, -1);
    EXPECT_FALSE(missing[0].token.Known());
}

TEST(DiagnosticTokens, ColumnsOfTheGnuFormCountWhatTheUnitSays) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "PRINT \"\xC3\xA4\xC3\xB6\"\t: BAUD X\r\n");
    // A code page 437 file: its umlauts are two bytes each in UTF-8, as an
    // editor holding the text in UTF-8 counts them; a box character three.
    files.Add("CP.BAS", "PRINT \"\x84\xC4\"\t: BAUD X\r\n");
    const struct {
        std::vector<std::string> arguments;
        std::string where;  // what the message starts with: file, line and column
    } cases[] = {
        {{"--diagnostics=gnu", "prog.bas"}, "PROG.BAS:1:19"},
        {{"--diagnostics=gnu", "--column-unit=char", "prog.bas"}, "PROG.BAS:1:19"},
        {{"--diagnostics=gnu", "--column-unit=byte", "prog.bas"}, "PROG.BAS:1:21"},
        {{"--diagnostics=gnu", "--column-unit=byte", "cp.bas"}, "CP.BAS:1:22"},
        {{"--diagnostics=gnu", "cp.bas"}, "CP.BAS:1:19"},
    };
    for (const auto& c : cases) {
        std::string command = "velco";
        for (const std::string& argument : c.arguments) command += " " + argument;
        SCOPED_TRACE(command);
        EXPECT_EQ(testing::RunProgramOn(files, c.arguments).err,
                  c.where + ": Fehler: Konstante statt 'X' erwartet bei BAUD\n");
    }
}

}  // namespace
}  // namespace velco
