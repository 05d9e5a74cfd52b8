// TABLE and SYSCODE in block form: rows on the statement's line and on the
// lines up to an end word.
#include <string>
#include <vector>

#include "asm_line_helpers.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

TEST(TableRows, EmitWordsOrBytes) {
    // Word rows are high byte first: 300 = $012C is 01 2C; byte rows keep the low byte
    // (2C). -1 and TRUE are 65535 (FF FF); 65536 is taken modulo 2^16 (00 00).
    ExpectEncodings({
        {"TABLE T 1, 2, 300 TABEND", "00 01 00 02 01 2C"},
        {"TABLE T WORD 1, 2, 300 TABEND", "00 01 00 02 01 2C"},
        {"TABLE T BYTE 1, 2, 300 TABEND", "01 02 2C"},
        {"TABLE T\n1, 2\n300\nTABEND", "00 01 00 02 01 2C"},
        {"TABLE T BYTE\n1 : 2\n3 TABEND", "01 02 03"},
        {"TABLE T 1, 2\n3\nTABEND", "00 01 00 02 00 03"},
        // Commas are optional.
        {"TABLE T 1 2 3 TABEND", "00 01 00 02 00 03"},
        {"TABLE T BYTE 1, 2 3, TABEND", "01 02 03"},
        {"TABLE T -1, TRUE, $10, &H1F, &B11, 65536 TABEND", "FF FF FF FF 00 10 00 1F 00 03 00 00"},
        {"TABLE T BYTE -1, 256, \"A\" TABEND", "FF 00 41"},
        {"TABLE T\nTABEND", ""},
    });
}

TEST(TableRows, PadStringsToWholeWords) {
    ExpectEncodings({
        {"TABLE T WORD \"ABC\" TABEND", "41 42 43 00"},
        {"TABLE T BYTE \"ABC\" TABEND", "41 42 43"},
        {"TABLE T \"ABCD\" TABEND", "41 42 43 44"},
        {"TABLE T \"ABC\", 1 TABEND", "41 42 43 00 00 01"},
        // One or two characters are a constant, not a string.
        {"TABLE T BYTE \"ABC\" \"DE\" TABEND", "41 42 43 45"},
        {"TABLE T \"A\" TABEND", "00 41"},
        {"TABLE T \"AB\" TABEND", "41 42"},
        {"TABLE T BYTE \"AB\" TABEND", "42"},
        {"TABLE T \"\" TABEND", ""},
        {"TABLE T \"Ab c\" TABEND", "41 62 20 63"},
        // A string followed by more of the row is a row, not a file name.
        {"TABLE T \"DATA.TXT\", 0 TABEND", "44 41 54 41 2E 54 58 54 00 00"},
    });
}

TEST(TableRows, CloseWithEveryEndWord) {
    for (const char* end : {"TABEND", "ENDTAB", "END TAB", "END TABLE", "tabend", "end table"}) {
        const std::string source = std::string("TABLE T BYTE\n7\n") + end + "\nPRINT";
        EXPECT_TRUE(CompilesTo(source, "07 26")) << end;
    }
    // SYSCODE's end words do not close a TABLE.
    EXPECT_TRUE(Prints("TABLE T\nSYSEND\nTABEND",
                       {"Zeile 2: Konstante oder TABEND statt 'SYSEND' erwartet bei TABLE", "1 Fehler gefunden"}));
}

TEST(TableRows, TheLabelIsTheFirstByteOfTheData) {
    // 4 PRINT (26), [T=5] the word 5 (00 05), 7 GOTO T (03 00 05).
    // 4 GOTO T (03 00 07), [T=7] the byte 9 (09).
    // [T=4] the words 1 and 2 (00 01 00 02), 8 LOOKTAB: the index 1 (27), 1B and T's
    // address (00 04), then the store into the WORD X (1A 00).
    EXPECT_TRUE(CompilesTo("PRINT\nTABLE T\n5\nTABEND\nGOTO T", "26 00 05 03 00 05"));
    EXPECT_TRUE(CompilesTo("GOTO T\nTABLE T BYTE 9 TABEND", "03 00 07 09"));
    EXPECT_TRUE(CompilesTo("DEFINE X WORD\nTABLE T 1 2 TABEND\nLOOKTAB T, 1, X", "00 01 00 02 27 1B 00 04 1A 00"));
}

TEST(TableRows, AnOpenTableTakesEveryStatementAsARow) {
    // Nothing closes a block at the end of the source, and nothing is said.
    EXPECT_TRUE(CompilesTo("TABLE T BYTE\n1\n2", "01 02"));
    EXPECT_TRUE(Prints("TABLE T\nPRINT 1\nTABEND",
                       {"Zeile 2: Konstante oder TABEND statt 'PRINT' erwartet bei TABLE", "1 Fehler gefunden"}));
}

TEST(TableRows, ReportWhatIsNoRow) {
    ExpectEmitted({
        {"TABLE T 1,,2", "00 01", {"Zeile 1: Konstante oder TABEND statt ',' erwartet bei TABLE"}},
        {"TABLE T BYTE 1 X 2", "01", {"Zeile 1: Konstante oder TABEND statt 'X' erwartet bei TABLE"}},
        {"TABLE T 1 TABEND X", "00 01", {"Zeile 1: Anweisungsende statt 'X' erwartet"}},
        {"TABLE T 1 END", "00 01", {"Zeile 1: Konstante oder TABEND statt 'END' erwartet bei TABLE"}},
        {"TABLE 1X 5", "", {"Zeile 1: ungueltiger Labelname '1X' bei TABLE"}},
        {"TABLE", "", {"Zeile 1: ungueltiger Labelname '' bei TABLE"}},
        {"#T\nTABLE T 5", "", {"Zeile 2: Label 'T' bereits vorhanden bei TABLE"}},
        {"TABLE T 1 TABEND\nTABLE T 2", "00 01", {"Zeile 2: Label 'T' bereits vorhanden bei TABLE"}},
    });
    // After a faulty row the block stays open, and its next statement is a row again.
    ExpectEmitted({{"TABLE T BYTE\n1 X\n2\nTABEND\nPRINT",
                    "01 02 26",
                    {"Zeile 2: Konstante oder TABEND statt 'X' erwartet bei TABLE"}}});
}

TEST(SyscodeRows, AppendBytesToTheSysPart) {
    // Each constant adds its low byte to the SYS part (256 is 00, -1 is FF, $1234 is 34),
    // a string each of its characters; the BASIC part holds only the END byte and its pad.
    const struct {
        const char* source;
        const char* sys;
    } cases[] = {
        {"SYSCODE 1, 2, 255 SYSEND", "01 02 FF"},
        {"SYSCODE 256, -1, $1234 SYSEND", "00 FF 34"},
        {"SYSCODE\n1 2\n3\nSYSEND", "01 02 03"},
        {"SYSCODE 1 : 2 : ENDSYS", "01 02"},
        {"SYSCODE 7\nEND SYS", "07"},
        {"SYSCODE 7\nEND SYSCODE", "07"},
        {"SYSCODE \"A\" \"AB\" SYSEND", "41 42"},
        {"SYSCODE\n9", "09"},
    };
    for (const auto& c : cases) {
        const CompileOutcome outcome = Compile(c.source);
        EXPECT_EQ(outcome.status, 0) << c.source << "\n" << outcome.output;
        EXPECT_EQ(HexText(outcome.sys), HexText(Hex(c.sys))) << c.source;
        EXPECT_EQ(outcome.basic, WithEnd({})) << c.source;
    }
}

TEST(SyscodeRows, ReportWhatIsNoRow) {
    ExpectEmitted(
        {
            {"SYSCODE 1 \"ABC\" SYSEND", "01", {"Zeile 1: Konstante oder SYSEND statt '\"ABC\"' erwartet bei SYSCODE"}},
            {"SYSCODE 1,,2", "01", {"Zeile 1: Konstante oder SYSEND statt ',' erwartet bei SYSCODE"}},
            {"SYSCODE\nPRINT\nSYSEND", "", {"Zeile 2: Konstante oder SYSEND statt 'PRINT' erwartet bei SYSCODE"}},
            {"SYSCODE\nTABEND", "", {"Zeile 2: Konstante oder SYSEND statt 'TABEND' erwartet bei SYSCODE"}},
            {"SYSCODE 1 SYSEND 2", "01", {"Zeile 1: Anweisungsende statt '2' erwartet"}},
            // A second area is an error, but its bytes are still taken.
            {"SYSCODE 1 SYSEND\nSYSCODE 2 SYSEND", "01 02", {"Zeile 2: mehr als ein SYSCODE-Bereich nicht erlaubt"}},
            // An empty first area leaves nothing to collide with.
            {"SYSCODE SYSEND\nSYSCODE 2 SYSEND", "02", {}},
        },
        EmittedPart::kSys);
}

TEST(DataRows, ANumberBeyondThe32BitRangeStopsTheCompiler) {
    for (const char* source :
         {"TABLE T 1 99999999999", "SYSCODE -2147483649", "! DB 1, 4294967296", "! DW 0 : ! FCW 9999999999"}) {
        const CompileOutcome outcome = Compile(source);
        EXPECT_EQ(outcome.status, 255) << source;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Interner Fehler 6 an Adresse 2201"}) << source;
    }
    // The ends of the range are converted and reduced to 16 bits.
    EXPECT_TRUE(CompilesTo("TABLE T 2147483647, -2147483648 TABEND", "FF FF 00 00"));
}

std::string SysRow(int count) {
    std::string source = "SYSCODE";
    for (int i = 0; i < count; ++i) source += " " + std::to_string(i);
    return source + " SYSEND";
}

TEST(SyscodeRows, TheSysPartEndsWithoutALineEndAfterAShortLine) {
    const std::string thirtyTwo =
        "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 \r\n";
    const std::string head = "CCTRL-BASIC\r\n2\r\n255 255 \r\n";
    const struct {
        int count;
        std::string dat;
    } cases[] = {
        {0, head + "0\r\n"},
        {3, head + "3\r\n0 1 2 "},
        {32, head + "32\r\n" + thirtyTwo},
        {40, head + "40\r\n" + thirtyTwo + "32 33 34 35 36 37 38 39 "},
    };
    for (const auto& c : cases) {
        const CompileOutcome outcome = Compile(SysRow(c.count));
        EXPECT_EQ(outcome.dat, c.dat) << c.count;
        EXPECT_EQ(outcome.messages.back(),
                  "2 BASIC-Bytes, " + std::to_string(c.count) + " SYS-Bytes und 0 RAM-Bytes belegt");
    }
}

}  // namespace
}  // namespace velco::testing
