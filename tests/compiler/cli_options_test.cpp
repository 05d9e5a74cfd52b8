// velco's options as a user gives them on a shell command line.
#include <gtest/gtest.h>

#include <string>

#include "project_version.h"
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

// The first line is each build's own, the second the tool chain's package version.
TEST_F(VelcoOptions, VersionNamesTheBuildAndThePackage) {
    const std::string package = std::string(veltrix::kPackageVersionLine) + "\n";
    EXPECT_EQ(package, "veltrix-tools " VELTRIX_PROJECT_VERSION "\n");
    const auto full = Run("--version");
    EXPECT_EQ(full.output, "velco 0.91 (vollstaendiger Compiler)\n" + package);
    EXPECT_EQ(full.status, 0);
    const auto reduced = Run("--version", "C.UTF-8", VELCO084_EXECUTABLE);
    EXPECT_EQ(reduced.output, "velco084 0.84 (reduzierter Compiler)\n" + package);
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
        const auto r =
            Run("-l --listing -W --warnings --diagnostics=classic --encoding=auto --encoding=cp437 "
                "--encoding=utf-8 p.bas",
                "C.UTF-8", program);
        EXPECT_EQ(r.status, 0) << program << r.output;
        EXPECT_EQ(Read("P.dat"), plainDat) << program;
    }
}

}  // namespace

namespace {

using velco::testing::VelcoProgram;
using VelcoSources = VelcoProgram;

const std::string kReport = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";

TEST_F(VelcoSources, AUtf8FileGivesTheBytesOfItsCodePage437Twin) {
    Write("CP.BAS",
          "PRINT \"Gr\x81\xE1"
          "e \xDA\xC4\xBF\"\r\n");
    Write("UTF.BAS",
          "PRINT \"Gr\xC3\xBC\xC3\x9F"
          "e \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\"\r\n");
    ASSERT_EQ(Run("cp.bas").status, 0);
    ASSERT_EQ(Run("utf.bas").status, 0);
    EXPECT_EQ(Read("UTF.dat"), Read("CP.dat"));
    EXPECT_NE(Read("CP.dat").find("71 114 129 225 101 32 218 196 191 "), std::string::npos) << Read("CP.dat");
}

TEST_F(VelcoSources, WarningsComeOnlyWithW) {
    Write("P.BAS", "DEFINE I BYTE\r\nI = 300\r\nBAUD 9600\r\nPRINT \"offen\r\n");
    const auto plain = Run("p.bas");
    ASSERT_EQ(plain.status, 0) << plain.output;
    const std::string dat = Read("P.dat");
    const auto warned = RunSplit("-W --diagnostics=gnu p.bas");
    EXPECT_EQ(warned.errors,
              "P.BAS:2:5: Warnung: Konstante 300 passt nicht in BYTE 'I'\n"
              "P.BAS:3:6: Warnung: BAUD mit der Zahl 9600 statt eines Namens, gemeint ist wohl R9600\n"
              "P.BAS:4:7: Warnung: Zeichenkette ohne schliessendes Anfuehrungszeichen\n");
    EXPECT_EQ(warned.result.output, plain.output);
    EXPECT_EQ(warned.result.status, 0);
    EXPECT_EQ(Read("P.dat"), dat);
}

TEST_F(VelcoSources, AnSRecordFileBeyond64KbIsRefused) {
    // 4097 contiguous records of 16 bytes from $0000: the last wraps round.
    std::string records;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int r = 0; r <= 4096; ++r) {
        const unsigned address = (static_cast<unsigned>(r) * 16) & 0xFFFF;
        unsigned sum = 0x13 + (address >> 8) + (address & 0xFF);
        std::string line = "S113";
        for (int shift : {12, 8, 4, 0}) line += kHex[(address >> shift) & 0xF];
        for (int i = 0; i < 16; ++i) line += "00";
        sum = ~sum & 0xFF;
        line += kHex[sum >> 4];
        line += kHex[sum & 0xF];
        records += line + "\r\n";
    }
    Write("GROSS.S19", records);
    Write("P.BAS", "SYSCODE \"GROSS.S19\"\r\n");
    Write("P.dat", "alt");
    const auto r = Run("p.bas");
    EXPECT_EQ(r.output, kReport + "Zeile 1: mehr als 65536 SYS-Bytes in Datei 'GROSS.S19'\n1 Fehler gefunden\n");
    EXPECT_EQ(r.status, 255);
    EXPECT_FALSE(Exists("P.dat"));
}

}  // namespace
