#include "../common/readable_test_names.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

// Reads a declared name back through the byte code of "^NAME" and a load.
struct PlacementCase {
    const char* declarations;
    const char* use;    // stored into the WORD R, declared last
    const char* bytes;  // without the store into R
};

std::string CaseText(const PlacementCase& k) { return std::string(k.declarations) + " " + k.use; }
void PrintTo(const PlacementCase& k, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(k.declarations)) << ", R = " << k.use << " -> " << k.bytes;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, GivesNamesTheirPlaces) {
    const PlacementCase& k = GetParam();
    const CompileOutcome outcome = Compile(std::string(k.declarations) + "\nDIM R AS WORD[100]\nR = " + k.use);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    std::vector<std::uint8_t> expected = Hex(k.bytes);
    for (std::uint8_t b : Hex("1A 63")) expected.push_back(b);
    EXPECT_EQ(outcome.basic, WithEnd(expected)) << k.declarations;
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, Placement,
    ::testing::Values(PlacementCase{"DEFINE A, B BYTE", "A + B", "16 00 16 01 33"},
                      PlacementCase{"DIM A AS BYTE\nDIM B AS BYTE", "B", "16 01"},
                      // Each slot is aligned to its own size; skipped bytes are never handed out:
                      // A is byte 0, B word 1 (bytes 2 and 3; byte 1 stays free), C byte 4, D long 2
                      // (bytes 8 to 11). Loads: BYTE 16, WORD 17, LONG 64; each + is 33.
                      PlacementCase{"DEFINE A BYTE\nDEFINE B WORD\nDEFINE C BYTE\nDEFINE D LONG", "A + B + C + D",
                                    "16 00 17 01 33 16 04 33 64 02 33"},
                      PlacementCase{"DEFINE X BYTE[256]", "X", "16 FF"}, PlacementCase{"DEFINE F BIT[9]", "F", "15 08"},
                      PlacementCase{"DEFINE W WORDPORT", "W", "0C"}, PlacementCase{"DEFINE W WORDPORT[1]", "W", "0C"},
                      PlacementCase{"DEFINE N 10", "N", "55 0A"}, PlacementCase{"DEFINE M -1", "M", "13"},
                      PlacementCase{"DEFINE K &HFF", "K", "55 FF"}, PlacementCase{"DEFINE C \"AB\"", "C", "14 41 42"},
                      PlacementCase{"DEFINE LED PORT[3]\nDEFINE LEDALIAS LED", "LEDALIAS", "0A 02"},
                      PlacementCase{"DEFINE N 5\nDEFINE M AS N", "M", "55 05"},
                      PlacementCase{"DEFINE ^P BYTE\nDEFINE Q BYTE", "P + Q", "16 00 16 01 33"},
                      PlacementCase{"DEFINE A BYTE\nDEFINE ^P LONG\nDEFINE W WORD", "^P + W", "27 17 01 33"},
                      PlacementCase{"DEFINE V IVAR[8]", "V", "1C 07"},
                      PlacementCase{"DEFINE I ADPORT[2]", "I", "10 01"},
                      PlacementCase{"DEFINE A BYTE[3]\nDEFINE A BYTE[3]", "A", "16 02"}),
    veltrix::testing::NameByCaseText());

TEST(Declarations, CountRamBytesHandedOut) {
    const CompileOutcome outcome =
        Compile("DEFINE A BYTE\nDEFINE B WORD\nDEFINE C BYTE\nDEFINE D LONG\nDEFINE E BYTE[200]");
    EXPECT_EQ(outcome.messages.back(), "2 BASIC-Bytes, 0 SYS-Bytes und 12 RAM-Bytes belegt");
}

TEST(Declarations, EmitNoCode) { EXPECT_TRUE(CompilesTo("DEFINE A, B, C BYTE\nDIM L AS LONG", "")); }

struct DeclarationMessage {
    const char* source;
    std::vector<std::string> messages;
};

std::string CaseText(const DeclarationMessage& k) { return k.source; }
void PrintTo(const DeclarationMessage& k, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(k.source)) << " -> " << ::testing::PrintToString(k.messages);
}

class DeclarationMessages : public ::testing::TestWithParam<DeclarationMessage> {};

TEST_P(DeclarationMessages, ReportWhatIsWrong) {
    EXPECT_TRUE(Prints(GetParam().source, GetParam().messages)) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, DeclarationMessages,
    ::testing::Values(
        DeclarationMessage{"DEFINE 1A BYTE",
                           {"Zeile 1: ungueltiger Variablenname '1A' bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE A", {"Zeile 1: fehlende Typangabe bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE A AS", {"Zeile 1: fehlende Typangabe bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE X BYTE[0]", {"Zeile 1: ungueltiger Index bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE X BYTE[257]", {"Zeile 1: ungueltiger Index bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE X BYTE[Y]", {"Zeile 1: ungueltiger Index bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE X BYTE[3", {"Zeile 1: ] erwartet bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE W WORDPORT[2]", {"Zeile 1: ungueltiger Index bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE ^P BIT[1]", {"Zeile 1: ungueltiger Zeigertyp bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE N 10[1]",
                           {"Zeile 1: Index bei Konstante nicht moeglich bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE F BIT", {"Zeile 1: Index erwartet bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE P PORT", {"Zeile 1: Index erwartet bei DEFINE", "1 Fehler gefunden"}},
        DeclarationMessage{
            "DEFINE A NOSUCH",
            {"Zeile 1: Konstante oder existierenden Bezeichnername statt 'NOSUCH' erwartet", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE A BYTE\nDEFINE A BYTE",
                           {"Zeile 2: mehrfach definierter Bezeichner 'A'", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE TRUE BYTE",
                           {"Zeile 1: mehrfach definierter Bezeichner 'TRUE'", "1 Fehler gefunden"}},
        DeclarationMessage{"DEFINE A BYTE[3]\nDEFINE A BYTE[3]",
                           {"Zeile 2: Warnung - ueberfluessige Definition von 'A'",
                            "2 BASIC-Bytes, 0 SYS-Bytes und 0 RAM-Bytes belegt"}},
        DeclarationMessage{"DEFINE WAIT BYTE",
                           {"Zeile 1: Warnung - Bezeichner 'WAIT' heisst wie ein reserviertes Wort",
                            "2 BASIC-Bytes, 0 SYS-Bytes und 1 RAM-Bytes belegt"}},
        DeclarationMessage{"#L\nDEFINE L BYTE",
                           {"Zeile 2: Warnung - Bezeichner 'L' existiert bereits als Label",
                            "2 BASIC-Bytes, 0 SYS-Bytes und 1 RAM-Bytes belegt"}},
        // The label warning takes precedence over the reserved-word warning.
        DeclarationMessage{"#WAIT\nDEFINE WAIT BYTE",
                           {"Zeile 1: Warnung - Label 'WAIT' heisst wie ein reserviertes Wort",
                            "Zeile 2: Warnung - Bezeichner 'WAIT' existiert bereits als Label",
                            "2 BASIC-Bytes, 0 SYS-Bytes und 1 RAM-Bytes belegt"}},
        DeclarationMessage{"DEFINE NOT BYTE", {"2 BASIC-Bytes, 0 SYS-Bytes und 1 RAM-Bytes belegt"}},
        // Names before a refused one stay entered, names after it are not.
        DeclarationMessage{"DEFINE B BYTE\nDEFINE A, B, C WORD\nC = 1",
                           {"Zeile 2: mehrfach definierter Bezeichner 'B'",
                            "Zeile 3: nicht definierte Variable 'C' bei Zuweisung", "2 Fehler gefunden"}}),
    veltrix::testing::NameByCaseText());

TEST(Declarations, RefuseAutomaticPlacesTheOperandByteCannotHold) {
    std::string source;
    for (int i = 0; i < 256; ++i) source += "DEFINE V" + std::to_string(i) + " BYTE\n";
    EXPECT_EQ(Compile(source).status, 0);
    source += "DEFINE V256 BYTE\n";
    const CompileOutcome outcome = Compile(source);
    EXPECT_EQ(outcome.messages.at(0), "Zeile 257: kein Platz mehr fuer Variable 'V256' bei DEFINE");
    EXPECT_EQ(outcome.status, 255);
}

TEST(Declarations, ANumberBeyondThe32BitRangeEndsTheRun) {
    const CompileOutcome outcome = Compile("DEFINE N 99999999999\nPRINT 1");
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{"Interner Fehler 6 an Adresse 2201"}));
    EXPECT_EQ(outcome.status, 255);
    EXPECT_FALSE(outcome.datWritten);
}

}  // namespace
}  // namespace velco::testing
