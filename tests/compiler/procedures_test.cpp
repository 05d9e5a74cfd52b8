#include "byte_code_expectation.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

// A, B: BYTE 0, 1; W: WORD 1; L: LONG 1; P: pointer to BYTE at 8; Q: pointer to WORD at 9.
const std::string kVars = "DEFINE A, B BYTE\nDEFINE W WORD\nDEFINE L LONG\nDEFINE ^P BYTE\nDEFINE ^Q WORD\n";

TEST(Procedures, StoreTheirParametersLastFirst) {
    // The parameters are stored last first, with a remove-top before each store but the
    // first: PR(A, B) is store B (19 01), remove-top (43 at level 1), store A (19 00), and
    // RETURN is 06. At level 0 remove-top is the SYS call 08 14 99; P, a pointer, is
    // stored as the byte it is (19 08), W as word 1 (1A 01). F(Q): store Q (19 09),
    // then Q + 1: load Q (16 09), push 1 (27), add (33), RETURN (06).
    EXPECT_TRUE(CompilesTo(kVars + "PROC PR(A, B)\nRETURN", "19 01 43 19 00 06"));
    EXPECT_TRUE(
        CompilesTo(kVars + "OPTION CCBAS\nPROCEDURE PR A, W, P\nRETURN", "19 08 08 14 99 1A 01 08 14 99 19 00 06"));
    EXPECT_TRUE(CompilesTo(kVars + "FUNC F(Q)\nRETURN Q + 1", "19 09 16 09 27 33 06"));
    EXPECT_TRUE(CompilesTo(kVars + "FUNCTION F\nRETURN", "06"));
}

TEST(Procedures, CallsAsStatementsAndInExpressions) {
    // PR at address 4; calls with bare and with parenthesised arguments give the same bytes.
    EXPECT_TRUE(CompilesTo(kVars + "PROC PR(A, B)\nRETURN\nPR 1, 2\nPR(1, 2)",
                           Code("STORE.BYTE B; REMOVETOS; STORE.BYTE A; RETURN; "
                                "PUSH.1; PUSH.B $02; CALL PR; PUSH.1; PUSH.B $02; CALL PR")));
    // A call before the definition is filled in at the end.
    EXPECT_TRUE(
        CompilesTo(kVars + "PR\nW = F(A)\nPROC PR\nRETURN\nFUNC F(A)\nRETURN A",
                   Code("CALL PR; LOAD.BYTE A; CALL F; STORE.WORD W; RETURN; STORE.BYTE A; LOAD.BYTE A; RETURN")));
}

TEST(Procedures, ReturnForms) {
    EXPECT_TRUE(CompilesTo(kVars + "RETURN INTERRUPT", "07"));
    EXPECT_TRUE(CompilesTo(kVars + "RETURN W + 1", "17 01 27 33 06"));
    // RETURN right before the ELSE of a single-line IF.
    EXPECT_TRUE(CompilesTo(kVars + "IF A THEN RETURN ELSE PRINT", "16 00 04 00 0D 06 03 00 0E 26"));
}

TEST(Procedures, ImplicitGotoAfterThenIsNoCall) {
    EXPECT_TRUE(CompilesTo(kVars + "PROC PR\nRETURN\nIF A THEN PR", Code("RETURN; LOAD.BYTE A; JUMPF @000D; JUMP PR")));
}

TEST(Procedures, ReportWhatIsWrong) {
    EXPECT_TRUE(Prints(kVars + "PROC 1P", {"Zeile 6: ungueltiger Labelname '1P'", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "PROC PR\nRETURN\nPROC PR\nRETURN",
                       {"Zeile 8: Label 'PR' bereits vorhanden", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "PROC PR()\nRETURN",
                       {"Zeile 6: BYTE- oder WORD-Variable statt ')' erwartet bei PROC", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FUNCTION F(A, L)\nRETURN",
                       {"Zeile 6: BYTE- oder WORD-Variable statt 'L' erwartet bei FUNCTION", "1 Fehler gefunden"}));
    // ENDPROC without a RETURN reports once; the final pass does not repeat it.
    EXPECT_TRUE(Prints(kVars + "PROC PR\nPRINT\nENDPROC",
                       {"Zeile 8: PROCEDURE oder FUNCTION 'PR' ohne RETURN", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FUNC F\nPRINT\nEND FUNCTION",
                       {"Zeile 8: PROCEDURE oder FUNCTION 'F' ohne RETURN", "1 Fehler gefunden"}));
    EXPECT_TRUE(
        Prints(kVars + "PROC PR\nPRINT", {"Zeile 6: PROCEDURE oder FUNCTION 'PR' ohne RETURN", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "PROC PR\nRETURN\nEND PROC", {"2 BASIC-Bytes, 0 SYS-Bytes und 10 RAM-Bytes belegt"}));
    EXPECT_TRUE(Prints(kVars + "RETURN (1", {"Zeile 6: Klammer nicht geschlossen bei RETURN", "1 Fehler gefunden"}));
    EXPECT_TRUE(
        Prints(kVars + "PR (1", {"Zeile 6: ) erwartet bei Funktions- oder Subroutinenaufruf", "1 Fehler gefunden"}));
}

TEST(PointerAssignment, WritesThroughThePointer) {
    EXPECT_TRUE(CompilesTo(kVars + "@Q = 5", "55 05 16 09 24 03"));
    EXPECT_TRUE(CompilesTo(kVars + "@P = A", "16 00 16 08 24 02"));
    EXPECT_TRUE(Prints(kVars + "@A = 5", {"Zeile 6: Zeiger statt 'A' erwartet bei Zuweisung", "1 Fehler gefunden"}));
    EXPECT_TRUE(
        Prints(kVars + "@1 = 5", {"Zeile 6: ungueltiger Variablenname '1' bei Zuweisung", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "@P 5", {"Zeile 6: = erwartet bei Zuweisung", "1 Fehler gefunden"}));
}

TEST(AddSub, AddToByteWordAndPointerVariables) {
    EXPECT_TRUE(CompilesTo(kVars + "ADD A, 2", "55 02 44 00"));
    EXPECT_TRUE(CompilesTo(kVars + "ADD W, A + 1", "16 00 27 33 45 01"));
    EXPECT_TRUE(CompilesTo(kVars + "ADD P, 1", "27 44 08"));
    // SUB of one token negates the token where it is read; otherwise 0x32 follows.
    EXPECT_TRUE(CompilesTo(kVars + "SUB W, 1", "13 45 01"));
    EXPECT_TRUE(CompilesTo(kVars + "SUB W, A", "16 00 32 45 01"));
    EXPECT_TRUE(CompilesTo(kVars + "SUB A, W + 1", "17 01 27 33 32 44 00"));
    EXPECT_TRUE(Prints(kVars + "ADD L, 1",
                       {"Zeile 6: BYTE- oder WORD-Variable statt 'L' erwartet bei ADD", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "SUB A 1", {"Zeile 6: , erwartet bei SUB", "1 Fehler gefunden"}));
}

}  // namespace
}  // namespace velco::testing
