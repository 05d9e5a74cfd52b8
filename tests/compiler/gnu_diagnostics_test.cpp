// Diagnostics in the gnu form: FILE:LINE[:COLUMN]: Fehler|Warnung: message on
// standard error, where the text really is, inside INCLUDE files too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compile_helpers.h"
#include "driver/build_variants.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco {
namespace {

const std::string kBanner = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";

using testing::ProgramRun;
using testing::RunProgramOn;

ProgramRun RunGnu(MemoryFileSystem& files, std::vector<std::string> arguments, RunOptions options = {}) {
    arguments.insert(arguments.begin(), "--diagnostics=gnu");
    return RunProgramOn(files, arguments, options);
}

TEST(GnuDiagnostics, NameTheFileLineAndColumnInsideNestedIncludes) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "PRINT 1\r\n\r\nINCLUDE \"a.bas\"\r\nPRINT 1 : BAUD X\r\n");
    files.Add("A.BAS", "PRINT 2\r\nINCLUDE \"B.BAS\"\r\n\tBAUD Z\r\n");
    files.Add("B.BAS", "\r\n\r\n\r\nBAUD Y\r\n");
    const ProgramRun run = RunGnu(files, {"prog.bas"});
    EXPECT_EQ(run.err,
              "B.BAS:4:6: Fehler: Konstante statt 'Y' erwartet bei BAUD\n"
              "A.BAS:3:7: Fehler: Konstante statt 'Z' erwartet bei BAUD\n"
              "PROG.BAS:4:16: Fehler: Konstante statt 'X' erwartet bei BAUD\n");
    EXPECT_EQ(run.out, kBanner + "3 Fehler gefunden\n");
    EXPECT_EQ(run.status, 255);
}

TEST(GnuDiagnostics, AnOperatorOfTwoTokensIsFoundWhereItStarts) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "DEFINE A BYTE\r\nA = 1 << 2\r\n");
    const ProgramRun run = RunGnu(files, {"prog.bas"});
    EXPECT_EQ(run.err, "PROG.BAS:2:7: Fehler: ung\x81ltiger Vergleichsoperator '<<' bei Zuweisung\n");
}

// The name a message quotes is found before the token the statement stopped
// at, also when it is the first token of the line.
TEST(GnuDiagnostics, AnUndefinedNameIsFoundAtTheStartOfTheLineAndAfterAStatement) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "X = 1\r\nPRINT 1: Y = 2\r\n");
    const ProgramRun run = RunGnu(files, {"prog.bas"});
    EXPECT_EQ(run.err,
              "PROG.BAS:1:1: Fehler: nicht definierte Variable 'X' bei Zuweisung\n"
              "PROG.BAS:2:10: Fehler: nicht definierte Variable 'Y' bei Zuweisung\n");
}

TEST(GnuDiagnostics, EndOfCompilationReportsNameWhereTheStructureWasWritten) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "INCLUDE \"A.BAS\"\r\nDEFINE I BYTE\r\nFOR I = 1 TO 3\r\n");
    files.Add("A.BAS", "GOTO NIRGENDS\r\nINCLUDE \"B.BAS\"\r\n");
    files.Add("B.BAS", "' innen\r\nIF 1 THEN\r\nPRINT 1\r\n");
    const ProgramRun run = RunGnu(files, {"prog.bas"});
    EXPECT_EQ(run.err,
              "A.BAS:1:6: Fehler: Sprungziel 'NIRGENDS' nicht gefunden\n"
              "B.BAS:2:1: Fehler: IF ohne END IF\n"
              "PROG.BAS:3:1: Fehler: FOR ohne NEXT\n");
    EXPECT_EQ(run.out, kBanner + "3 Fehler gefunden\n");
}

TEST(GnuDiagnostics, WarningsLoseTheirPrefixAndAreNotCounted) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "' Kopf\r\nDEFINE WAIT BYTE\r\nPRINT 1\r\n");
    const ProgramRun run = RunGnu(files, {"prog.bas"});
    EXPECT_EQ(run.err, "PROG.BAS:2:8: Warnung: Bezeichner 'WAIT' heisst wie ein reserviertes Wort\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(files.Find("PROG.dat"), nullptr);
    EXPECT_EQ(run.out.find("Warnung"), std::string::npos);
}

TEST(GnuDiagnostics, LinesOfNoSourceLineNameTheProgram) {
    MemoryFileSystem files;
    const ProgramRun missing = RunGnu(files, {"nix.bas"});
    EXPECT_EQ(missing.err, "velco: Fehler: Datei 'NIX.BAS' nicht gefunden.\n");
    EXPECT_EQ(missing.out, kBanner);
    EXPECT_EQ(missing.status, 255);

    const ProgramRun usage = RunGnu(files, {});
    EXPECT_EQ(usage.err, "velco: Fehler: Aufruf: VELCO datei.bas\nOptionen: velco --help\n");
    EXPECT_EQ(usage.out, kBanner);

    const ProgramRun reduced = RunGnu(files, {"nix.bas"}, ReducedBuildOptions(false));
    EXPECT_EQ(reduced.err, "velco084: Fehler: Datei 'NIX.BAS' nicht gefunden.\n");

    const ProgramRun unknown = RunGnu(files, {"--nix"});
    EXPECT_EQ(unknown.err, "velco: Fehler: unbekannte Option '--nix'\nOptionen: velco --help\n");
    EXPECT_EQ(unknown.status, 255);
}

TEST(GnuDiagnostics, DirectLinesOfAnIncludedFileNameItsLine) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "PRINT 1\r\nINCLUDE \"A.BAS\"\r\n");
    files.Add("A.BAS", "PRINT 1\r\nPRINT \"" + std::string(300, 'x') + "\"\r\n");
    const ProgramRun run = RunGnu(files, {"prog.bas"});
    EXPECT_EQ(run.err, "A.BAS:2:256: Fehler: Zeile ist laenger als 255 Zeichen\n");
    EXPECT_EQ(run.out, kBanner + "1 Fehler gefunden\n");
}

TEST(GnuDiagnostics, AFatalStopNamesTheSameLineAsTheClassicForm) {
    std::string source;
    for (int i = 0; i < 40; ++i) source += "PRINT 1000\r\n";
    RunOptions small;
    small.imageLimit = 60;
    MemoryFileSystem files;
    files.Add("PROG.BAS", source);
    std::ostringstream classic;
    ASSERT_EQ(RunCompiler("PROG.BAS", classic, files, small), 255);
    const std::string text = classic.str();
    const std::size_t at = text.find("Zeile ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at + 6, text.find(':', at) - at - 6);
    EXPECT_EQ(text.substr(at), "Zeile " + line + ": Programm zu lang\n");

    const ProgramRun run = RunGnu(files, {"prog.bas"}, small);
    EXPECT_EQ(run.err, "PROG.BAS:" + line + ": Fehler: Programm zu lang\n");
    EXPECT_EQ(run.status, 255);
}

}  // namespace
}  // namespace velco
