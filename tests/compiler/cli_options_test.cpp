// velco's options as a user gives them on a shell command line.
#include <gtest/gtest.h>

#include <string>

#include "velco_program_fixture.h"

namespace {

using velco::testing::VelcoProgram;

const std::string kBanner = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";
const std::string kReducedBanner = "\nVeltrix/BASIC-Compiler Version 0.84 - 65536 BASIC-Bytes frei\n";

using VelcoOptions = VelcoProgram;

TEST_F(VelcoOptions, HelpShowsUsageOptionsAndAnExampleWithoutBanner) {
    for (const char* word : {"-h", "--help"}) {
        const auto r = Run(word);
        EXPECT_EQ(r.status, 0) << word;
        EXPECT_EQ(r.output.rfind("velco - BASIC-Compiler", 0), 0u) << r.output;
        EXPECT_NE(r.output.find("Aufruf: velco [OPTIONEN] [--] datei.bas\n"), std::string::npos);
        EXPECT_NE(r.output.find("  -h, --help"), std::string::npos);
        EXPECT_NE(r.output.find("Beispiel:\n  velco "), std::string::npos);
        EXPECT_EQ(r.output.find("Veltrix/BASIC-Compiler Version"), std::string::npos);
    }
    const auto reduced = Run("--help", "C.UTF-8", VELCO084_EXECUTABLE);
    EXPECT_EQ(reduced.status, 0);
    EXPECT_NE(reduced.output.find("Aufruf: velco084 [OPTIONEN]"), std::string::npos);
}

TEST_F(VelcoOptions, VersionIsOneLineForEachBuild) {
    const auto full = Run("--version");
    EXPECT_EQ(full.output, "velco 0.91 (vollstaendiger Compiler)\n");
    EXPECT_EQ(full.status, 0);
    const auto reduced = Run("--version", "C.UTF-8", VELCO084_EXECUTABLE);
    EXPECT_EQ(reduced.output, "velco084 0.84 (reduzierter Compiler)\n");
    EXPECT_EQ(reduced.status, 0);
}

TEST_F(VelcoOptions, HelpAndVersionTouchNoFile) {
    Write("--HELP", "PRINT 1\r\n");
    Write("--HELP.dat", "alt");
    EXPECT_EQ(Run("--help").status, 0);
    EXPECT_EQ(Run("--version").status, 0);
    EXPECT_EQ(Read("--HELP.dat"), "alt");
}

TEST_F(VelcoOptions, AnUnknownOptionIsRefusedWithAHintAndNoDatIsTouched) {
    Write("P.BAS", "PRINT 1\r\n");
    Write("P.dat", "alt");
    const auto r = Run("-x p.bas");
    EXPECT_EQ(r.output, kBanner + "unbekannte Option '-x'\nOptionen: velco --help\n");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(Read("P.dat"), "alt");

    const auto value = Run("--encoding=latin1 p.bas", "C.UTF-8", VELCO084_EXECUTABLE);
    EXPECT_EQ(value.output, kReducedBanner + "unbekannte Option '--encoding=latin1'\nOptionen: velco084 --help\n");
    EXPECT_EQ(value.status, 255);
    EXPECT_EQ(Read("P.dat"), "alt");
}

TEST_F(VelcoOptions, AFileWhoseNameBeginsWithADashStillCompiles) {
    Write("-X.BAS", "PRINT 1\r\n");
    Write("PLAIN.BAS", "PRINT 1\r\n");
    ASSERT_EQ(Run("plain.bas").status, 0);
    const std::string plainDat = Read("PLAIN.dat");
    const std::string report = kBanner + "4 BASIC-Bytes, 0 SYS-Bytes und 0 RAM-Bytes belegt\n";
    for (const char* line : {"-x.bas", "-- -x.bas", "-W -- -X.BAS", "--diagnostics=classic -x.bas"}) {
        const auto r = Run(line);
        EXPECT_EQ(r.output, report) << line;
        EXPECT_EQ(r.status, 0) << line;
        EXPECT_EQ(Read("-X.dat"), plainDat) << line;
    }
}

TEST_F(VelcoOptions, AnEmptyCommandLineNamesTheHelp) {
    for (const char* line : {"", "-W", "--"}) {
        const auto r = Run(line);
        EXPECT_EQ(r.output, kBanner + "Aufruf: VELCO datei.bas\nOptionen: velco --help\n") << line;
        EXPECT_EQ(r.status, 255);
    }
}

TEST_F(VelcoOptions, TheOptionsOfOneRunAreAcceptedByBothBuilds) {
    Write("P.BAS", "PRINT 1\r\n");
    ASSERT_EQ(Run("p.bas").status, 0);
    const std::string plainDat = Read("P.dat");
    for (const char* program : {VELCO_EXECUTABLE, VELCO084_EXECUTABLE}) {
        const auto r = Run("-l --listing -W --warnings --diagnostics=classic --encoding=auto --encoding=cp437 "
                           "--encoding=utf-8 p.bas",
                           "C.UTF-8", program);
        EXPECT_EQ(r.status, 0) << program << r.output;
        EXPECT_EQ(Read("P.dat"), plainDat) << program;
    }
}

}  // namespace
