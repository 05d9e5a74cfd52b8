// korv --trace, run in-process: a line per instruction, the state line last
// on standard output, why a run ended early on standard error, and the exit
// codes; the options around it.
#include <gtest/gtest.h>

#include <sstream>

#include "korv_program.h"
#include "temp_directory.h"
#include "test_support.h"

namespace korv {
namespace {

using testing::TempDirectory;

class KorvTrace : public ::testing::Test {
protected:
    KorvTrace() { program_.Write("KORV.MNE", testing::ShippedMnemonicFile()); }

    int Run(const std::vector<std::string>& words) {
        console_.str("");
        errors_.str("");
        out_.str("");
        ProgramEnvironment environment{
            console_,
            program_.Path(),
            false,
            []() -> Result<std::unique_ptr<Terminal>> { return Refusal{"kein Terminal"}; },
            [] { return std::unique_ptr<std::ostream>(); },
            [] { return DateTime{2024, 3, 7, 9, 5, 2}; },
            &errors_,
            &out_,
        };
        return RunKorv(words, environment);
    }

    // The bytes as a raw file.
    std::string Binary(const std::string& bytes) { return data_.Write("prog.bin", bytes).string(); }
    std::string LastLine() const {
        std::string text = out_.str();
        if (!text.empty()) text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }

    TempDirectory program_;
    TempDirectory data_;
    std::ostringstream console_;
    std::ostringstream errors_;
    std::ostringstream out_;
};

// ldx #$80, lda #$0c and six NOPs from $e000.
const std::string kTenBytes = "\xAE\x80\xA6\x0C\x9D\x9D\x9D\x9D\x9D\x9D";

TEST_F(KorvTrace, WritesALinePerInstructionAndTheFinalStateLast) {
    EXPECT_EQ(Run({"--trace", "8", Binary(kTenBytes), "$e000", "$e000"}), 0);
    EXPECT_EQ(out_.str(),
              "e000 : ae80     ldx #$80                PC=E002 A=00 H:X=0080 SP=00FF CCR=6C --IN-- Takte=2\n"
              "e002 : a60c     lda #$0c                PC=E004 A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=4\n"
              "e004 : 9d       nop                     PC=E005 A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=5\n"
              "e005 : 9d       nop                     PC=E006 A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=6\n"
              "e006 : 9d       nop                     PC=E007 A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=7\n"
              "e007 : 9d       nop                     PC=E008 A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=8\n"
              "e008 : 9d       nop                     PC=E009 A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=9\n"
              "e009 : 9d       nop                     PC=E00A A=0C H:X=0080 SP=00FF CCR=68 --I--- Takte=10\n"
              "PC=E00A A=0C H:X=0080 SP=00FF CCR=68\n");
    EXPECT_EQ(errors_.str(), "");
    EXPECT_EQ(console_.str(), "");
}

TEST_F(KorvTrace, QuietWritesTheStateLineAloneAndStillSaysWhyItStopped) {
    EXPECT_EQ(Run({"--trace", "100", "--quiet", Binary(kTenBytes + "\x8F"), "$e000", "$e000"}), 0);
    EXPECT_EQ(out_.str(), "PC=E00B A=0C H:X=0080 SP=00FF CCR=60\n");
    EXPECT_EQ(errors_.str(), "WAIT bei $E00A: der Prozessor wartet auf einen Interrupt\n");
}

struct EndCase {
    const char* name;
    std::string bytes;  // loaded at $e000, run from there
    std::vector<std::string> options;
    int exitCode;
    std::string reason;    // standard error
    std::string lastLine;  // standard output
};

class KorvTraceEnds : public KorvTrace, public ::testing::WithParamInterface<EndCase> {};

TEST_P(KorvTraceEnds, SaysWhyOnStandardErrorAndEndsWithTheStateLine) {
    const EndCase& c = GetParam();
    std::vector<std::string> words = {"--trace", "100"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    words.insert(words.end(), {Binary(c.bytes), "$e000", "$e000"});
    EXPECT_EQ(Run(words), c.exitCode);
    EXPECT_EQ(errors_.str(), c.reason.empty() ? "" : c.reason + "\n");
    EXPECT_EQ(LastLine(), c.lastLine);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KorvTraceEnds,
    ::testing::Values(EndCase{"Wait",
                              "\x9D\x8F",
                              {},
                              0,
                              "WAIT bei $E001: der Prozessor wartet auf einen Interrupt",
                              "PC=E002 A=00 H:X=0000 SP=00FF CCR=60"},
                      EndCase{"Stop",
                              "\xA6\x80\x8E",
                              {},
                              0,
                              "STOP bei $E002: der Prozessor haelt an",
                              "PC=E003 A=80 H:X=0000 SP=00FF CCR=64"},
                      EndCase{"Breakpoint",
                              "\x9D\x9D\x9D\x8F",
                              {"--break", "$e002"},
                              0,
                              "Haltepunkt bei $E002",
                              "PC=E002 A=00 H:X=0000 SP=00FF CCR=68"},
                      EndCase{"OffTheLoadedBytes",
                              "\x9D",
                              {},
                              255,
                              "Abbruch: an der Adresse $E001 ist nichts geladen",
                              "PC=E001 A=00 H:X=0000 SP=00FF CCR=68"},
                      EndCase{"UndefinedOpcode",
                              std::string("\x9D\x32", 2),
                              {},
                              255,
                              "Abbruch: $32 an der Adresse $E001 ist kein Befehl des 68HC08",
                              "PC=E001 A=00 H:X=0000 SP=00FF CCR=68"},
                      EndCase{"UndefinedAfterThePrefix",
                              std::string("\x9E\x00", 2),
                              {},
                              255,
                              "Abbruch: $9E $00 an der Adresse $E000 ist kein Befehl des 68HC08",
                              "PC=E000 A=00 H:X=0000 SP=00FF CCR=68"},
                      // bra to itself: the count ends it.
                      EndCase{"CountReached", "\x20\xFE", {}, 0, "", "PC=E000 A=00 H:X=0000 SP=00FF CCR=68"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// S1 05 E000 4C 8F (inca, wait) -> 3F; S1 05 FFFE E0 00 -> 1D; S9 03 0000 -> FC.
constexpr const char* kResetProgram = "S105E0004C8F3F\nS105FFFEE0001D\nS9030000FC\n";

TEST_F(KorvTrace, ResetStartsAtTheResetVectorAndARecordFileAtItsLowestByte) {
    const std::string file = data_.Write("prog.s19", kResetProgram).string();
    EXPECT_EQ(Run({"--trace", "5", "--reset", file}), 0);
    EXPECT_EQ(LastLine(), "PC=E002 A=01 H:X=0000 SP=00FF CCR=60");
    // Without --reset, the lowest loaded byte: the start record names $0000,
    // where nothing is loaded, so it is not taken.
    EXPECT_EQ(Run({"--trace", "5", file}), 0);
    EXPECT_EQ(LastLine(), "PC=E002 A=01 H:X=0000 SP=00FF CCR=60");
}

TEST_F(KorvTrace, RefusesAMissingOrBadCountAndAMissingBreakAddress) {
    const std::string file = Binary("\x9D");
    EXPECT_EQ(Run({"--trace"}), 255);
    EXPECT_EQ(errors_.str(), "\nOption --trace braucht eine Anzahl \n");
    EXPECT_EQ(Run({"--trace", "zehn", file}), 255);
    EXPECT_EQ(errors_.str(), "\nungueltige Anzahl 'zehn' \n");
    EXPECT_EQ(Run({"--trace", "1", "--break"}), 255);
    EXPECT_EQ(errors_.str(), "\nOption --break braucht eine Adresse \n");
    EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace korv
