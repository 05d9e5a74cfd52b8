#include "compile_helpers.h"

namespace velco::testing {
namespace {

TEST(FileStatements, CompileToTheFileOpcode) {
    // Every file statement is 46 and its sub-code: 01 read, 02 write, 03 append, 04 close,
    // 05 write the value before it, 06 read a value to be stored after it.
    // PRINT# X + 1: load the WORD X (17 00), push 1 (27), add (33), then 46 05.
    // INPUT# X: 46 06, then the store into X (1A 00).
    EXPECT_TRUE(CompilesTo("OPEN# FOR READ", "46 01"));
    EXPECT_TRUE(CompilesTo("OPEN# READ", "46 01"));
    EXPECT_TRUE(CompilesTo("OPEN# FOR WRITE", "46 02"));
    EXPECT_TRUE(CompilesTo("OPEN# APPEND", "46 03"));
    EXPECT_TRUE(CompilesTo("CLOSE#", "46 04"));
    EXPECT_TRUE(CompilesTo("DEFINE X WORD\nPRINT# X + 1", "17 00 27 33 46 05"));
    EXPECT_TRUE(CompilesTo("DEFINE X WORD\nINPUT# X", "46 06 1A 00"));
}

TEST(FileStatements, ReportWhatIsWrong) {
    EXPECT_TRUE(
        Prints("OPEN# FOR", {"Zeile 1: READ, WRITE oder APPEND statt '' erwartet bei OPEN#", "1 Fehler gefunden"}));
    EXPECT_TRUE(
        Prints("OPEN# X", {"Zeile 1: READ, WRITE oder APPEND statt 'X' erwartet bei OPEN#", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("CLOSE# 1", {"Zeile 1: Anweisungsende statt '1' erwartet", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("PRINT# 1, 2", {"Zeile 1: Anweisungsende statt ',' erwartet", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("PRINT#", {"Zeile 1: fehlender Operator bei PRINT#", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("INPUT#", {"Zeile 1: Variable erwartet bei INPUT#", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("INPUT# Q", {"Zeile 1: nicht definierte Variable 'Q'", "1 Fehler gefunden"}));
}

TEST(DialectOptions, SelectTheirLevel) {
    struct Case {
        const char* option;
        const char* bytes;  // PRINT 300
    };
    const Case cases[] = {
        {"CCBAS", "14 01 2C 1E 1F 0D 0A 00"},
        {"CCBAS2", "14 01 2C 1E 1F 0D 0A 00"},
        {"CLASSIC", "14 01 2C 1E 1F 0D 0A 00"},
        {"VELCO", "14 01 2C 1E 26"},
        {"VELCO3", "14 01 2C 1E 26"},
        {"FENRA", "14 01 2C 1E 26"},
        {"GORSE", "14 01 2C 1E 26"},
        {"HULMA", "55 2C 1E 26"},
        {"JOTTA", "55 2C 1E 26"},
        {"KV", "55 2C 1E 26"},
        {"KIRVA", "55 2C 1E 26"},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(CompilesTo(std::string("OPTION ") + k.option + "\nPRINT 300", k.bytes)) << k.option;
}

TEST(DialectOptions, RefuseUnknownValuesAndKeepTheLevel) {
    EXPECT_TRUE(Prints("OPTION CLASSICX", {"Zeile 1: ungueltige Option 'CLASSICX' bei OPTION", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("OPTION KVX", {"Zeile 1: ungueltige Option 'KVX' bei OPTION", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("OPTION", {"Zeile 1: ungueltige Option '' bei OPTION", "1 Fehler gefunden"}));
    const CompileOutcome outcome = Compile("OPTION KV\nOPTION BAD\nPRINT 300");
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.messages.at(0), "Zeile 2: ungueltige Option 'BAD' bei OPTION");
}

TEST(DialectOptions, ApplyFromTheirLineOn) {
    // Level 1 at start: 0 is 01, the line end 26. OPTION CCBAS is level 0: 0 is the long
    // push 14 00 00, the line end prints CR LF (1F 0D 0A 00). OPTION KV is level 2: as level 1
    // for both. Every PRINT 0 is the constant, 1E (print the value) and its line end.
    EXPECT_TRUE(
        CompilesTo("PRINT 0\nOPTION CCBAS\nPRINT 0\nOPTION KV\nPRINT 0", "01 1E 26 14 00 00 1E 1F 0D 0A 00 01 1E 26"));
}

}  // namespace
}  // namespace velco::testing
