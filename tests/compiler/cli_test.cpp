// The velco program as a user runs it: real files, real exit status, console
// text converted for the locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "velco_program_fixture.h"

namespace {

namespace fs = std::filesystem;
using velco::testing::VelcoProgram;
using RunResult = velco::testing::ShellResult;

const std::string kBanner = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";

TEST_F(VelcoProgram, ShowsTheUsageWithoutArgument) {
    const RunResult r = Run("");
    EXPECT_EQ(r.output, kBanner + "Aufruf: VELCO datei.bas\nOptionen: velco --help\n");
    EXPECT_EQ(r.status, 255);
    Write("A.BAS", "PRINT\r\n");
    EXPECT_EQ(Run("'*.BAS'").output, kBanner + "Aufruf: VELCO datei.bas\nOptionen: velco --help\n");
}

TEST_F(VelcoProgram, FindsTheSourceWhateverItsCaseAndWritesTheDatBesideIt) {
    Write("work/prog.bas", "' nur Kommentar\r\n");
    Write("work/prog.dat", "alt");
    const RunResult r = Run("work/Prog.Bas");
    EXPECT_EQ(r.output, kBanner + "2 BASIC-Bytes, 0 SYS-Bytes und 0 RAM-Bytes belegt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists(dir_ / "work/prog.dat"));
    EXPECT_EQ(Read("work/PROG.dat"), "CCTRL-BASIC\r\n2\r\n255 255 \r\n0\r\n");
}

TEST_F(VelcoProgram, MapsBackslashesAndFindsIncludesBesideTheMainFile) {
    Write("src/Main.Bas", "INCLUDE \"defs.bas\"\r\nINCLUDE \"sub\\more.bas\"\r\n");
    Write("src/DEFS.BAS", "PRINT 1\r\n");
    Write("sub/More.bas", "PRINT 2\r\n");
    const RunResult r = Run("src\\\\main.bas");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir_ / "src/MAIN.dat"));
}

TEST_F(VelcoProgram, ReportsAMissingFileAndLeavesNoDat) {
    const RunResult r = Run("nix.bas");
    EXPECT_EQ(r.output, kBanner + "Datei 'NIX.BAS' nicht gefunden.\n");
    EXPECT_EQ(r.status, 255);
}

TEST_F(VelcoProgram, ConvertsCodePageTextForTheLocale) {
    Write("P.BAS", "DEFINE A BYTE\r\nA = 1 << 2\r\n");
    const std::string message = "Zeile 2: ung\xC3\xBCltiger Vergleichsoperator '<<' bei Zuweisung\n1 Fehler gefunden\n";
    EXPECT_EQ(Run("p.bas", "C.UTF-8").output, kBanner + message);
    const std::string raw = "Zeile 2: ung\x81ltiger Vergleichsoperator '<<' bei Zuweisung\n1 Fehler gefunden\n";
    EXPECT_EQ(Run("p.bas", "C").output, kBanner + raw);
}

TEST_F(VelcoProgram, SurvivesHostileSources) {
    struct Source {
        const char* name;
        std::string content;
    };
    std::string garbage;
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += static_cast<char>((seed >> 16) & 0xFF);
    }
    const Source sources[] = {
        {"garbage", garbage},
        {"long line", "PRINT \"" + std::string(100000, 'x') + "\"\r\nPRINT 1\r\n"},
        {"unclosed string", "PRINT \"offen\r\nPRINT 2\r\n"},
        {"ctrl-z",
         "PRINT 1\r\n\x1A"
         "BAUD X\r\n"},
        {"nul bytes",
         std::string("DEFINE A\0B BYTE\r\nPRINT 1\0\r\n", sizeof("DEFINE A\0B BYTE\r\nPRINT 1\0\r\n") - 1)},
        {"huge number", "PRINT 123456789012345678901234567890\r\n"},
    };
    for (const Source& s : sources) {
        Write("H.BAS", s.content);
        const RunResult r = Run("h.bas");
        EXPECT_TRUE(r.status == 0 || r.status == 255) << s.name;
        EXPECT_EQ(r.output.substr(0, kBanner.size()), kBanner) << s.name;
        if (r.status == 255) {
            EXPECT_FALSE(fs::exists(dir_ / "H.dat")) << s.name;
        }
        fs::remove(dir_ / "H.dat");
    }
    Write("H.BAS",
          "PRINT 1\r\n\x1A"
          "BAUD X\r\n");
    EXPECT_EQ(Run("h.bas").status, 0);  // nothing after Ctrl-Z is read
}

TEST_F(VelcoProgram, TheReducedBuildWritesTheSameFile) {
    Write("P.BAS", "DEFINE X WORD\r\nX = 300\r\nPRINT X\r\n");
    ASSERT_EQ(Run("p.bas").status, 0);
    const std::string full = Read("P.dat");
    const RunResult r = Run("p.bas", "C.UTF-8", VELCO084_EXECUTABLE);
    EXPECT_EQ(r.output,
              "\nVeltrix/BASIC-Compiler Version 0.84 - 65536 BASIC-Bytes frei\n"
              "10 BASIC-Bytes, 0 SYS-Bytes und 2 RAM-Bytes belegt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("P.dat"), full);
}

}  // namespace
