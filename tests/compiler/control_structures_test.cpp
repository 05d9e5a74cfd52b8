#include "byte_code_expectation.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

// A, B, C: BYTE 0, 1, 2; I: BYTE 3; W: WORD 2; L: LONG 1.
const std::string kVars = "DEFINE A, B, C, I BYTE\nDEFINE W WORD\nDEFINE L LONG\n";

TEST(IfStatements, BlockIfWithElseIfAndElse) {
    // c1, 04 P1, branch 1, 03 Q1, [P1] c2, 04 P2, branch 2, 03 Q2, [P2] branch 3, [Q1 Q2] end.
    // Addresses: 4 A, 6 04 P1, 9 PRINT 1 (3 bytes: 27 1E 26), 12 03 Q1, 15 B, 17 04 P2,
    // 20 PRINT 2 (55 02 1E 26), 24 03 Q2, 27 PRINT 3 (55 03 1E 26), 31 end.
    const Code code(
        "LOAD.BYTE A; JUMPF @000F; PUSH.1; PRINT.NUM; PRINT.EOL; JUMP @001F; LOAD.BYTE B; JUMPF @001B; PUSH.B $02; "
        "PRINT.NUM; PRINT.EOL; JUMP @001F; PUSH.B $03; PRINT.NUM; PRINT.EOL");
    EXPECT_TRUE(CompilesTo(kVars + "IF A THEN\nPRINT 1\nELSEIF B THEN\nPRINT 2\nELSE\nPRINT 3\nEND IF", code));
    EXPECT_TRUE(CompilesTo(kVars + "IF A\nPRINT 1\nELSE IF B\nPRINT 2\nELSE\nPRINT 3\nENDIF", code));
}

TEST(IfStatements, SingleLineIfCoversTheWholeLine) {
    // 4 A, 6 04 P, 9 A = 1 (27 19 00), 12 B = 2 (55 02 19 01), 16 end of line.
    EXPECT_TRUE(
        CompilesTo(kVars + "IF A THEN A = 1 : B = 2\nPRINT",
                   Code("LOAD.BYTE A; JUMPF @0010; PUSH.1; STORE.BYTE A; PUSH.B $02; STORE.BYTE B; PRINT.EOL")));
    // THEN may be left out.
    EXPECT_TRUE(CompilesTo(kVars + "#LBL\nIF A GOTO LBL", Code("LOAD.BYTE A; JUMPF @000C; JUMP LBL")));
}

TEST(IfStatements, SingleLineIfWithElse) {
    // 4 A, 6 04 P, 9 A = 1, 12 03 Q, [P=15] A = 2 (55 02 19 00), [Q=19].
    EXPECT_TRUE(
        CompilesTo(kVars + "IF A THEN A = 1 ELSE A = 2",
                   Code("LOAD.BYTE A; JUMPF @000F; PUSH.1; STORE.BYTE A; JUMP @0013; PUSH.B $02; STORE.BYTE A")));
    // An error in the THEN part still compiles the ELSE part.
    EXPECT_TRUE(Prints(kVars + "IF A THEN BAUD X ELSE A = 2",
                       {"Zeile 4: Konstante statt 'X' erwartet bei BAUD", "1 Fehler gefunden"}));
    // An ELSE as a statement of its own is the same ELSE.
    EXPECT_TRUE(
        CompilesTo(kVars + "IF A THEN A = 1 : ELSE A = 2",
                   Code("LOAD.BYTE A; JUMPF @000F; PUSH.1; STORE.BYTE A; JUMP @0013; PUSH.B $02; STORE.BYTE A")));
}

TEST(IfStatements, ANestedIfInASingleLineIfIsSingleLine) {
    // 4 A, 6 04 P1, 9 B, 11 04 P2, 14 PRINT, 15 end.
    EXPECT_TRUE(CompilesTo(kVars + "IF A THEN IF B THEN PRINT\nPRINT",
                           Code("LOAD.BYTE A; JUMPF @000F; LOAD.BYTE B; JUMPF @000F; PRINT.EOL; PRINT.EOL")));
    EXPECT_TRUE(CompilesTo(kVars + "IF A THEN IF B THEN\nPRINT",
                           Code("LOAD.BYTE A; JUMPF @000E; LOAD.BYTE B; JUMPF @000E; PRINT.EOL")));
}

TEST(IfStatements, NestedBlockIfsCloseTheirOwnLevel) {
    // 4 A, 6 04 P1, 9 B, 11 04 P2, 14 PRINT, [P2=15] PRINT, [P1=16] PRINT.
    EXPECT_TRUE(
        CompilesTo(kVars + "IF A THEN\nIF B THEN\nPRINT\nEND IF\nPRINT\nEND IF\nPRINT",
                   Code("LOAD.BYTE A; JUMPF @0010; LOAD.BYTE B; JUMPF @000F; PRINT.EOL; PRINT.EOL; PRINT.EOL")));
}

TEST(IfStatements, ReportWhatIsWrong) {
    EXPECT_TRUE(Prints(kVars + "IF A THEN PRINT : END IF",
                       {"Zeile 4: END IF bei einzeiligem IF nicht erlaubt", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "IF A THEN PRINT : ELSEIF B",
                       {"Zeile 4: ELSEIF bei einzeiligem IF nicht erlaubt", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "END IF", {"Zeile 4: END IF ohne IF", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "ELSE", {"Zeile 4: ELSE ohne IF", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "ELSEIF A", {"Zeile 4: ELSEIF ohne IF", "1 Fehler gefunden"}));
    // THEN alone is taken as the condition, the call of a function THEN.
    EXPECT_TRUE(Prints(kVars + "IF THEN",
                       {"Zeile 4: Warnung - Label 'THEN' heisst wie ein reserviertes Wort",
                        "Zeile 4: Sprungziel 'THEN' nicht gefunden", "Zeile 4: IF ohne END IF", "2 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "IF", {"Zeile 4: fehlender Operator bei IF..THEN", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "IF A THEN\nPRINT\n\nIF B THEN\n",
                       {"Zeile 4: IF ohne END IF", "Zeile 7: IF ohne END IF", "2 Fehler gefunden"}));
    // After an error the end check still meets an ELSE outside a single-line IF.
    EXPECT_TRUE(Prints(kVars + "BAUD X ELSE PRINT",
                       {"Zeile 4: Konstante statt 'X' erwartet bei BAUD",
                        "Zeile 4: Anweisungsende statt 'ELSE' erwartet", "2 Fehler gefunden"}));
}

TEST(Loops, WhileWend) {
    // [A=4] A, 04 P, PRINT, 03 A, [P=13].
    EXPECT_TRUE(CompilesTo(kVars + "WHILE A\nPRINT\nWEND", Code("LOAD.BYTE A; JUMPF @000D; PRINT.EOL; JUMP @0004")));
    for (const char* endless : {"1", "TRUE", "ON"})
        EXPECT_TRUE(
            CompilesTo(kVars + "PRINT\nWHILE " + endless + "\nPRINT\nWEND", Code("PRINT.EOL; PRINT.EOL; JUMP @0005")))
            << endless;
    EXPECT_TRUE(CompilesTo(kVars + "WHILE 1 = 1\nWEND", Code("PUSH.1; PUSH.1; EQ; JUMPF @000D; JUMP @0004")));
    EXPECT_TRUE(Prints(kVars + "WEND", {"Zeile 4: WEND ohne WHILE", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "WHILE A", {"Zeile 4: WHILE ohne WEND", "1 Fehler gefunden"}));
}

TEST(Loops, RepeatUntil) {
    EXPECT_TRUE(
        CompilesTo(kVars + "PRINT\nREPEAT\nPRINT\nUNTIL A", Code("PRINT.EOL; PRINT.EOL; LOAD.BYTE A; JUMPF @0005")));
    EXPECT_TRUE(Prints(kVars + "UNTIL A", {"Zeile 4: UNTIL ohne REPEAT", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "REPEAT", {"Zeile 4: REPEAT ohne UNTIL", "1 Fehler gefunden"}));
}

TEST(Loops, ForMovesItsHeaderBehindTheBody) {
    // 1 store I, [A=7] body PRINT, then limit 10, 4A I exit, step 1, 4C I A, [exit].
    // 4 27, 5 19 03, 7 26, 8 55 0A, 10 4A 03, 12 exit, 14 27, 15 4C 03, 17 00 07, 19 end.
    EXPECT_TRUE(CompilesTo(
        kVars + "FOR I = 1 TO 10\nPRINT\nNEXT",
        Code("PUSH.1; STORE.BYTE I; PRINT.EOL; PUSH.B $0A; FOR.TEST.BYTE I, @0013; PUSH.1; FOR.STEP.BYTE I, @0007")));
    EXPECT_TRUE(CompilesTo(
        kVars + "OPTION CLASSIC\nFOR I = 1 TO 10\nNEXT I",
        Code(
            "PUSH.W $0001; STORE.BYTE I; PUSH.W $000A; FOR.TEST.BYTE I, @0017; PUSH.W $0001; FOR.STEP.BYTE I, @0009")));
    // WORD variable, DOWNTO, STEP.
    EXPECT_TRUE(CompilesTo(
        kVars + "FOR W = 9 DOWNTO 0\nNEXT W",
        Code("PUSH.B $09; STORE.WORD W; PUSH.0; FOR.TEST.WORD W, @0012; PUSH.TRUE; FOR.STEP.WORD W, @0008")));
    EXPECT_TRUE(CompilesTo(
        kVars + "FOR W = 0 TO 100 STEP 5\nNEXT",
        Code("PUSH.0; STORE.WORD W; PUSH.B $64; FOR.TEST.WORD W, @0013; PUSH.B $05; FOR.STEP.WORD W, @0007")));
}

TEST(Loops, NestedForLoopsCloseInsideOut) {
    // 4 27 19 00, [A1=7] 27 19 01, [A2=10] inner header (55 03 4A 01 X X 27 4C 01 00 0A: 11 bytes)
    // to 21, outer header (11 bytes) to 32.
    EXPECT_TRUE(
        CompilesTo(kVars + "FOR A = 1 TO 2\nFOR B = 1 TO 3\nNEXT B\nNEXT A",
                   Code("PUSH.1; STORE.BYTE A; PUSH.1; STORE.BYTE B; PUSH.B $03; FOR.TEST.BYTE B, @0015; PUSH.1; "
                        "FOR.STEP.BYTE B, @000A; PUSH.B $02; FOR.TEST.BYTE A, @0020; PUSH.1; FOR.STEP.BYTE A, @0007")));
}

TEST(Loops, ACallInTheLimitIsFilledInWhereTheHeaderEnds) {
    // F is defined later; its call lies in the header, which NEXT emits behind the body.
    // 4 27 19 03, [A=7] PRINT, 8 05 F, 11 4A 03 exit, 15 27 4C 03 00 07, [exit=20], [F=20].
    EXPECT_TRUE(CompilesTo(
        kVars + "FOR I = 1 TO F\nPRINT\nNEXT\n#F",
        Code("PUSH.1; STORE.BYTE I; PRINT.EOL; CALL F; FOR.TEST.BYTE I, @0014; PUSH.1; FOR.STEP.BYTE I, @0007")));
}

TEST(Loops, ForAndNextReportWhatIsWrong) {
    EXPECT_TRUE(Prints(kVars + "FOR L = 1 TO 2",
                       {"Zeile 4: BYTE- oder WORD-Variable statt 'L' erwartet bei FOR", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FOR I 1 TO 2", {"Zeile 4: Zuweisung erwartet bei FOR", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FOR I = 1 UNTIL 2", {"Zeile 4: TO erwartet bei FOR", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FOR I = 9 DOWNTO 1 STEP 2\nNEXT",
                       {"Zeile 4: Anweisungsende statt 'STEP' erwartet", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "NEXT", {"Zeile 4: NEXT ohne FOR", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FOR I = 1 TO 2\nNEXT A\nNEXT I",
                       {"Zeile 5: nicht zum letzten FOR passende Variable bei NEXT", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints(kVars + "FOR I = 1 TO 2\nNEXT L",
                       {"Zeile 5: BYTE- oder WORD-Variable statt 'L' erwartet bei NEXT", "Zeile 4: FOR ohne NEXT",
                        "2 Fehler gefunden"}));
    // A failed limit makes no record: the NEXT has no FOR.
    EXPECT_TRUE(Prints(kVars + "FOR I = 1 TO\nNEXT",
                       {"Zeile 4: fehlender Operator bei FOR", "Zeile 5: NEXT ohne FOR", "2 Fehler gefunden"}));
}

TEST(Loops, Dbnz) {
    EXPECT_TRUE(CompilesTo(kVars + "#LBL\nDBNZ LBL", Code("DBNZ LBL")));
    EXPECT_TRUE(CompilesTo(kVars + "DBNZ LBL\n#LBL", Code("DBNZ LBL")));
    EXPECT_TRUE(Prints(kVars + "DBNZ 3", {"Zeile 4: ungueltiger Labelname '3' bei DBNZ", "1 Fehler gefunden"}));
}

TEST(Loops, OpenStructuresAreReportedInListOrderWithTheirLines) {
    EXPECT_TRUE(
        Prints(kVars + "WHILE A\nFOR I = 1 TO 2\nREPEAT\nIF A THEN\nGOTO NOWHERE",
               {"Zeile 8: Sprungziel 'NOWHERE' nicht gefunden", "Zeile 4: WHILE ohne WEND", "Zeile 5: FOR ohne NEXT",
                "Zeile 6: REPEAT ohne UNTIL", "Zeile 7: IF ohne END IF", "5 Fehler gefunden"}));
}

}  // namespace
}  // namespace velco::testing

namespace velco::testing {
namespace {

TEST(IfStatements, NestToAnyDepth) {
    // n nested IFs, each END IF followed by a PRINT: IF number k (1 outermost)
    // must jump to its own END IF. Depths beyond 255 and the level of the
    // letter "a" (97) must not confuse the records.
    const int n = 300;
    std::string source = "DEFINE A BYTE\n";
    for (int k = 1; k <= n; ++k) source += "IF A THEN\n";
    source += "PRINT\n";
    for (int k = 1; k <= n; ++k) source += "END IF\nPRINT\n";
    const CompileOutcome outcome = Compile(source);
    ASSERT_EQ(outcome.status, 0) << outcome.output.substr(0, 500);
    std::vector<std::uint8_t> expected;
    for (int k = 1; k <= n; ++k) {
        const int target = 4 + 5 * n + 1 + (n - k);
        for (int b : {0x16, 0x00, 0x04, target >> 8, target & 0xFF}) expected.push_back(static_cast<std::uint8_t>(b));
    }
    expected.insert(expected.end(), static_cast<std::size_t>(n) + 1, 0x26);
    EXPECT_EQ(outcome.basic, WithEnd(expected));
}

}  // namespace
}  // namespace velco::testing
