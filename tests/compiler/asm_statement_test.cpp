// Assembler lines: encodings of every instruction class, operand values,
// names, branches and every message.
#include <string>
#include <vector>

#include "asm_line_helpers.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

// Lines of "! DB 0,..." that emit n zero bytes.
std::string Zeros(int n) {
    std::string lines;
    while (n > 0) {
        const int chunk = n < 50 ? n : 50;
        lines += "! DB 0";
        for (int i = 1; i < chunk; ++i) lines += ",0";
        lines += "\n";
        n -= chunk;
    }
    return lines;
}

std::string ZeroHex(int n) {
    std::string hex;
    for (int i = 0; i < n; ++i) hex += "00 ";
    return hex;
}

TEST(AsmStatement, ImmediateOperandsAreSignedOrUnsignedBytes) {
    ExpectEncodings({
        {"! LDA #$10", "A6 10"},
        {"! LDA # $10", "A6 10"},
        {"! LDA #0", "A6 00"},
        {"! LDA #255", "A6 FF"},
        {"! LDA #-1", "A6 FF"},
        {"! LDA # - 1", "A6 FF"},
        {"! LDA #-128", "A6 80"},
        {"! LDA #+5", "A6 05"},
        {"! ADD #\"A\"", "AB 41"},
        {"! AIS #-128", "A7 80"},
        {"! AIX #255", "AF FF"},
        {"! AIS #200", "A7 C8"},
        {"! CMPA #1", "A1 01"},
    });
}

TEST(AsmStatement, TheShortestAddressingModeWins) {
    ExpectEncodings({
        {"! LDA $80", "B6 80"},
        {"! LDA 0", "B6 00"},
        {"! LDA 255", "B6 FF"},
        {"! LDA 256", "C6 01 00"},
        {"! LDA $1234", "C6 12 34"},
        {"! LDA -1", "C6 FF FF"},
        {"! LDA 65536", "B6 00"},
        {"! LDA ,X", "F6"},
        {"! LDA 0,X", "F6"},
        {"! LDA 1,X", "E6 01"},
        {"! LDA 255,X", "E6 FF"},
        {"! LDA 256,X", "D6 01 00"},
        {"! LDA -1,X", "D6 FF FF"},
        {"! LDA ,SP", "9E E6 00"},
        {"! LDA 0,SP", "9E E6 00"},
        {"! LDA 5,SP", "9E E6 05"},
        {"! LDA 300,SP", "9E D6 01 2C"},
        {"! STA 5,SP", "9E E7 05"},
        {"! JMP ,X", "FC"},
        {"! JSR 300,X", "DD 01 2C"},
        {"! NEG $80", "30 80"},
        {"! NEG ,X", "70"},
        {"! NEG 5,X", "60 05"},
        {"! CLR 255,SP", "9E 6F FF"},
        {"! STHX $80", "35 80"},
    });
}

TEST(AsmStatement, OperandsTakeOnePlusOrMinus) {
    ExpectEncodings({
        {"! LDA 1+2", "B6 03"},
        {"! LDA 10-3", "B6 07"},
        {"! LDA -3+10", "B6 07"},
        {"! LDA 2-3", "C6 FF FF"},
        {"! LDA $FFFF+1", "B6 00"},
        {"! LDA -$10", "C6 FF F0"},
        {"! LDA #-$80", "A6 80"},
        {"! LDA #1+2", "A6 03"},
        {"! LDA &H80", "B6 80"},
        {"! LDA &B101", "B6 05"},
        {"! LDA \"AB\"", "C6 41 42"},
        {"! LDA TRUE", "C6 FF FF"},
        {"! LDA 4-4,X", "F6"},
        {"! lda #1", "A6 01"},
    });
}

TEST(AsmStatement, NamesAreAddressesAboveTheirBase) {
    const std::string ram = "DEFINE URAMBASE $40\nDEFINE B1 BYTE\nDEFINE W1 WORD\nDEFINE L1 LONG\n";
    const std::string prog = "DEFINE UPROGBASE $8000\n";
    ExpectEncodings({
        // B1 is byte 0, W1 word 1 (bytes 2 and 3), L1 long 1 (bytes 4 to 7).
        {ram + "! LDA B1", "B6 40"},
        {ram + "! LDA W1", "B6 42"},
        {ram + "! LDA L1+3", "B6 47"},
        {ram + "! LDHX #W1", "45 00 42"},
        {"DEFINE URAMBASE $40\nDEFINE B1 BYTE\nDEFINE ^P WORD\n! LDA P", "B6 41"},
        {"DEFINE URAMBASE $40\nDEFINE ^P LONG\n! STA P", "B7 40"},
        {"DEFINE BP BYTEPORT[3]\n! LDA BP", "B6 02"},
        {"DEFINE K 5\n! LDA #K", "A6 05"},
        {"DEFINE K $1234\n! LDA K,X", "D6 12 34"},
        {prog + "#L\n! JMP L", "CC 80 04"},
        {prog + "! NOP\n#L\n! JSR L+1", "9D CD 80 06"},
        {prog + "#L\n! LDHX #L", "45 80 04"},
        // "*" is the address of the instruction's first byte.
        {prog + "! NOP\n! JMP *", "9D CC 80 05"},
        {prog + "! JMP *+3", "CC 80 07"},
        {"DEFINE UPROGBASE 0\n! LDA *", "B6 04"},
    });
}

TEST(AsmStatement, AWordPortGivesWayToALabelOfItsName) {
    const CompileOutcome outcome = Compile("DEFINE UPROGBASE $8000\nDEFINE WP WORDPORT\n#WP\n! JMP WP");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.basic, WithEnd(Hex("CC 80 04")));
}

TEST(AsmStatement, WordImmediatesAreCutTo16Bits) {
    ExpectEncodings({
        {"! LDHX #$1234", "45 12 34"},
        {"! LDHX #70000", "45 11 70"},
        {"! LDHX #-1", "45 FF FF"},
        {"! LDHX $80", "55 80"},
        {"! CPHX #0", "65 00 00"},
        {"! CMPHX #1", "65 00 01"},
        {"! CPHX $80", "75 80"},
    });
}

TEST(AsmStatement, BitOperationsTakeTheBitNumberIntoTheOpcode) {
    ExpectEncodings({
        {"! BSET 0,$80", "10 80"},
        {"! BSET 7 $80", "1E 80"},
        {"! BSET #3,$10", "16 10"},
        {"! BCLR 7,$80", "1F 80"},
        {"! BCLR 0,0", "11 00"},
        {"#L\n" + Zeros(10) + "! BRSET 0,$80,L", ZeroHex(10) + "00 80 F3"},
        {"#L\n! BRCLR 7,$FF,L", "0F FF FD"},
        {"#L\n! BRSET 1 $10 L", "02 10 FD"},
        {"! BRSET 0,$80,L\n#L", "00 80 00"},
        {"! BRCLR 0,$80,L\n! NOP\n#L", "01 80 01 9D"},
    });
}

TEST(AsmStatement, CompareAndDecrementBranches) {
    ExpectEncodings({
        {"#L\n! CBEQ 5,X+,L", "61 05 FD"},
        {"#L\n! CBEQ 5,X,L", "61 05 FD"},
        {"#L\n! CBEQ ,X+,L", "71 FE"},
        {"#L\n! CBEQ $80,L", "31 80 FD"},
        {"#L\n! CBEQ $80 L", "31 80 FD"},
        {"#L\n! CBEQA #5,L", "41 05 FD"},
        {"#L\n! CBEQX #-1,L", "51 FF FD"},
        {"#L\n! DBNZ $80,L", "3B 80 FD"},
        {"#L\n! DBNZ ,X,L", "7B FE"},
        {"#L\n! DBNZ 5,X,L", "6B 05 FD"},
        {"#L\n! DBNZA L", "4B FE"},
        {"! DBNZX L\n#L", "5B 00"},
    });
}

TEST(AsmStatement, RelativeBranchesReachFrom128BackTo127Ahead) {
    ExpectEncodings({
        {"#L\n! BRA L", "20 FE"},
        {"! BRA L\n#L", "20 00"},
        {"! BHS L\n! NOP\n#L", "24 01 9D"},
        {"! BRA L\n" + Zeros(127) + "#L", "20 7F " + ZeroHex(127)},
        {"#L\n" + Zeros(126) + "! BRA L", ZeroHex(126) + "20 80"},
    });
    EXPECT_TRUE(Prints("! BRA L\n" + Zeros(128) + "#L",
                       {"Zeile 1: Zu grosse Sprungdistanz zu Label 'L' (128 Byte)", "1 Fehler gefunden"}));
}

TEST(AsmStatement, MoveInItsFourForms) {
    ExpectEncodings({
        {"! MOV #0,$80", "6E 00 80"},
        {"! MOV #1 $20", "6E 01 20"},
        {"! MOV #-1,255", "6E FF FF"},
        {"! MOV $10,$20", "4E 10 20"},
        {"! MOV $10,X+", "5E 10"},
        {"! MOV $10,X", "5E 10"},
        {"! MOV ,X+,$20", "7E 20"},
        {"! MOV ,X,$20", "7E 20"},
        {"! MOV 0,X+,$20", "7E 20"},
        {"! MOV ,X+ $00", "7E 00"},
        // The destination is read after the step back over the source's last byte.
        {"DEFINE UPROGBASE 0\n! MOV #1,*", "6E 01 05"},
    });
}

TEST(AsmStatement, DataListsEmitBytesAndWords) {
    ExpectEncodings({
        {"! DB 1,2,3", "01 02 03"},
        {"! DB 1 2 3", "01 02 03"},
        {"! DB 300, -1", "2C FF"},
        {"! DW $1234", "12 34"},
        {"! DW 1, -1", "00 01 FF FF"},
        {"! DB \"ABC\"", "41 42 43"},
        {"! DB \"A\"", "41"},
        {"! DB \"AB\"", "42"},
        {"! DW \"A\"", "00 41"},
        {"! DW \"AB\"", "41 42"},
        {"! DW \"ABC\"", "41 42 43 00"},
        {"! FCB 1,\"XYZ\",2", "01 58 59 5A 02"},
        {"! FCW 1", "00 01"},
        {"! DB", ""},
    });
}

TEST(AsmStatement, MnemonicsAreNoStatementKeywords) {
    ExpectEncodings({
        {"! WAIT", "8F"},
        {"#L\n! DBNZ 5,X,L", "6B 05 FD"},
        {"! PUSHA : ! PSHA : ! POPA", "87 87 86"},
        {"!", ""},
        {"! : ! NOP", "9D"},
        {"! NOP : PRINT", "9D 26"},
        {"INLASM", "12"},
    });
}

TEST(AsmStatement, AnElseMayFollowInASingleLineIf) {
    // 4 X (16 00), 6 04 P, 9 LDA #1 (A6 01), 11 03 Q, [P=14] LDA #2 (A6 02), [Q=16].
    EXPECT_TRUE(CompilesTo("DEFINE X BYTE\nIF X THEN ! LDA #1 ELSE ! LDA #2", "16 00 04 00 0E A6 01 03 00 10 A6 02"));
}

TEST(AsmStatement, ReportsModesTheInstructionLacks) {
    const std::string m = "Zeile 1: Adressierungsart nicht erlaubt bei ";
    ExpectEmitted({
        {"! STA #5", "", {m + "STA"}},
        {"! JMP #1", "", {m + "JMP"}},
        {"! STX #1", "", {m + "STX"}},
        {"! JMP 5,SP", "", {m + "JMP"}},
        {"! JSR 5,SP", "", {m + "JSR"}},
        {"! NEG 300,X", "", {m + "NEG"}},
        {"! NEG 300", "", {m + "NEG"}},
        {"! NEG 256,SP", "", {m + "NEG"}},
        {"! INC -1,X", "", {m + "INC"}},
        {"! LDHX $100", "", {m + "LDHX"}},
        {"! CMPHX $100", "", {m + "CMPHX"}},
        {"! AIS $80", "", {m + "AIS"}},
        {"! STHX #1", "", {m + "STHX"}},
        {"! BSET 0,$100", "", {m + "BSET"}},
        {"! CBEQ 5,SP,L", "", {m + "CBEQ"}},
        {"! DBNZ 5,SP,L", "", {m + "DBNZ"}},
        {"! DBNZ 300,X,L", "", {m + "DBNZ"}},
        {"! CBEQA 5,L", "", {m + "CBEQA"}},
        {"! MOV $100,$10", "", {m + "MOV"}},
        {"! MOV 300,X+", "", {m + "MOV"}},
        // The source part is stepped over when the destination fails.
        {"! MOV $10,$100", "4E", {m + "MOV"}},
        {"! MOV #1,#2", "6E", {m + "MOV"}},
    });
}

TEST(AsmStatement, ReportsValuesOutOfRange) {
    const std::string m = "Zeile 1: Ausdruck ausserhalb des gueltigen Wertebereichs bei ";
    ExpectEmitted({
        {"! LDA #256", "", {m + "LDA"}},
        {"! LDA #-129", "", {m + "LDA"}},
        {"! AIX #256", "", {m + "AIX"}},
        {"! CBEQA #256,L", "", {m + "CBEQA"}},
        {"! MOV #256,$10", "", {m + "MOV"}},
        {"! BSET 8,$80", "", {m + "BSET"}},
        {"! BCLR -1,$80", "", {m + "BCLR"}},
        {"! BRSET 8,$80,L", "", {m + "BRSET"}},
    });
}

TEST(AsmStatement, ReportsMissingAndUnknownOperands) {
    const std::string missing = "Zeile 1: Fehlender Operand bei ";
    const std::string unknown = "Zeile 1: Unbekannter oder ungueltiger Operand '";
    ExpectEmitted({
        {"! LDA", "", {missing + "LDA"}},
        {"! LDA #", "", {missing + "LDA"}},
        {"! LDA -", "", {missing + "LDA"}},
        {"! LDA # -", "", {missing + "LDA"}},
        {"! LDA 1+", "", {missing + "LDA"}},
        {"! BSET", "", {missing + "BSET"}},
        {"! MOV #1", "6E", {missing + "MOV"}},
        {"! LDA X", "", {unknown + "X' bei LDA"}},
        {"! LDA 1+Y", "", {unknown + "Y' bei LDA"}},
        {"! LDA 1.5", "", {unknown + "1.5' bei LDA"}},
        {"! LDA TICKS", "", {unknown + "TICKS' bei LDA"}},
        {"! JMP *", "", {unknown + "*' bei JMP"}},
        {"#L\n! JMP L", "", {"Zeile 2: Unbekannter oder ungueltiger Operand 'L' bei JMP"}},
        {"DEFINE UPROGBASE $8000\n! JMP L\n#L", "", {"Zeile 2: Unbekannter oder ungueltiger Operand 'L' bei JMP"}},
        {"DEFINE B1 BYTE\n! LDA B1", "", {"Zeile 2: Unbekannter oder ungueltiger Operand 'B1' bei LDA"}},
        {"DEFINE URAMBASE 0\nDEFINE P PORT[1]\n! LDA P",
         "",
         {"Zeile 3: Unbekannter oder ungueltiger Operand 'P' bei LDA"}},
        {"DEFINE URAMBASE 0\nDEFINE BT BIT[1]\n! LDA BT",
         "",
         {"Zeile 3: Unbekannter oder ungueltiger Operand 'BT' bei LDA"}},
        {"DEFINE URAMBASE 0\nDEFINE A1 AD[1]\n! LDA A1",
         "",
         {"Zeile 3: Unbekannter oder ungueltiger Operand 'A1' bei LDA"}},
        {"DEFINE URAMBASE 0\nDEFINE D1 DA[1]\n! LDA D1",
         "",
         {"Zeile 3: Unbekannter oder ungueltiger Operand 'D1' bei LDA"}},
        {"DEFINE URAMBASE 0\nDEFINE IV IVAR[1]\n! LDA IV",
         "",
         {"Zeile 3: Unbekannter oder ungueltiger Operand 'IV' bei LDA"}},
        {"DEFINE URAMBASE 0\nDEFINE WP WORDPORT\n! LDA WP",
         "",
         {"Zeile 3: Unbekannter oder ungueltiger Operand 'WP' bei LDA"}},
    });
}

TEST(AsmStatement, ReportsBadLabelsAndFarBranches) {
    ExpectEmitted({
        {"! BRA", "", {"Zeile 1: ungueltiger Labelname '' bei BRA"}},
        {"! BRA 5", "", {"Zeile 1: ungueltiger Labelname '5' bei BRA"}},
        // Bytes emitted before the failure stay.
        {"! BRSET 0,$80,5", "00 80", {"Zeile 1: ungueltiger Labelname '5' bei BRSET"}},
        {"! CBEQA #1", "41 01", {"Zeile 1: ungueltiger Labelname '' bei CBEQA"}},
        // Too far: the label's address takes the displacement's place.
        {"#L\n" + Zeros(130) + "! BRA L",
         ZeroHex(130) + "20 04",
         {"Zeile 5: Zu grosse Sprungdistanz zu Label 'L' (-132 Byte) bei BRA"}},
        {"#L\n" + Zeros(127) + "! BRA L",
         ZeroHex(127) + "20 04",
         {"Zeile 5: Zu grosse Sprungdistanz zu Label 'L' (-129 Byte) bei BRA"}},
    });
}

TEST(AsmStatement, ReportsUnknownMnemonicsWithoutContext) {
    ExpectEmitted({
        {"! FOO", "", {"Zeile 1: Unbekannter Assemblerbefehl 'FOO'"}},
        {"! ASLA", "", {"Zeile 1: Unbekannter Assemblerbefehl 'ASLA'"}},
        {"! ASL $80", "", {"Zeile 1: Unbekannter Assemblerbefehl 'ASL'"}},
        {"! PRINT 1", "", {"Zeile 1: Unbekannter Assemblerbefehl 'PRINT'"}},
        {"! \"NOP\"", "", {"Zeile 1: Unbekannter Assemblerbefehl '\"NOP\"'"}},
    });
}

TEST(AsmStatement, LeftoverTokensMeetTheEndCheck) {
    const std::string m = "Zeile 1: Anweisungsende statt '";
    ExpectEmitted({
        {"! LDA 1+2+3", "B6 03", {m + "+' erwartet"}},
        {"! NOP 5", "9D", {m + "5' erwartet"}},
        {"! LDA #1,X", "A6 01", {m + ",' erwartet"}},
        // Without indexed modes the comma and X are not taken.
        {"! STHX 5,X", "35 05", {m + ",' erwartet"}},
        {"! LDHX 5,X", "55 05", {m + ",' erwartet"}},
        {"! MOV $10,X++", "5E 10", {m + "+' erwartet"}},
        {"#L\n! BRA L L", "20 FE", {"Zeile 2: Anweisungsende statt 'L' erwartet"}},
    });
}

TEST(AsmStatement, ANumberBeyondThe32BitRangeStopsTheCompiler) {
    for (const char* source : {"! LDA 99999999999", "! LDA #1+4294967296", "! LDA 2147483648,X"}) {
        const CompileOutcome outcome = Compile(source);
        EXPECT_EQ(outcome.status, 255) << source;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Interner Fehler 6 an Adresse 6201"}) << source;
        EXPECT_FALSE(outcome.datWritten);
    }
    // 2147483647 itself is converted, and reduced to 16 bits like every constant.
    EXPECT_TRUE(CompilesTo("! LDA 2147483647", "C6 FF FF"));
}

}  // namespace
}  // namespace velco::testing
