// Every run ends, also where the language leaves a loop open: a data block
// that is never closed, INCLUDE chains that come back to themselves, and an
// emission point that reaches the top of the 64 KiB image.
#include "compile_helpers.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(Termination, AnOpenDataBlockTakesTheRestOfTheSourceAndTheRunEnds) {
    const struct {
        const char* what;
        std::string source;
        std::map<std::string, std::string> files;
        const char* basic;
        const char* sys;
        Lines messages;
    } cases[] = {
        {"TABLE at the end of the source", "TABLE T BYTE\n1 2", {}, "01 02 FF FF", "", {}},
        {"SYSCODE at the end of the source", "SYSCODE\n7\n8", {}, "FF FF", "07 08", {}},
        {"TABLE without a line end after it", "TABLE T BYTE 5", {}, "05 FF", "", {}},
        {"TABLE before a Ctrl-Z",
         "TABLE T BYTE\n3\n\x1A"
         "TABEND",
         {},
         "03 FF",
         "",
         {}},
        {"TABLE left open by an included file swallows the main file's lines",
         "INCLUDE \"T.BAS\"\nPRINT 1\n4",
         {{"T.BAS", "TABLE T BYTE\r\n1\r\n"}},
         nullptr,
         nullptr,
         {"Zeile 2: Konstante oder TABEND statt 'PRINT' erwartet bei TABLE", "1 Fehler gefunden"}},
        {"SYSCODE left open by an included file",
         "INCLUDE \"S.BAS\"\n9",
         {{"S.BAS", "SYSCODE 1\r\n"}},
         "FF FF",
         "01 09",
         {}},
    };
    for (const auto& c : cases) {
        const CompileOutcome outcome = Compile(c.source, c.files);
        if (c.basic == nullptr) {
            EXPECT_EQ(outcome.messages, c.messages) << c.what;
            EXPECT_EQ(outcome.status, 255) << c.what;
            continue;
        }
        EXPECT_EQ(outcome.status, 0) << c.what << "\n" << outcome.output;
        EXPECT_EQ(HexText(outcome.basic), HexText(Hex(c.basic))) << c.what;
        EXPECT_EQ(HexText(outcome.sys), HexText(Hex(c.sys))) << c.what;
    }
}

TEST(Termination, IncludeChainsThatComeBackEnd) {
    const struct {
        const char* what;
        std::map<std::string, std::string> files;
        Lines messages;
    } cases[] = {
        {"two files that include each other nest until the 17th level",
         {{"A.BAS", "INCLUDE \"B.BAS\"\r\n"}, {"B.BAS", "INCLUDE \"A.BAS\"\r\n"}},
         {"Zeile 1: Mehr als 16 INCLUDE-Ebenen bei 'A.BAS'", "1 Fehler gefunden"}},
        {"a file that includes the main file",
         {{"A.BAS", "INCLUDE \"B.BAS\"\r\n"}, {"B.BAS", "INCLUDE \"PROG.BAS\"\r\n"}},
         {"Zeile 1: Rekursives INCLUDE von 'PROG.BAS' nicht erlaubt", "1 Fehler gefunden"}},
        // Each level includes itself twice: 2^16 file switches were it not for
        // the return points, which stay in the list until it is full.
        {"a file that includes itself twice on every level",
         {{"A.BAS", "INCLUDE \"A.BAS\"\r\nINCLUDE \"A.BAS\"\r\n"}},
         {"Zeile 1: Kein weiterer Platz in der Liste"}},
    };
    for (const auto& c : cases) {
        const CompileOutcome outcome = Compile("INCLUDE \"A.BAS\"", c.files);
        const Lines messages(outcome.messages.end() - std::min(outcome.messages.size(), c.messages.size()),
                             outcome.messages.end());
        EXPECT_EQ(messages, c.messages) << c.what;
        EXPECT_EQ(outcome.status, 255) << c.what;
        EXPECT_FALSE(outcome.datWritten) << c.what;
    }
}

// A TABLE block of `bytes` bytes (one byte per value), so that the code
// ends at address 4 + bytes.
std::string FilledTo(int bytes) {
    std::string source = "TABLE T BYTE\n";
    for (int i = 0; i < bytes / 4; ++i) source += "1 2 3 4\n";
    for (int i = 0; i < bytes % 4; ++i) source += "9\n";
    return source + "TABEND\n";
}

// The line of the first statement after FilledTo(bytes).
int LineAfterFilling(int bytes) { return 1 + bytes / 4 + bytes % 4 + 1 + 1; }

TEST(Termination, TheEmissionPointStopsAtTheTopOfTheImage) {
    constexpr int kFits = -1;
    const struct {
        int filled;        // bytes of code before the last statement
        const char* last;  // the statement after them
        int fatalAfter;    // lines after that statement's line to "Programm zu lang"
    } cases[] = {
        {65530, "PRINT", kFits},   // 26 and the END byte: 65532 bytes, the last at 65535
        {65531, "END", 1},         // END fits at 65535; the closing END byte does not
        {65530, "PAUSE 7", 0},     // 55 07 02 would need address 65536
        {65531, "GOTO L\n#L", 0},  // a jump whose address bytes lie beyond the top
        {65532, "PRINT", 0},       // the image is full before the statement
    };
    for (const auto& c : cases) {
        const CompileOutcome outcome = Compile(FilledTo(c.filled) + c.last);
        if (c.fatalAfter == kFits) {
            EXPECT_EQ(outcome.status, 0) << c.filled << " " << c.last << "\n" << outcome.messages.back();
            EXPECT_EQ(outcome.basic.size(), 65532u) << c.filled << " " << c.last;
            continue;
        }
        const int line = LineAfterFilling(c.filled) + c.fatalAfter;
        EXPECT_EQ(outcome.messages, Lines{"Zeile " + std::to_string(line) + ": Programm zu lang"})
            << c.filled << " " << c.last;
        EXPECT_EQ(outcome.status, 255);
        EXPECT_FALSE(outcome.datWritten);
    }
}

}  // namespace
}  // namespace velco::testing
