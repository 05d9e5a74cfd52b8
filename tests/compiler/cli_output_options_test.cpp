// The command line beyond one file name: a name without .BAS, several names,
// -o, -I, --deps (read back by make) and --project with its .velco.
#include <gtest/gtest.h>

#include <string>

#include "velco_program_fixture.h"

namespace {

using velco::testing::RunShellCommand;
using velco::testing::VelcoProgram;

const std::string kBanner = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";
const std::string kUsage = "Aufruf: VELCO datei.bas\nOptionen: velco --help\n";

class VelcoCommandLine : public VelcoProgram {};

TEST_F(VelcoCommandLine, ANameWithoutItsExtensionFindsTheBasFile) {
    Write("hallo.bas", "PRINT 1\r\n");
    const auto run = Run("hallo");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Exists("HALLO.dat"));
    // A file of the very name is taken first.
    Write("ZWEI", "BAUD X\r\n");
    Write("ZWEI.BAS", "PRINT 1\r\n");
    EXPECT_EQ(Run("zwei").status, 255);
}

TEST_F(VelcoCommandLine, SeveralFileNamesAreRefusedWithTheUsage) {
    Write("A.BAS", "PRINT 1\r\n");
    Write("B.BAS", "PRINT 1\r\n");
    const auto run = Run("a.bas b.bas");
    EXPECT_EQ(run.output, kBanner + kUsage);
    EXPECT_EQ(run.status, 255);
    EXPECT_FALSE(Exists("A.dat"));
    // A name with a blank that the shell split still compiles.
    Write("MEIN PROG.BAS", "PRINT 1\r\n");
    EXPECT_EQ(Run("mein prog.bas").status, 0);
    EXPECT_TRUE(Exists("MEIN PROG.dat"));
}

TEST_F(VelcoCommandLine, OutputNamesTheDatAndTheOthersTakeItsName) {
    Write("src/PROG.BAS", "PRINT 1\r\n");
    Write("out/.keep", "");
    const auto run = Run("-l --deps -o out/Blink.dat src/prog.bas");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"out/Blink.dat", "out/Blink.lst", "out/Blink.sym", "out/Blink.d"})
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_FALSE(Exists("src/PROG.dat"));
    EXPECT_EQ(Read("out/Blink.d"), "out/Blink.dat: src/PROG.BAS\n");

    // The old .dat of that name goes at the start, also when the run fails.
    Write("src/PROG.BAS", "BAUD X\r\n");
    EXPECT_EQ(Run("-o out/Blink.dat src/prog.bas").status, 255);
    EXPECT_FALSE(Exists("out/Blink.dat"));
}

TEST_F(VelcoCommandLine, IncludeFoldersAreSearchedAfterTheLanguagesPlaces) {
    Write("proj/MAIN.BAS",
          "INCLUDE \"UTIL.BAS\"\r\nINCLUDE \"LIB\\HW.BAS\"\r\nTABLE T BYTE \"WERTE.TXT\"\r\n"
          "SYSCODE \"CODE.S19\"\r\nPRINT 1\r\n");
    Write("proj/UTIL.BAS", "PRINT 2\r\n");  // beside the main file: found there first
    Write("inc1/UTIL.BAS", "BAUD X\r\n");
    Write("inc2/LIB/HW.BAS", "PRINT 3\r\n");
    Write("inc2/WERTE.TXT", "1 2 3\r\n");
    Write("inc2/CODE.S19", "S1060100010203F2\r\nS9030000FC\r\n");
    const auto without = Run("--diagnostics=gnu proj/main.bas");
    EXPECT_EQ(without.status, 255);
    EXPECT_NE(without.output.find("Datei 'LIB\\HW.BAS' nicht gefunden bei INCLUDE"), std::string::npos)
        << without.output;

    const auto run = Run("--deps -I inc1 -I inc2 proj/main.bas");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read("proj/MAIN.d"),
              "proj/MAIN.dat: proj/MAIN.BAS proj/UTIL.BAS inc2/LIB/HW.BAS inc2/WERTE.TXT inc2/CODE.S19\n");
}

TEST_F(VelcoCommandLine, TheMainFileFoundThroughAnIncludeFolderIsNoIncludeFile) {
    Write("proj/MAIN.BAS", "INCLUDE \"SELF.BAS\"\r\n");
    Write("lib/SELF.BAS", "INCLUDE \"MAIN.BAS\"\r\n");
    const auto run = Run("--diagnostics=gnu -I lib -I proj proj/main.bas");
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.output.find("lib/SELF.BAS:1:9: Fehler: Rekursives INCLUDE von 'PROJ\\MAIN.BAS' nicht erlaubt\n"),
              std::string::npos)
        << run.output;
}

// make reads the dependency line: the .dat is out of date when any file the
// program read is newer.
TEST_F(VelcoCommandLine, MakeReadsTheDependencyLine) {
    Write("PROG.BAS", "INCLUDE \"LIB/TEIL.BAS\"\r\n");
    Write("LIB/TEIL.BAS", "PRINT 1\r\n");
    Write("Makefile", "include PROG.d\nPROG.dat:\n\tvelco --deps PROG.BAS\n");
    ASSERT_EQ(Run("--deps prog.bas").status, 0);
    const std::string make = "cd '" + dir_.string() + "' && make -q PROG.dat";
    EXPECT_EQ(RunShellCommand(make, dir_ / "make.txt").status, 0) << "up to date";
    // Newer than the .dat by a few seconds, without waiting for them.
    ASSERT_EQ(
        RunShellCommand("touch -d \"@$(($(date +%s) + 5))\" '" + (dir_ / "LIB/TEIL.BAS").string() + "'", dir_ / "t.txt")
            .status,
        0);
    EXPECT_EQ(RunShellCommand(make, dir_ / "make.txt").status, 1) << "an INCLUDE file is newer";
}

TEST_F(VelcoCommandLine, ProjectCompilesTheMainFileTheNearestVelcoNames) {
    Write("proj/.velco", "# Lauflicht\r\n  MAIN =MAIN.BAS   # das Hauptprogramm\r\n");
    Write("proj/MAIN.BAS", "INCLUDE \"LIB\\TEIL.BAS\"\r\n");
    Write("proj/LIB/TEIL.BAS", "DEFINE I BYTE\r\nI = ZAHK\r\n");
    const auto project = Run("--diagnostics=gnu --project proj/lib/teil.bas");
    EXPECT_EQ(project.status, 255);
    EXPECT_NE(project.output.find("proj/LIB/TEIL.BAS:2:5: Fehler: Sprungziel 'ZAHK' nicht gefunden\n"),
              std::string::npos)
        << project.output;
    EXPECT_NE(project.output.find("1 Fehler gefunden"), std::string::npos);

    // Without --project the file is compiled alone, the .velco unread.
    Write("proj/LIB/TEIL.BAS", "PRINT 1\r\n");
    EXPECT_EQ(Run("proj/lib/teil.bas").status, 0);
    EXPECT_TRUE(Exists("proj/LIB/TEIL.dat"));
    EXPECT_FALSE(Exists("proj/MAIN.dat"));
    EXPECT_EQ(Run("--project proj/lib/teil.bas", "C.UTF-8", VELCO_EXECUTABLE).status, 0);
    EXPECT_TRUE(Exists("proj/MAIN.dat"));

    // A .velco that names no main file: the file itself.
    Write("other/.velco", "# leer\r\n");
    Write("other/SUB/X.BAS", "PRINT 1\r\n");
    EXPECT_EQ(Run("--project other/sub/x.bas").status, 0);
    EXPECT_TRUE(Exists("other/SUB/X.dat"));
    // From inside the project, the .velco above the current folder.
    Write("proj/LIB/TEIL.BAS", "BAUD X\r\n");
    const auto inside = Run("--diagnostics=gnu --project teil.bas", "C.UTF-8", VELCO_EXECUTABLE, "proj/LIB");
    EXPECT_NE(inside.output.find("TEIL.BAS:1:6: Fehler: Konstante statt 'X' erwartet bei BAUD\n"), std::string::npos)
        << inside.output;
}

}  // namespace
