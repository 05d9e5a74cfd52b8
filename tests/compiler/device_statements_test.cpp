#include "../common/readable_test_names.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

// X: WORD 0, Y: BYTE 2, LED: PORT 2, PB: BYTEPORT 0, WP: WORDPORT.
const std::string kDeclarations =
    "DEFINE X WORD\nDEFINE Y BYTE\nDEFINE LED PORT[3]\nDEFINE PB BYTEPORT[1]\nDEFINE WP WORDPORT\n";

struct StatementCase {
    const char* source;
    const char* bytes;
};

std::string CaseText(const StatementCase& k) { return k.source; }
void PrintTo(const StatementCase& k, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(k.source)) << " -> " << k.bytes;
}

class StatementBytes : public ::testing::TestWithParam<StatementCase> {};

TEST_P(StatementBytes, CompileToTheirByteCode) {
    const StatementCase& k = GetParam();
    EXPECT_TRUE(CompilesTo(kDeclarations + k.source, k.bytes)) << k.source;
}

INSTANTIATE_TEST_SUITE_P(
    Print, StatementBytes,
    ::testing::Values(StatementCase{"PRINT", "26"}, StatementCase{"OPTION CLASSIC\nPRINT", "1F 0D 0A 00"},
                      StatementCase{"OPTION KIRVA\nPRINT", "26"}, StatementCase{"PRINT \"AB\";", "1F 41 42 00"},
                      StatementCase{"PRINT ;", ""}, StatementCase{"? 1", "27 1E 26"},
                      StatementCase{"PRINT X, \"A\"", "17 00 1E 1F 09 00 1F 41 00 26"},
                      StatementCase{"PRINT \"A\" X", "1F 41 00 17 00 1E 26"},
                      StatementCase{"PRINT \"\"\"A\"\"\"", "1F 00 1F 41 00 1F 00 26"},
                      StatementCase{"PRINT \"\"", "1F 00 26"},
                      StatementCase{"PRINT \"ab'c:d\"", "1F 61 62 27 63 3A 64 00 26"},
                      StatementCase{"PRINT X,", "17 00 1E 1F 09 00"}, StatementCase{"PRINT 1 ' PRINT 2", "27 1E 26"}),
    veltrix::testing::NameByCaseText());

INSTANTIATE_TEST_SUITE_P(
    Device, StatementBytes,
    ::testing::Values(
        StatementCase{"PAUSE 10", "55 0A 02"}, StatementCase{"PUT X", "17 00 20"},
        StatementCase{"RANDOMIZE X", "17 00 30"}, StatementCase{"PUSH 5", "55 05"}, StatementCase{"PUSH = 5", "55 05"},
        StatementCase{"POP X", "1A 00"}, StatementCase{"INPUT Y", "23 19 02"}, StatementCase{"GET X", "22 1A 00"},
        StatementCase{"REMOVETOS", "43"}, StatementCase{"OPTION CCBAS\nREMOVETOS", "08 14 99"},
        StatementCase{"REMOVETOS\nOPTION CCBAS2\nREMOVETOS", "43 08 14 99"}, StatementCase{"WAIT X", "17 00 04 00 04"},
        StatementCase{"TOG LED", "50 02"}, StatementCase{"PULSE LED", "51 02"}, StatementCase{"DEACT LED", "52 02"},
        StatementCase{"DEACT PB", "53 00"}, StatementCase{"DEACT WP", "54"}, StatementCase{"HANDSHAKE 256", "24 00"},
        StatementCase{"HANDSHAKE -1", "24 FF"}, StatementCase{"BAUD R9600", "48 C0"},
        StatementCase{"SLOWMODE \"A\"", "09 41"}, StatementCase{"INTERRUPT ON", "49 FF FF"},
        StatementCase{"INTERRUPT OFF", "49 00 00"}, StatementCase{"INTERRUPT ISR\n#ISR", "49 00 07"},
        StatementCase{"#ISR\nINTERRUPT ISR", "49 00 04"}, StatementCase{"END", "FF"}, StatementCase{"INLASM", "12"},
        StatementCase{"BEEP OFF", "01 1D 08"},
        // TICKS = t, PAUSE d, jump over the reset of TICKS to p, PAUSE p.
        StatementCase{"BEEP 1, 2, 3", "27 1D 08 55 02 02 04 00 12 14 00 00 1D 08 55 03 02"},
        StatementCase{"SYS 4096 1, 2", "27 55 02 08 10 00"}, StatementCase{"SYS 4096", "08 10 00"},
        StatementCase{"DEFINE UPROGBASE $8000\nSYS L\n#L", "08 80 07"},
        StatementCase{"TABLE T 1 2 TABEND\nLOOKTAB T, 1, X", "00 01 00 02 27 1B 00 04 1A 00"},
        StatementCase{"X = 1 : Y = 2", "27 1A 00 55 02 19 02"}, StatementCase{"LED = 1", "27 0D 02"},
        StatementCase{"WP = X", "17 00 0F"}, StatementCase{"SECOND = 0", "01 1D 06"}),
    veltrix::testing::NameByCaseText());

struct MessageCase {
    const char* source;
    std::vector<std::string> messages;
};

std::string CaseText(const MessageCase& k) { return k.source; }
void PrintTo(const MessageCase& k, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(k.source)) << " -> " << ::testing::PrintToString(k.messages);
}

class StatementMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(StatementMessages, ReportWhatIsWrong) {
    const MessageCase& k = GetParam();
    EXPECT_TRUE(Prints(kDeclarations + k.source, k.messages)) << k.source;
}

INSTANTIATE_TEST_SUITE_P(
    Device, StatementMessages,
    ::testing::Values(
        MessageCase{"POP", {"Zeile 6: Variable erwartet bei POP", "1 Fehler gefunden"}},
        MessageCase{"INPUT 5", {"Zeile 6: nicht definierte Variable '5'", "1 Fehler gefunden"}},
        MessageCase{"TOG X", {"Zeile 6: Bitport statt 'X' erwartet bei TOG", "1 Fehler gefunden"}},
        MessageCase{"PULSE PB", {"Zeile 6: Bitport statt 'PB' erwartet bei PULSE", "1 Fehler gefunden"}},
        MessageCase{"DEACT X", {"Zeile 6: Port statt 'X' erwartet bei DEACT", "1 Fehler gefunden"}},
        MessageCase{"BAUD X", {"Zeile 6: Konstante statt 'X' erwartet bei BAUD", "1 Fehler gefunden"}},
        MessageCase{"HANDSHAKE", {"Zeile 6: Konstante statt '' erwartet bei HANDSHAKE", "1 Fehler gefunden"}},
        MessageCase{"INTERRUPT 5", {"Zeile 6: ungueltiger Labelname '5' bei INTERRUPT", "1 Fehler gefunden"}},
        MessageCase{"BEEP 1", {"Zeile 6: , erwartet bei BEEP", "1 Fehler gefunden"}},
        MessageCase{"SYS 4096, 1", {"Zeile 6: Komma hinter Adresse nicht erlaubt bei SYS", "1 Fehler gefunden"}},
        MessageCase{"SYS 4096 1 2", {"Zeile 6: , erwartet bei SYS", "1 Fehler gefunden"}},
        MessageCase{"SYS +", {"Zeile 6: ungueltiger Labelname '+' bei SYS", "1 Fehler gefunden"}},
        MessageCase{"SYS L\n#L",
                    {"Zeile 6: Fuer 'L' ist die Definition von UPROGBASE erforderlich", "1 Fehler gefunden"}},
        MessageCase{"LOOKTAB 1, 2, X", {"Zeile 6: ungueltiger Labelname '1' bei LOOKTAB", "1 Fehler gefunden"}},
        MessageCase{"#T\nLOOKTAB T 1, X", {"Zeile 7: , erwartet bei LOOKTAB", "1 Fehler gefunden"}},
        MessageCase{"#T\nLOOKTAB T, 1,", {"Zeile 7: Variable erwartet bei LOOKTAB", "1 Fehler gefunden"}},
        MessageCase{"Z = 1", {"Zeile 6: nicht definierte Variable 'Z' bei Zuweisung", "1 Fehler gefunden"}},
        MessageCase{"TRUE = 1", {"Zeile 6: nicht definierte Variable 'TRUE' bei Zuweisung", "1 Fehler gefunden"}},
        MessageCase{"X =", {"Zeile 6: fehlender Operator bei Zuweisung", "1 Fehler gefunden"}},
        MessageCase{"DEFINE IN AD[1]\nIN = 1",
                    {"Zeile 7: Analogeingang 'IN' kann nicht beschrieben werden bei Zuweisung", "1 Fehler gefunden"}},
        MessageCase{"PRINT (1", {"Zeile 6: Klammer nicht geschlossen bei PRINT", "1 Fehler gefunden"}},
        MessageCase{"PAUSE", {"Zeile 6: fehlender Operator bei PAUSE", "1 Fehler gefunden"}},
        MessageCase{"10 PRINT X",
                    {"Zeile 6: ungueltiger Labelname '10' bei Funktions- oder Subroutinenaufruf", "1 Fehler gefunden"}},
        MessageCase{"1 = 2", {"Zeile 6: nicht definierte Variable '1' bei Zuweisung", "1 Fehler gefunden"}},
        MessageCase{"REMOVETOS 1", {"Zeile 6: Anweisungsende statt '1' erwartet", "1 Fehler gefunden"}},
        // An error ends its statement only; the next one on the line compiles.
        MessageCase{"BAUD X : TOG X",
                    {"Zeile 6: Konstante statt 'X' erwartet bei BAUD", "Zeile 6: Bitport statt 'X' erwartet bei TOG",
                     "2 Fehler gefunden"}},
        // A misspelt keyword is a call, found missing after the last line.
        MessageCase{"PRIN X", {"Zeile 6: Sprungziel 'PRIN' nicht gefunden", "1 Fehler gefunden"}}),
    veltrix::testing::NameByCaseText());

TEST(DeviceStatements, AProgramOfThemFollowsTheAddresses) {
    //  4 PAUSE 10: push 10 (55 0A), 02
    //  7 WAIT X: load the WORD X (17 00), 04 and the address of that load, 7 (00 07)
    // 12 TOG LED: 50 and the port's number, 3 - 1 = 2
    // 14 INTERRUPT ISR: 49 and ISR's address, defined below at 18 = $12 (00 12)
    // 17 END: FF
    // 18 #ISR, PUT X: load X (17 00), 20
    EXPECT_TRUE(CompilesTo(kDeclarations + "PAUSE 10\nWAIT X\nTOG LED\nINTERRUPT ISR\nEND\n#ISR\nPUT X",
                           "55 0A 02 17 00 04 00 07 50 02 49 00 12 FF 17 00 20"));
}

TEST(DeviceStatements, BytesBeforeAFailureStayButNoFileIsWritten) {
    const CompileOutcome outcome = Compile("INPUT NOVAR");
    EXPECT_EQ(outcome.messages,
              (std::vector<std::string>{"Zeile 1: nicht definierte Variable 'NOVAR'", "1 Fehler gefunden"}));
    EXPECT_FALSE(outcome.datWritten);
    EXPECT_EQ(outcome.status, 255);
}

}  // namespace
}  // namespace velco::testing
