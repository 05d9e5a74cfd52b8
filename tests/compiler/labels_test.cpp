#include "compile_helpers.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(Labels, JumpsToEarlierAndLaterLabels) {
    EXPECT_TRUE(CompilesTo("#A\nGOTO A", "03 00 04"));
    EXPECT_TRUE(CompilesTo("GOTO B\n#B", "03 00 07"));
    EXPECT_TRUE(CompilesTo("GOSUB B\n#B", "05 00 07"));
    // A label shares its line with a statement and takes its first byte.
    EXPECT_TRUE(CompilesTo("PRINT\n#L PRINT : GOTO L", "26 26 03 00 05"));
    EXPECT_TRUE(CompilesTo("#L : PRINT\nGOTO L", "26 03 00 04"));
    EXPECT_TRUE(CompilesTo("#LOOP#2\nGOTO LOOP#2", "03 00 04"));
}

TEST(Labels, GosubPushesItsArgumentsFirst) {
    EXPECT_TRUE(CompilesTo("DEFINE X WORD\n#P\nGOSUB P(1, X)", "27 17 00 05 00 04"));
    // GOSUB takes arguments in parentheses only.
    EXPECT_TRUE(Prints("#P\nGOSUB P 1", {"Zeile 2: Anweisungsende statt '1' erwartet", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("#P\nGOSUB P(1", {"Zeile 2: ) erwartet bei GOSUB", "1 Fehler gefunden"}));
}

TEST(Labels, AnImplicitGotoFollowsThenAndElse) {
    // IF X THEN L, and a procedure name alone after THEN is a jump, not a call.
    EXPECT_TRUE(CompilesTo("DEFINE X BYTE\n#L\nIF X THEN L", "16 00 04 00 0C 03 00 04"));
    EXPECT_TRUE(CompilesTo("DEFINE X BYTE\n#L\nIF X THEN PRINT ELSE L", "16 00 04 00 0D 26 03 00 10 03 00 04"));
    // Not right after THEN, a name alone is a call.
    EXPECT_TRUE(CompilesTo("DEFINE X BYTE\n#L\nIF X THEN PRINT : L", "16 00 04 00 0D 26 05 00 04"));
}

TEST(Labels, ReportsBadAndDuplicateLabels) {
    EXPECT_TRUE(Prints("#1A", {"Zeile 1: ungueltiger Labelname '1A'", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("#", {"Zeile 1: ungueltiger Labelname ''", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("#A\n#A", {"Zeile 2: Label 'A' bereits vorhanden", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("GOTO 5", {"Zeile 1: ungueltiger Labelname '5' bei GOTO", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("DEFINE A BYTE\n#A",
                       {"Zeile 2: Warnung - Label 'A' existiert bereits als Bezeichner",
                        "2 BASIC-Bytes, 0 SYS-Bytes und 1 RAM-Bytes belegt"}));
    EXPECT_TRUE(Prints("#PRINT\nGOTO PRINT",
                       {"Zeile 1: Warnung - Label 'PRINT' heisst wie ein reserviertes Wort",
                        "Zeile 2: Warnung - Label 'PRINT' heisst wie ein reserviertes Wort",
                        "4 BASIC-Bytes, 0 SYS-Bytes und 0 RAM-Bytes belegt"}));
}

TEST(Labels, UnresolvedTargetsAreReportedAfterTheLastLine) {
    EXPECT_TRUE(
        Prints("GOTO NOWHERE\nBAUD X\nGOSUB ELSEWHERE",
               {"Zeile 2: Konstante statt 'X' erwartet bei BAUD", "Zeile 1: Sprungziel 'NOWHERE' nicht gefunden",
                "Zeile 3: Sprungziel 'ELSEWHERE' nicht gefunden", "3 Fehler gefunden"}));
}

TEST(Labels, AnIdentifierOfTheSameNameIsNoTarget) {
    EXPECT_TRUE(Prints("DEFINE X BYTE\nGOTO X",
                       {"Zeile 2: Warnung - Label 'X' existiert bereits als Bezeichner",
                        "Zeile 2: Sprungziel 'X' nicht gefunden", "1 Fehler gefunden"}));
}

TEST(Labels, SysTargetsNeedTheProgramBase) {
    EXPECT_TRUE(CompilesTo("DEFINE UPROGBASE $C000\n#R\nDEFINE W WORD\nW = SYS(R, 1)", "27 08 C0 04 1A 00"));
    EXPECT_TRUE(Prints("DEFINE W WORD\nW = SYS(R)\n#R",
                       {"Zeile 2: Fuer 'R' ist die Definition von UPROGBASE erforderlich", "1 Fehler gefunden"}));
}

TEST(OnGotoGosub, RepeatsTheIndexBeforeEveryTest) {
    // ON I GOTO X, Y: I, push 0, =, jump-if-false to the next test, jump X; I, push 1, ...
    // I is byte 0 (load 16 00); X and Y are both at 4, where the code starts.
    // GOTO:   4 I, 6 push 0 (01), 7 = (40), 8 04 P1, 11 03 X, [P1=14] I, 16 push 1 (27),
    //         17 =, 18 04 P2, 21 03 X... Y, [P2=24=$18].
    // GOSUB:  4 I, 6 01, 7 40, 8 04 P1, 11 05 X, 14 03 END, [P1=17=$11] I, 19 27, 20 40,
    //         21 04 P2, 24 05 Y, [P2=END=27=$1B].
    EXPECT_TRUE(CompilesTo("DEFINE I BYTE\n#X\n#Y\nON I GOTO X, Y",
                           "16 00 01 40 04 00 0E 03 00 04 16 00 27 40 04 00 18 03 00 04"));
    // ON I GOSUB X, Y: after each call a jump to the end of the statement.
    EXPECT_TRUE(CompilesTo("DEFINE I BYTE\n#X\n#Y\nON I GOSUB X, Y",
                           "16 00 01 40 04 00 11 05 00 04 03 00 1B 16 00 27 40 04 00 1B 05 00 04"));
    EXPECT_TRUE(CompilesTo("DEFINE I BYTE\nON I + 1 GOTO X\n#X", "16 00 27 33 01 40 04 00 10 03 00 10"));
}

TEST(OnGotoGosub, EveryCopyOfTheIndexGetsItsCallFilledIn) {
    // F is defined after the statement: both copies of F's call are patched.
    EXPECT_TRUE(
        CompilesTo("#X\nON F GOTO X, X\n#F", "05 00 1A 01 40 04 00 0F 03 00 04 05 00 1A 27 40 04 00 1A 03 00 04"));
}

TEST(OnGotoGosub, ReportsWhatIsWrong) {
    EXPECT_TRUE(Prints("DEFINE I BYTE\nON I PRINT",
                       {"Zeile 2: GOTO oder GOSUB erwartet bei ON GOTO/GOSUB", "1 Fehler gefunden"}));
    // Without an index, GOTO is read as the call of a function of that name.
    EXPECT_TRUE(Prints("ON GOTO X",
                       {"Zeile 1: Warnung - Label 'GOTO' heisst wie ein reserviertes Wort",
                        "Zeile 1: GOTO oder GOSUB erwartet bei ON GOTO/GOSUB",
                        "Zeile 1: Sprungziel 'GOTO' nicht gefunden", "2 Fehler gefunden"}));
    EXPECT_TRUE(
        Prints("DEFINE I BYTE\nON I GOTO 1", {"Zeile 2: ungueltiger Labelname '1' bei ON..GOTO", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("DEFINE I BYTE\nON I GOSUB 1",
                       {"Zeile 2: ungueltiger Labelname '1' bei ON..GOSUB", "1 Fehler gefunden"}));
}

}  // namespace
}  // namespace velco::testing
