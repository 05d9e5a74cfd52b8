#include "compile_helpers.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(Include, CompilesTheFileInPlaceAndGoesOnAfterTheStatement) {
    // PRINT 1 (27 1E 26), the included PRINT 2 (55 02 1E 26), then the rest of the
    // INCLUDE line, PRINT 3 (55 03 1E 26), and the next line, PRINT 4 (55 04 1E 26).
    const CompileOutcome outcome = Compile("PRINT 1\nINCLUDE \"a.bas\" : PRINT 3\nPRINT 4", {{"A.BAS", "PRINT 2\r\n"}});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.basic, WithEnd(Hex("27 1E 26 55 02 1E 26 55 03 1E 26 55 04 1E 26")));
}

TEST(Include, NestsAndReportsTheMainFilesLine) {
    // An error deep inside reports the line of the outermost INCLUDE.
    EXPECT_TRUE(Prints("PRINT 1\n\nINCLUDE \"A.BAS\"\nBAUD X",
                       {"Zeile 3: Konstante statt 'Y' erwartet bei BAUD",
                        "Zeile 4: Konstante statt 'X' erwartet bei BAUD", "2 Fehler gefunden"},
                       {{"A.BAS", "PRINT 2\r\nINCLUDE \"B.BAS\"\r\n"}, {"B.BAS", "\r\n\r\n\r\nBAUD Y\r\n"}}));
}

TEST(Include, ReadsLfOnlyFilesLikeCrLfFiles) {
    const CompileOutcome crlf = Compile("INCLUDE \"A.BAS\"\nBAUD X", {{"A.BAS", "PRINT 1\r\nPRINT 2\r\n"}});
    const CompileOutcome lf = Compile("INCLUDE \"A.BAS\"\nBAUD X", {{"A.BAS", "PRINT 1\nPRINT 2\n"}});
    EXPECT_EQ(crlf.output, lf.output);
}

TEST(Include, RefusesTheMainFileItself) {
    EXPECT_TRUE(Prints("INCLUDE \"prog.bas\"",
                       {"Zeile 1: Rekursives INCLUDE von 'PROG.BAS' nicht erlaubt", "1 Fehler gefunden"}));
}

TEST(Include, AFileIncludingItselfStopsAtSixteenLevels) {
    const CompileOutcome outcome =
        Compile("INCLUDE \"SELF.BAS\"", {{"SELF.BAS", "INCLUDE \"SELF.BAS\"\r\nPRINT 1\r\n"}});
    EXPECT_EQ(outcome.messages, (Lines{"Zeile 1: Mehr als 16 INCLUDE-Ebenen bei 'SELF.BAS'", "1 Fehler gefunden"}));
}

TEST(Include, SixteenLevelsAreAllowed) {
    std::map<std::string, std::string> files;
    for (int i = 1; i <= 16; ++i)
        files["L" + std::to_string(i) + ".BAS"] =
            i < 16 ? "INCLUDE \"L" + std::to_string(i + 1) + ".BAS\"\r\n" : "PRINT 7\r\n";
    const CompileOutcome deep = Compile("INCLUDE \"L1.BAS\"", files);
    EXPECT_EQ(deep.status, 0) << deep.output;
    EXPECT_EQ(deep.basic, WithEnd(Hex("55 07 1E 26")));

    files["L16.BAS"] = "INCLUDE \"L17.BAS\"\r\n";
    files["L17.BAS"] = "PRINT 8\r\n";
    EXPECT_EQ(Compile("INCLUDE \"L1.BAS\"", files).messages,
              (Lines{"Zeile 1: Mehr als 16 INCLUDE-Ebenen bei 'L17.BAS'", "1 Fehler gefunden"}));
}

TEST(Include, ReportsWhatIsWrong) {
    EXPECT_TRUE(Prints("INCLUDE X", {"Zeile 1: Dateiname statt 'X' erwartet bei INCLUDE", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("INCLUDE", {"Zeile 1: Dateiname statt '' erwartet bei INCLUDE", "1 Fehler gefunden"}));
    EXPECT_TRUE(
        Prints("INCLUDE \"NONE.BAS\"", {"Zeile 1: Datei 'NONE.BAS' nicht gefunden bei INCLUDE", "1 Fehler gefunden"}));
    EXPECT_TRUE(Prints("DEFINE X BYTE\nIF X THEN INCLUDE \"A.BAS\"",
                       {"Zeile 2: INCLUDE innerhalb einzeiligem IF nicht erlaubt", "1 Fehler gefunden"},
                       {{"A.BAS", "PRINT 1\r\n"}}));
    EXPECT_TRUE(Prints("INCLUDE \"A.BAS\" PRINT",
                       {"Zeile 1: Anweisungsende statt 'PRINT' erwartet", "1 Fehler gefunden"},
                       {{"A.BAS", "PRINT 1\r\n"}}));
}

TEST(Include, IsAcceptedInsideABlockIf) {
    const CompileOutcome outcome =
        Compile("DEFINE X BYTE\nIF X THEN\nINCLUDE \"A.BAS\"\nEND IF", {{"A.BAS", "PRINT 1\r\n"}});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.basic, WithEnd(Hex("16 00 04 00 0C 27 1E 26")));
}

TEST(Include, AnOverlongIncludeLineIsReportedTwice) {
    // The line is read again when the included file is done.
    const std::string line = "INCLUDE \"A.BAS\" ' " + std::string(250, 'x');
    EXPECT_TRUE(Prints(line,
                       {"Zeile 1: Zeile ist laenger als 255 Zeichen", "Zeile 1: Zeile ist laenger als 255 Zeichen",
                        "2 Fehler gefunden"},
                       {{"A.BAS", "PRINT 1\r\n"}}));
}

TEST(Include, FindsFilesInTheMainFilesDirectory) {
    MemoryFileSystem files;
    files.Add("WORK/PROG.BAS", "INCLUDE \"defs.bas\"\r\nINCLUDE \"SUB\\MORE.BAS\"\r\n");
    files.Add("WORK/DEFS.BAS", "PRINT 1\r\n");
    files.Add("SUB/MORE.BAS", "PRINT 2\r\n");  // a name with a directory is taken as written
    std::ostringstream out;
    EXPECT_EQ(RunCompiler("work/prog.bas", out, files), 0) << out.str();
    const std::string* dat = files.Find("WORK/PROG.dat");
    ASSERT_NE(dat, nullptr) << out.str();
    std::vector<std::uint8_t> basic, sys;
    ASSERT_TRUE(ParseDat(*dat, basic, sys));
    EXPECT_EQ(basic, WithEnd(Hex("27 1E 26 55 02 1E 26")));
}

}  // namespace
}  // namespace velco::testing
