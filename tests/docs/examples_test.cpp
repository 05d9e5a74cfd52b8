// The example programs in examples/ compile as shipped, from a copy of the
// folder (INCLUDE files in a subfolder included), and give the byte code that
// the language reference says for their statements. The expected bytes are
// worked out by hand from the statements' encodings, with the addresses
// counted from 4; the SYS bytes of SYSCODE.BAS are read from its S-record file
// by this test's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "program_run.h"

namespace veltrix::docs {
namespace {

namespace fs = std::filesystem;

struct ExampleCase {
    std::string file;
    bool reducedBuildToo;                  // uses nothing the reduced build lacks
    std::string report;                    // the closing report line
    std::vector<int> wholeProgram;         // all BASIC bytes, when worked out in full
    std::vector<std::vector<int>> pieces;  // byte runs that must appear in this order
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.file; }

std::vector<int> H(const std::string& text) { return ParseHexBytes(text); }

const std::vector<ExampleCase>& Cases() {
    static const std::vector<ExampleCase> cases = {
        {"LAUFLICHT.BAS",
         true,
         "76 BASIC-Bytes, 0 SYS-Bytes und 2 RAM-Bytes belegt",
         // MUSTER = 1; FOR I = 1 (header moved to NEXT); body; NEXT with limit 7,
         // exit $29, step 1, back to $0A; the same leftwards with SHR; GOTO START ($04).
         H("27 19 00  27 19 01"
           "  16 00 0E 00  55 0A 02  0A 08 01 40 04 00 11  16 00 27 2E 19 00"
           "  55 07 4A 01 00 29 27 4C 01 00 0A"
           "  27 19 01"
           "  16 00 0E 00  55 0A 02  0A 08 01 40 04 00 33  16 00 27 2F 19 00"
           "  55 07 4A 01 00 4B 27 4C 01 00 2C"
           "  03 00 04  FF FF"),
         {}},
        {"INLINE.BAS",
         false,
         "48 BASIC-Bytes, 0 SYS-Bytes und 2 RAM-Bytes belegt",
         // WERT = 5; SYS to $8000 + $22; PRINT; RUNDEN = 200; SYS to $8000 + $2C; END;
         // then the machine code: LDA $80, LSLA, BCC +2, LDA #255, STA $80, RTS,
         // LDX $81, NOP, DBNZX -3, RTS; the closing END byte and its pad.
         H("55 05 19 00  08 80 22"
           "  1F 44 6F 70 70 65 6C 74 3A 20 00 16 00 1E 26"
           "  55 C8 19 01  08 80 2C  FF"
           "  B6 80 48 24 02 A6 FF B7 80 81"
           "  BE 81 9D 5B FD 81  FF FF"),
         {}},
        {"SYSCODE.BAS",
         true,
         "30 BASIC-Bytes, 7 SYS-Bytes und 0 RAM-Bytes belegt",
         // SUMMAND1 = 20; SUMMAND2 = 22; SYS $0101; PRINT "20 + 22 = "; SUMME; END.
         H("55 14 19 00  55 16 19 01  08 01 01"
           "  1F 32 30 20 2B 20 32 32 20 3D 20 00 16 02 1E 26  FF  FF FF"),
         {}},
        {"SERIELL.BAS",
         true,
         "108 BASIC-Bytes, 0 SYS-Bytes und 6 RAM-Bytes belegt",
         {},
         // BAUD R9600; INPUT into the WORD ANZAHL; GELESEN < ANZAHL; GET into the
         // BYTE ZEICHEN (byte 2); ADD GELESEN (word 2), 1; ZEICHEN = "q".
         {H("48 C0"), H("23 1A 00"), H("17 02 17 00 3E 04"), H("22 19 02"), H("27 45 02"), H("16 02 55 71 40 04")}},
        {"TABELLE.BAS",
         true,
         "66 BASIC-Bytes, 0 SYS-Bytes und 4 RAM-Bytes belegt",
         {},
         // STUFE = SENSOR SHR 5; LOOKTAB (address checked below); the WORD table.
         {H("10 00 55 05 2F 19 00"), H("16 00 1B"), H("FF D8 FF EC 00 00 00 0F 00 19 00 28 00 3C 00 55")}},
        {"PROZEDUR.BAS",
         false,
         "120 BASIC-Bytes, 0 SYS-Bytes und 6 RAM-Bytes belegt",
         {},
         // MITTEL(A, B): store B, drop, store A, then (A + B) / 2 and RETURN;
         // QUADRAT(WERT): store WERT, WERT * WERT, RETURN; ZEIGE's prologue;
         // the calls push their arguments and then call with 0x05.
         {H("19 01 43 19 00 16 00 16 01 33 55 02 36 06"), H("1A 01 17 01 17 01 35 06"), H("19 01 43 19 00"),
          H("55 0A 55 14 05"), H("55 03 55 04 05"), H("55 0C 05")}},
        {"STATION.BAS",
         false,
         "64 BASIC-Bytes, 0 SYS-Bytes und 4 RAM-Bytes belegt",
         {},
         // BAUD R9600; TEMPERATUR = TEMPFUEHLER; FEUCHTE = FEUCHTEFUEHLER; TOG LED.
         {H("48 C0"), H("10 00 1A 00"), H("10 01 1A 01"), H("50 00")}},
    };
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ExampleCase>& info) {
    std::string name = info.param.file.substr(0, info.param.file.find('.'));
    return name;
}

// Copies examples/ into a scratch directory and compiles FILE there.
struct ExampleRun {
    CommandResult result;
    std::optional<DatFile> dat;
};

ExampleRun CompileExample(const ScratchDirectory& dir, const std::string& program, const std::string& file) {
    fs::copy(SourceDir() / "examples", dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ExampleRun run;
    run.result = RunIn(dir.Path(), program + " " + file);
    run.dat = ReadDat(dir.Path() / (file.substr(0, file.find('.')) + ".dat"));
    return run;
}

bool ContainsInOrder(const std::vector<int>& bytes, const std::vector<std::vector<int>>& pieces) {
    auto from = bytes.begin();
    for (const auto& piece : pieces) {
        from = std::search(from, bytes.end(), piece.begin(), piece.end());
        if (from == bytes.end()) return false;
        from += static_cast<std::ptrdiff_t>(piece.size());
    }
    return true;
}

class Example : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(Example, CompilesToTheWorkedOutBytes) {
    const ExampleCase& c = GetParam();
    ScratchDirectory dir;
    const ExampleRun run = CompileExample(dir, "velco", c.file);
    EXPECT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    EXPECT_EQ(WithoutBanner(run.result.out), c.report + "\n");
    EXPECT_EQ(run.result.err, "");
    ASSERT_TRUE(run.dat.has_value());
    if (!c.wholeProgram.empty()) {
        EXPECT_EQ(HexBytes(run.dat->basic), HexBytes(c.wholeProgram));
    }
    EXPECT_TRUE(ContainsInOrder(run.dat->basic, c.pieces)) << HexBytes(run.dat->basic);
}

TEST_P(Example, ReducedBuildGivesTheSameFileOrRefusesWhatItLacks) {
    const ExampleCase& c = GetParam();
    ScratchDirectory full, reduced;
    const ExampleRun fullRun = CompileExample(full, "velco", c.file);
    const ExampleRun reducedRun = CompileExample(reduced, "velco084", c.file);
    const std::string datName = c.file.substr(0, c.file.find('.')) + ".dat";
    if (c.reducedBuildToo) {
        EXPECT_EQ(reducedRun.result.status, 0) << reducedRun.result.out;
        EXPECT_EQ(ReadFile(reduced.Path() / datName), ReadFile(full.Path() / datName));
    } else {
        EXPECT_EQ(reducedRun.result.status, 255);
        EXPECT_NE(reducedRun.result.out.find("ist in dieser Version nicht verfuegbar"), std::string::npos)
            << reducedRun.result.out;
        EXPECT_FALSE(reducedRun.dat.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Example, ::testing::ValuesIn(Cases()), CaseName);

TEST(ExampleTable, LooktabReadsTheTableAtItsAddress) {
    ScratchDirectory dir;
    const ExampleRun run = CompileExample(dir, "velco", "TABELLE.BAS");
    ASSERT_TRUE(run.dat.has_value());
    const std::vector<int>& bytes = run.dat->basic;
    const std::vector<int> table = H("FF D8 FF EC");
    const auto at = std::search(bytes.begin(), bytes.end(), table.begin(), table.end());
    ASSERT_NE(at, bytes.end());
    const int address = 4 + static_cast<int>(at - bytes.begin());  // byte code starts at address 4
    const std::vector<int> looktab = {0x1B, address >> 8, address & 0xFF};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), looktab.begin(), looktab.end()), bytes.end())
        << "table at " << address << "\n"
        << HexBytes(bytes);
}

// The INCLUDE files in the subfolder are found when the program is compiled
// from the folder above, as a user does who keeps several projects.
TEST(ExampleInclude, CompilesFromTheFolderAbove) {
    ScratchDirectory dir;
    fs::copy(SourceDir() / "examples", dir.Path() / "examples", fs::copy_options::recursive);
    const CommandResult run = RunIn(dir.Path(), "velco examples/STATION.BAS");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(WithoutBanner(run.out), "64 BASIC-Bytes, 0 SYS-Bytes und 4 RAM-Bytes belegt\n");
    ScratchDirectory inside;
    const ExampleRun fromInside = CompileExample(inside, "velco", "STATION.BAS");
    ASSERT_TRUE(fromInside.dat.has_value());
    EXPECT_EQ(ReadFile(dir.Path() / "examples" / "STATION.dat"), ReadFile(inside.Path() / "STATION.dat"));
}

// The data bytes of the S1 records of a Motorola S-record text.
std::vector<int> S1DataBytes(const std::string& text) {
    std::vector<int> bytes;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("S1")) continue;
        const int count = std::stoi(line.substr(2, 2), nullptr, 16);
        for (int i = 0; i < count - 3; ++i) bytes.push_back(std::stoi(line.substr(8 + 2 * i, 2), nullptr, 16));
    }
    return bytes;
}

TEST(ExampleSyscode, SysAreaHoldsTheDataOfTheSRecordFile) {
    ScratchDirectory dir;
    const ExampleRun run = CompileExample(dir, "velco", "SYSCODE.BAS");
    ASSERT_TRUE(run.dat.has_value());
    const std::vector<int> expected = S1DataBytes(ReadFile(SourceDir() / "examples" / "SUMME.S19"));
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(HexBytes(run.dat->sys), HexBytes(expected));
}

}  // namespace
}  // namespace veltrix::docs
