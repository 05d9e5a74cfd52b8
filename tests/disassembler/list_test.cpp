// korv --list, the options around it, and record files as the whole
// program loads them (viewer and listing), run in-process; real S-record
// and Intel HEX files come from sdas6808 and sdld6808.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "korv_program.h"
#include "project_version.h"
#include "scripted_terminal.h"
#include "temp_directory.h"
#include "test_support.h"

namespace korv {
namespace {

using testing::ScriptedTerminal;
using testing::TempDirectory;

std::deque<Key> Typed(std::string_view text) {
    std::deque<Key> keys;
    for (char c : text)
        keys.push_back(c == '\n' ? NamedKey(KeyName::Return) : CharacterKey(static_cast<std::uint8_t>(c)));
    return keys;
}

// Checksums worked out by hand as in record_file_test.cpp.
// S1 05 E000 9D81 (nop, rts) -> FC; S1 04 FFFE E0 -> 1E; S1 04 FFFF 00 -> FD;
// S9 03 E000 -> 1C.
constexpr const char* kTwoRegions = "S105E0009D81FC\nS104FFFEE01E\nS104FFFF00FD\nS903E0001C\n";

class KorvList : public ::testing::Test {
protected:
    KorvList() { program_.Write("KORV.MNE", testing::ShippedMnemonicFile()); }

    int Run(const std::vector<std::string>& words, std::deque<Key> keys = {}) {
        console_.str("");
        errors_.str("");
        listing_.str("");
        events_.clear();
        korvOut_.clear();
        ProgramEnvironment environment{
            console_,
            program_.Path(),
            false,
            [&]() -> Result<std::unique_ptr<Terminal>> {
                return std::unique_ptr<Terminal>(std::make_unique<ScriptedTerminal>(keys, events_));
            },
            [this] { return std::unique_ptr<std::ostream>(std::make_unique<Capture>(korvOut_)); },
            [] { return DateTime{2024, 3, 7, 9, 5, 2}; },
            &errors_,
            &listing_,
        };
        return RunKorv(words, environment);
    }

    std::string File(const std::string& name, const std::string& content) {
        return data_.Write(name, content).string();
    }

    struct Capture : std::ostringstream {
        explicit Capture(std::string& target) : target_(target) {}
        ~Capture() override { target_ = str(); }
        std::string& target_;
    };

    TempDirectory program_;
    TempDirectory data_;
    std::ostringstream console_;
    std::ostringstream errors_;
    std::ostringstream listing_;
    std::vector<std::string> events_;
    std::string korvOut_;
};

TEST_F(KorvList, RawFileFromItsOriginToItsLastByte) {
    const std::string bin = File("p.bin", std::string("\xA6\x10\x81\x9E\xE6\x02", 6));
    EXPECT_EQ(Run({"--list", bin, "$e000"}), 0);
    EXPECT_EQ(listing_.str(),
              "e000 : a610     lda #$10\n"
              "e002 : 81       rts\n"
              "\n"
              "e003 : 9ee602   lda $02,sp\n");
    EXPECT_EQ(console_.str(), "");
    EXPECT_EQ(errors_.str(), "");
    EXPECT_TRUE(events_.empty());  // no terminal

    // Without ORG-ADRESSE at $fd01; START and END as given.
    EXPECT_EQ(Run({"--list", bin}), 0);
    EXPECT_TRUE(listing_.str().starts_with("fd01 : a610     lda #$10\n")) << listing_.str();
    EXPECT_EQ(Run({"--list", bin, "$e000", "$e002", "$e003"}), 0);
    EXPECT_EQ(listing_.str(), "e002 : 81       rts\n\n");
    // An end at or below the start still gives one instruction.
    EXPECT_EQ(Run({"--list", bin, "$e000", "$e003", "0"}), 0);
    EXPECT_EQ(listing_.str(), "e003 : 9ee602   lda $02,sp\n");
}

TEST_F(KorvList, TheLastByteAtFfffEndsTheListing) {
    // nop at fffe, a three-byte brset whose first byte is at ffff: it is the
    // instruction that holds the last byte, and the listing stops there.
    const std::string bin = File("top.bin", std::string("\x9D\x00", 2));
    EXPECT_EQ(Run({"--list", bin, "65534"}), 0);
    EXPECT_EQ(listing_.str(), "fffe : 9d       nop\nffff : 000000   brset 0,$00,$0002\n");
    // Given START without END: up to the last loaded byte as well.
    EXPECT_EQ(Run({"--list", bin, "65534", "65535"}), 0);
    EXPECT_EQ(listing_.str(), "ffff : 000000   brset 0,$00,$0002\n");
}

TEST_F(KorvList, RecordFileRegionByRegion) {
    const std::string s19 = File("p.s19", kTwoRegions);
    EXPECT_EQ(Run({"--list", s19}), 0);
    // One empty line between the regions, also after the rts's own.
    EXPECT_EQ(listing_.str(),
              "e000 : 9d       nop\n"
              "e001 : 81       rts\n"
              "\n"
              "fffe : e000     sub $00,x\n");
    // With START: only loaded bytes from there, region by region, not the
    // zeros between them.
    EXPECT_EQ(Run({"--list", s19, "$e000", "$e001"}), 0);
    EXPECT_EQ(listing_.str(), "e001 : 81       rts\n\nfffe : e000     sub $00,x\n");
    EXPECT_EQ(Run({"--list", s19, "--start", "$e002"}), 0);  // in a gap: the next region
    EXPECT_EQ(listing_.str(), "fffe : e000     sub $00,x\n");
    EXPECT_EQ(Run({"--list", s19, "$e000", "$e000", "$fff0"}), 0);  // END in the gap
    EXPECT_EQ(listing_.str(), "e000 : 9d       nop\ne001 : 81       rts\n\n");
    EXPECT_EQ(Run({"--list", s19, "$e000", "$ffff"}), 0);  // in the middle of an instruction
    EXPECT_EQ(listing_.str(), "ffff : 000000   brset 0,$00,$0002\n");
    // ORG moves the file.
    EXPECT_EQ(Run({"--list", s19, "$1000"}), 0);
    EXPECT_TRUE(listing_.str().starts_with("1000 : 9d       nop\n1001 : 81       rts\n\n2ffe : e000"))
        << listing_.str();
}

TEST_F(KorvList, FormatOptionInBothSpellings) {
    const std::string s19 = File("p.s19", kTwoRegions);
    EXPECT_EQ(Run({"--list", "--format=bin", s19, "0", "0", "2"}), 0);
    // The letters "S105" as bytes: comx, then cbeq $30 with displacement
    // 0x35 from 0004.
    EXPECT_EQ(listing_.str(), "0000 : 53       comx\n0001 : 313035   cbeq $30,$0039\n");
    EXPECT_EQ(Run({"--format", "srec", "--list", s19}), 0);
    EXPECT_TRUE(listing_.str().starts_with("e000 : 9d       nop\n"));
    EXPECT_EQ(Run({"--list", "--format=ihex", s19}), 255);
    std::string failure = errors_.str();
    std::erase(failure, '\n');
    EXPECT_EQ(failure, "Fehler in der Datei " + s19 + ", Zeile 1: kein gueltiger Datensatz ");
    EXPECT_EQ(listing_.str(), "");
}

TEST_F(KorvList, ErrorsGoToStandardErrorWithExit255) {
    EXPECT_EQ(Run({"--list", (data_.Path() / "nix.bin").string()}), 255);
    EXPECT_EQ(errors_.str(), "\nIch konnte die Datei " + (data_.Path() / "nix.bin").string() + " nicht finden! \n");
    EXPECT_EQ(console_.str(), "");
    EXPECT_EQ(listing_.str(), "");

    const std::string bin = File("p.bin", "\x9D");
    EXPECT_EQ(Run({"--list", bin, "e000"}), 255);
    EXPECT_TRUE(errors_.str().starts_with("\nungueltige Adresse 'e000' - ohne $ oder 0x")) << errors_.str();
    EXPECT_EQ(Run({"--list", "--format=elf", bin}), 255);
    EXPECT_EQ(errors_.str(), "\nunbekanntes Dateiformat 'elf' - bekannt sind bin, srec, ihex und dat \n");
    EXPECT_EQ(Run({"--list"}), 255);
    EXPECT_EQ(errors_.str(), "\nBINAERDATEI fehlt - korv --help zeigt den Aufruf \n");

    std::filesystem::remove(program_.Path() / "KORV.MNE");
    EXPECT_EQ(Run({"--list", bin}), 255);
    EXPECT_TRUE(errors_.str().starts_with("\nIch konnte die Datei ")) << errors_.str();
    EXPECT_EQ(console_.str(), "");
}

TEST_F(KorvList, UnknownOptionsHelpAndVersion) {
    EXPECT_EQ(Run({"--lst", "p.bin"}), 255);
    EXPECT_EQ(console_.str(), "\nunbekannte Option --lst - korv --help zeigt die Optionen \n");
    // With --list anywhere before the file, the refusal goes to standard error.
    EXPECT_EQ(Run({"--list", "--lst", "p.bin"}), 255);
    EXPECT_EQ(errors_.str(), "\nunbekannte Option --lst - korv --help zeigt die Optionen \n");
    EXPECT_EQ(console_.str(), "");

    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(console_.str(),
              "korv 1.2 (Disassembler fuer MC6808)\n" + std::string(veltrix::kPackageVersionLine) + "\n");

    EXPECT_EQ(Run({"-h"}), 0);
    const std::string usage = console_.str();
    EXPECT_TRUE(usage.ends_with("in dem auch KORV.EXE steht, ben\x94tigt.\n\n"));
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_TRUE(console_.str().starts_with(usage));
    for (const char* option : {"--list", "--format=FORMAT", "--symbols", "--help", "--version", "srec", "ihex"})
        EXPECT_NE(console_.str().find(option, usage.size()), std::string::npos) << option;

    // "--" ends the options: a file may begin with "--".
    EXPECT_EQ(Run({"--list", "--", File("--p.bin", "\x81")}), 0);
    EXPECT_EQ(listing_.str(), "fd01 : 81       rts\n\n");
}

TEST_F(KorvList, AnalysedFromTheVectorsWithEntriesAndAnInfoFile) {
    const std::string s19 = File("p.s19", kTwoRegions);
    EXPECT_EQ(Run({"--list", "--analyse", s19}), 0) << errors_.str();
    EXPECT_EQ(listing_.str(),
              "reset:\n"
              "e000 : 9d       nop                     ; Sprung von fffe\n"
              "e001 : 81       rts\n"
              "\n"
              "fffe : e000     dw reset\n");
    // --analyze is the same; START and END as for --list, START an entry
    // point as well.
    EXPECT_EQ(Run({"--list", s19, "--analyze", "$e000", "$e001"}), 0);
    EXPECT_EQ(listing_.str(), "L_E001:\ne001 : 81       rts\n\nfffe : e000     dw reset\n");

    // A raw file: lda #$10 / bra to itself at e000; at e004 code only an
    // --entry or the info file knows. Where nothing says where code is (no
    // vector, the start $fd01 not loaded) it begins at the first byte.
    const std::string bin = File("p.bin", std::string("\xA6\x10\x20\xFE\x4C\x81", 6));
    EXPECT_EQ(Run({"--list", "--analyse", bin, "$e000"}), 0);
    EXPECT_EQ(listing_.str(),
              "e000 : a610     lda #$10\nL_E002:\ne002 : 20fe     bra L_E002              ; Sprung von e002\n\n"
              "e004 : 4c81     db $4c,$81\n");
    EXPECT_EQ(Run({"--list", "--analyse", "--entry", "0xe000", bin, "$e000"}), 0);
    EXPECT_TRUE(listing_.str().starts_with("L_E000:\ne000 : a610     lda #$10\nL_E002:\ne002 : 20fe     bra L_E002"))
        << listing_.str();
    const std::string info = File("p.info", "entry e000\ncode e004-e005\nlabel e004 plus\ncomment e000 Start\n");
    EXPECT_EQ(Run({"--list", "--analyse", "--info", info, bin, "$e000"}), 0) << errors_.str();
    EXPECT_EQ(listing_.str(),
              "L_E000:\n"
              "e000 : a610     lda #$10                ; Start\n"
              "L_E002:\n"
              "e002 : 20fe     bra L_E002              ; Sprung von e002\n"
              "\n"
              "plus:\n"
              "e004 : 4c       inca\n"
              "e005 : 81       rts\n"
              "\n");
    // A bad info file ends korv before anything is listed.
    EXPECT_EQ(Run({"--list", "--analyse", "--info", File("bad.info", "code\n"), bin}), 255);
    EXPECT_EQ(listing_.str(), "");
    std::string failure = errors_.str();
    std::erase(failure, '\n');
    EXPECT_NE(failure.find("Zeile 1: die Adresse fehlt"), std::string::npos) << failure;
}

TEST_F(KorvList, AssemblerSourceOnStandardOutput) {
    const std::string s19 = File("p.s19", kTwoRegions);
    EXPECT_EQ(Run({"--asm", s19}), 0) << errors_.str();  // --asm lists without --list too
    EXPECT_EQ(listing_.str(),
              "; " + s19 +
                  " - von korv --list --asm fuer sdas6808\n"
                  "\t.area\tCODE (ABS)\n"
                  "\n"
                  "\t.org\t0xe000\n"
                  "reset:                                  ; Sprung von fffe\n"
                  "\tnop\n"
                  "\trts\n"
                  "\n"
                  "\t.area\tCODE1 (ABS)\n"
                  "\t.org\t0xfffe\n"
                  "\t.dw\treset\n");
    EXPECT_EQ(errors_.str(), "");
    EXPECT_TRUE(events_.empty());
}

// velco's .dat: the SYS bytes where the SYS statement calls them.
TEST_F(KorvList, DatFileShowsTheSysCodeAtItsAddress) {
    const std::string dat = File("prog.dat", "CCTRL-BASIC\r\n2\r\n255 255 \r\n7\r\n182 128 187 129 183 130 129 ");
    EXPECT_EQ(Run({"--list", dat, "0x0101"}), 0) << errors_.str();
    EXPECT_EQ(listing_.str(),
              "0101 : b680     lda $80\n0103 : bb81     add $81\n0105 : b782     sta $82\n0107 : 81       rts\n\n");
    EXPECT_EQ(Run({"--list", "--format=dat", dat, "--uprogbase", "0x8000"}), 0) << errors_.str();
    EXPECT_TRUE(listing_.str().starts_with("8004 : ff       stx ,x\n8005 : ff       stx ,x\n\nfd01 : b680"))
        << listing_.str();
}

// The listing is the lines the output command writes into KORV.OUT from
// its third line on, with LF in place of CR LF, where both list loaded bytes.
TEST_F(KorvList, SameLinesAsTheOutputCommandWrites) {
    std::string bytes;
    for (int i = 0; i < 0x400; ++i) bytes += static_cast<char>(i * 37 % 251);
    const std::string bin = File("p.bin", bytes);
    EXPECT_EQ(Run({bin, "$e000"}, Typed("u e010\noutput e3f0\n")), 0);
    ASSERT_FALSE(korvOut_.empty());
    EXPECT_TRUE(korvOut_.starts_with("KORV.EXE - " + bin + " - ORG=$e000 - ")) << korvOut_.substr(0, 100);
    std::string lines = korvOut_.substr(korvOut_.find("\r\n\r\n") + 4);
    std::string expected;
    for (char c : lines)
        if (c != '\r') expected += c;
    EXPECT_EQ(Run({"--list", bin, "$e000", "$e010", "$e3f0"}), 0);
    EXPECT_EQ(listing_.str(), expected);
    EXPECT_GT(std::count(expected.begin(), expected.end(), '\n'), 100);
}

TEST_F(KorvList, TheViewerStartsAtTheStartRecordAndNamesTheRegions) {
    const std::string s19 = File("p.s19", kTwoRegions);
    EXPECT_EQ(Run({s19}), 0);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_[0], "e000 : 9d       nop     |Speicher von $E000 bis $FFFF geladen (2 ");

    // --analyse without --list: the viewer opens in its analysed view.
    EXPECT_EQ(Run({s19, "--analyse"}), 0);
    ASSERT_FALSE(events_.empty());
    EXPECT_TRUE(events_[0].starts_with("reset:     ")) << events_[0];

    // A start record that names no loaded byte: the lowest address.
    // S9 03 0000 -> FC.
    EXPECT_EQ(Run({File("q.s19", "S105E0009D81FC\nS9030000FC\n")}), 0);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_[0], "e000 : 9d       nop     |Speicher von $E000 bis $E001 geladen - F");

    // A bad file ends korv before the screen is set up.
    EXPECT_EQ(Run({File("bad.s19", "S105E0009D81FC\nS105E0009D81FD\n")}), 255);
    EXPECT_TRUE(events_.empty());
    std::string failure = console_.str();
    std::erase(failure, '\n');
    EXPECT_EQ(failure, "Fehler in der Datei " + (data_.Path() / "bad.s19").string() + ", Zeile 2: falsche Pruefsumme ");
}

// A small program assembled and linked by sdas6808 and sdld6808, with SP
// offsets, written as S-records and as Intel HEX: both list exactly as the
// same bytes loaded raw at their address.
TEST_F(KorvList, LinkerOutputListsAsTheRawProgramAtItsAddress) {
    const std::string dir = data_.Path().string();
    data_.Write("prog.s",
                "        .area CODE (ABS)\n"
                "        .org 0xE000\n"
                "start:  lda #0x10\n"
                "        sta 0x80\n"
                "        lda 2,s\n"
                "        sta 0x1234,s\n"
                "loop:   dbnz 1,s,loop\n"
                "        cbeq 3,s,start\n"
                "        bra start\n"
                "        rts\n"
                "        .org 0xFFFE\n"
                "        .dw start\n");
    const std::string command = "cd " + dir + " && sdas6808 -o prog.s && sdld6808 -s prog.rel && sdld6808 -i prog.rel";
    ASSERT_EQ(std::system((command + " >tools.log 2>&1").c_str()), 0) << "sdas6808/sdld6808 (package sdcc) fehlen?";

    // The raw bytes, from what the assembler's listing would give, written
    // out by hand: lda #$10 / sta $0080 (extended) / lda 2,sp / sta $1234,sp
    // / dbnz 1,sp,loop / cbeq 3,sp,start / bra start / rts, and the vector.
    const std::string code(
        "\xA6\x10\xC7\x00\x80\x9E\xE6\x02\x9E\xD7\x12\x34\x9E\x6B\x01\xFC\x9E\x61\x03\xEC\x20\xEA\x81", 23);
    EXPECT_EQ(Run({"--list", File("code.bin", code), "$e000"}), 0);
    const std::string rawCode = listing_.str();
    EXPECT_EQ(Run({"--list", File("vector.bin", std::string("\xE0\x00", 2)), "$fffe"}), 0);
    // The code ends with rts and its empty line, which also parts the regions.
    const std::string expected = rawCode + listing_.str();
    EXPECT_TRUE(rawCode.find("e008 : 9ed71234 sta $1234,sp\n") != std::string::npos) << rawCode;

    for (const char* file : {"prog.s19", "prog.ihx"}) {
        EXPECT_EQ(Run({"--list", dir + "/" + file}), 0) << file << errors_.str();
        EXPECT_EQ(listing_.str(), expected) << file;
    }
}

}  // namespace
}  // namespace korv
