// TABLE and SYSCODE in file form: text files of constants and S-record files.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asm_line_helpers.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::string kCtrlZ = "\x1A";

struct FileCase {
    std::string content;
    const char* hex;
};

TEST(TableFiles, HoldConstantsBetweenSeparators) {
    const FileCase cases[] = {
        {"1,2\r\n3", "00 01 00 02 00 03"},
        {"1,2\n3\n", "00 01 00 02 00 03"},
        {"1\r2\r", "00 01 00 02"},
        {" \t1 ,, 2\t\r\n\r\n", "00 01 00 02"},
        {"&h1f $ff &HFF $Ab &b101", "00 1F 00 FF 00 FF 00 AB 00 05"},
        {"-1 65536 300", "FF FF 00 00 01 2C"},
        {"\"A\" \"AB\"", "00 41 41 42"},
        {"TRUE", "FF FF"},
        // Ctrl-Z ends the file.
        {"1 2" + kCtrlZ + "3", "00 01 00 02"},
        {"", ""},
    };
    for (const FileCase& c : cases) {
        const CompileOutcome outcome = Compile("TABLE T \"DATA.TXT\"", {{"DATA.TXT", c.content}});
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_EQ(HexText(outcome.basic), HexText(WithEnd(Hex(c.hex)))) << c.content;
    }
}

TEST(TableFiles, TakeTheWidthOfTheTable) {
    const Files files = {{"DATA.TXT", "1 2 300"}};
    EXPECT_EQ(Compile("TABLE T BYTE \"DATA.TXT\"", files).basic, WithEnd(Hex("01 02 2C")));
    EXPECT_EQ(Compile("TABLE T WORD \"DATA.TXT\"", files).basic, WithEnd(Hex("00 01 00 02 01 2C")));
    // The file's constants may be the program's named constants; the label
    // is the address of the first one.
    EXPECT_EQ(Compile("DEFINE K 7\nGOTO T\nTABLE T BYTE \"K.TXT\"", {{"K.TXT", "K K"}}).basic,
              WithEnd(Hex("03 00 07 07 07")));
}

TEST(TableFiles, NameTheFileInTheirMessages) {
    ExpectEmitted({
        {"TABLE T \"DATA.TXT\"",
         "00 01",
         {"Zeile 1: ungueltige Konstante 'X' in Datei 'DATA.TXT'"},
         {{"DATA.TXT", "1 X 2"}}},
        {"TABLE T BYTE \"data.txt\"",
         "01 02",
         {"Zeile 1: ungueltige Konstante '1.5' in Datei 'data.txt'"},
         {{"DATA.TXT", "1,2,1.5,3"}}},
        {"TABLE T \"DATA.TXT\"", "", {"Zeile 1: ungueltige Konstante '$' in Datei 'DATA.TXT'"}, {{"DATA.TXT", "$"}}},
        {"TABLE T \"DATA.TXT\"",
         "",
         {"Zeile 1: ungueltige Konstante '\"ABC\"' in Datei 'DATA.TXT'"},
         {{"DATA.TXT", "\"ABC\""}}},
        {"TABLE T \"NOPE.TXT\"", "", {"Zeile 1: Datei 'NOPE.TXT' nicht gefunden"}},
        // A number the 32-bit conversion cannot take is a read failure of the file.
        {"TABLE T \"DATA.TXT\"", "00 01", {"Zeile 1: Fehler 6 in Datei 'DATA.TXT'"}, {{"DATA.TXT", "1 99999999999 2"}}},
        // A string with more after it is a row, not a file name.
        {"TABLE T \"DATA.TXT\" 1", "44 41 54 41 2E 54 58 54 00 01", {}, {{"DATA.TXT", "5"}}},
    });
}

// An S1 record: byte count, address, data, checksum.
std::string S1(std::uint16_t address, const std::vector<std::uint8_t>& data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size() + 3),
                                       static_cast<std::uint8_t>(address >> 8),
                                       static_cast<std::uint8_t>(address & 0xFF)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    bytes.push_back(static_cast<std::uint8_t>(~sum & 0xFF));
    std::string record = "S1";
    for (std::uint8_t b : bytes) {
        record += kDigits[b >> 4];
        record += kDigits[b & 15];
    }
    return record;
}

std::vector<std::uint8_t> Counting(int from, int count) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(from + i));
    return bytes;
}

const std::string kHeader = "S00600004844521B";
const std::string kEnd = "S9030000FC";

struct S19Outcome {
    std::vector<std::uint8_t> sys;
    std::vector<std::string> messages;
};

S19Outcome LoadS19(const std::string& content, const std::string& source = "SYSCODE \"CODE.S19\"") {
    const EmittedLines result = EmitLines(source, {{"CODE.S19", content}});
    return {result.sys, result.messages};
}

TEST(S19Files, AppendTheDataOfS1RecordsInOrder) {
    const std::string records = kHeader + "\r\n" + S1(0x0100, Counting(0, 16)) + "\r\n" + S1(0x0110, Counting(16, 16)) +
        "\r\nS5030002FA\r\n" + kEnd + "\r\n";
    const S19Outcome outcome = LoadS19(records);
    EXPECT_EQ(outcome.sys, Counting(0, 32));
    EXPECT_TRUE(outcome.messages.empty());

    // The whole run: the bytes land in the .dat file's SYS part.
    const CompileOutcome run = Compile("SYSCODE \"CODE.S19\"", {{"CODE.S19", records}});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.sys, Counting(0, 32));
    EXPECT_TRUE(
        run.dat.ends_with("\r\n32\r\n0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 "
                          "28 29 30 31 \r\n"));
}

TEST(S19Files, FillTheAddressSpaceOnceButNoMore) {
    // Contiguous records from $0000: 2048 of 32 bytes fill 64 KB exactly; the
    // next one wraps round to $0000 and can never be loaded.
    std::string full;
    for (int i = 0; i < 2048; ++i) full += S1(static_cast<std::uint16_t>(i * 32), Counting(i, 32)) + "\r\n";
    const CompileOutcome fits = Compile("SYSCODE \"CODE.S19\"", {{"CODE.S19", full}});
    EXPECT_EQ(fits.status, 0) << fits.output;
    EXPECT_EQ(fits.sys.size(), 65536u);

    const std::string over = full + S1(0x0000, {0xEE}) + "\r\n" + kEnd + "\r\n";
    const CompileOutcome refused = Compile("PRINT 1\nSYSCODE \"CODE.S19\"", {{"CODE.S19", over}});
    EXPECT_EQ(refused.messages,
              (std::vector<std::string>{"Zeile 2: mehr als 65536 SYS-Bytes in Datei 'CODE.S19'", "1 Fehler gefunden"}));
    EXPECT_EQ(refused.status, 255);
    EXPECT_FALSE(refused.datWritten);
}

TEST(S19Files, ReadAlikeWithEveryLineEndAndCase) {
    const std::string a = S1(0x2000, {0xA0, 0xA1});
    const std::string b = S1(0x2002, {0xB0});
    const std::string lower = "s1052000a0a197";
    for (const std::string& content : {a + "\r\n" + b + "\r\n", a + "\n" + b + "\n", a + "\r" + b, a + "\n" + b,
                                       lower + "\n" + b + "\n\n", "\n" + a + "\r\n\r\n" + b + kCtrlZ + "XXX"}) {
        const S19Outcome outcome = LoadS19(content);
        EXPECT_EQ(HexText(outcome.sys), "A0 A1 B0") << content;
        EXPECT_TRUE(outcome.messages.empty()) << content;
    }
}

TEST(S19Files, AppendToRowsAlreadyThere) {
    const S19Outcome outcome = LoadS19(S1(0x100, {1, 2}), "SYSCODE 9 SYSEND\nSYSCODE \"CODE.S19\"");
    EXPECT_EQ(HexText(outcome.sys), "09 01 02");
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Zeile 2: mehr als ein SYSCODE-Bereich nicht erlaubt"});
}

TEST(S19Files, AddressesMustFollowOnWithoutGaps) {
    // The addresses wrap at 64 KiB.
    EXPECT_EQ(HexText(LoadS19(S1(0xFFFF, {1}) + "\n" + S1(0x0000, {2})).sys), "01 02");
    const struct {
        std::string content;
        const char* sys;
        std::string message;
    } cases[] = {
        {S1(0x0100, Counting(0, 16)) + "\r\n" + S1(0x01A0, {1}), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
         "Zeile 1: unzusammenhaengender Bereich $1a0"},
        {S1(0x0100, {7}) + "\n" + S1(0x0005, {8}), "07", "Zeile 1: unzusammenhaengender Bereich $5"},
        {S1(0x0100, {7}) + "\n" + S1(0x0100, {8}), "07", "Zeile 1: unzusammenhaengender Bereich $100"},
        {S1(0x0100, {}) + "\n" + S1(0xABCD, {8}), "", "Zeile 1: unzusammenhaengender Bereich $abcd"},
    };
    for (const auto& c : cases) {
        const S19Outcome outcome = LoadS19(c.content);
        EXPECT_EQ(HexText(outcome.sys), c.sys) << c.content;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{c.message}) << c.content;
    }
}

TEST(S19Files, ReportBadRecordsAndFilesWithoutData) {
    const struct {
        std::string content;
        std::string message;
    } cases[] = {
        {kHeader + "\r\n" + kEnd + "\r\n", "Zeile 1: keine Daten gefunden"},
        {"", "Zeile 1: keine Daten gefunden"},
        {"\r\n\r\n", "Zeile 1: keine Daten gefunden"},
        {S1(0x100, {}), "Zeile 1: keine Daten gefunden"},
        {kHeader + "\r\nX1130100\r\n", "Zeile 1: falsches S19-Format in Zeile 2 der Datei 'CODE.S19'"},
        {kHeader + "\n\nS1\n", "Zeile 1: falsches S19-Format in Zeile 3 der Datei 'CODE.S19'"},
        {"S10401001", "Zeile 1: falsches S19-Format in Zeile 1 der Datei 'CODE.S19'"},
        {" " + S1(0x100, {1}), "Zeile 1: falsches S19-Format in Zeile 1 der Datei 'CODE.S19'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadS19(c.content).messages, std::vector<std::string>{c.message}) << c.content;
    EXPECT_EQ(LoadS19("", "SYSCODE \"NOPE.S19\"").messages,
              std::vector<std::string>{"Zeile 1: Datei 'NOPE.S19' nicht gefunden"});
}

TEST(S19Files, AShortRecordReadsItsMissingCharactersAsZero) {
    // A byte count of 0xFF promises 252 data bytes on a line that has one and a half.
    const S19Outcome outcome = LoadS19("S1FF0100ABC");
    ASSERT_EQ(outcome.sys.size(), 252u);
    EXPECT_EQ(outcome.sys[0], 0xAB);
    EXPECT_EQ(outcome.sys[1], 0xC0);
    EXPECT_EQ(outcome.sys[2], 0x00);
    EXPECT_EQ(outcome.sys[251], 0x00);
    EXPECT_TRUE(outcome.messages.empty());
    // A byte count below 3 holds no data.
    EXPECT_EQ(LoadS19("S1020100FF").messages, std::vector<std::string>{"Zeile 1: keine Daten gefunden"});
}

// Deterministic noise: the same bytes on every run.
std::string NoiseBytes(std::size_t count, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

TEST(DataFileRegressions, RandomBytesAsAnS19FileAreAFormatError) {
    const S19Outcome noise = LoadS19(NoiseBytes(100000, 1));
    ASSERT_EQ(noise.messages.size(), 1u);
    EXPECT_TRUE(noise.messages[0].starts_with("Zeile 1: falsches S19-Format in Zeile ")) << noise.messages[0];
    // Noise after good records: their bytes stay, the noise is refused.
    const S19Outcome tail = LoadS19(S1(0x100, {1, 2, 3}) + "\r\n" + "S1" + NoiseBytes(100000, 2));
    ASSERT_GE(tail.sys.size(), 3u);
    EXPECT_EQ(HexText({tail.sys.begin(), tail.sys.begin() + 3}), "01 02 03");
    ASSERT_EQ(tail.messages.size(), 1u);
}

TEST(DataFileRegressions, ATenMegabyteTableFileIsReadOrRefusedWhole) {
    const std::size_t tenMegabytes = 10u << 20;
    // Blanks only: an empty table.
    EXPECT_EQ(Compile("TABLE T \"BIG.TXT\"", {{"BIG.TXT", std::string(tenMegabytes, ' ')}}).basic, WithEnd({}));
    // Constants: the image is full long before the file ends.
    std::string constants;
    while (constants.size() < tenMegabytes) constants += "1,";
    const CompileOutcome full = Compile("TABLE T BYTE \"BIG.TXT\"", {{"BIG.TXT", constants}});
    EXPECT_EQ(full.status, 255);
    EXPECT_EQ(full.messages, std::vector<std::string>{"Zeile 1: Programm zu lang"});
    // One word without any separator: refused, the message keeps a bounded prefix.
    const CompileOutcome word = Compile("TABLE T \"BIG.TXT\"", {{"BIG.TXT", std::string(tenMegabytes, 'A')}});
    ASSERT_EQ(word.messages.size(), 2u);
    EXPECT_EQ(word.messages[0], "Zeile 1: ungueltige Konstante '" + std::string(256, 'A') + "' in Datei 'BIG.TXT'");
}

TEST(DataFileRegressions, AWordAtTheEndOfTheFileNeedsNoSeparator) {
    EXPECT_EQ(Compile("TABLE T BYTE \"END.TXT\"", {{"END.TXT", "1 2 $FF"}}).basic, WithEnd(Hex("01 02 FF")));
    EXPECT_EQ(Compile("TABLE T \"END.TXT\"", {{"END.TXT", "7"}}).basic, WithEnd(Hex("00 07")));
    EXPECT_EQ(EmitLines("TABLE T \"END.TXT\"", {{"END.TXT", "1 Q"}}).messages,
              std::vector<std::string>{"Zeile 1: ungueltige Konstante 'Q' in Datei 'END.TXT'"});
}

// Real files: read failures other than a missing file carry the host's error number.
class HostDataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "data_files_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    void Write(const std::string& name, const std::string& content) {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
    }

    std::vector<std::string> Run(const std::string& source) {
        Write("PROG.BAS", source + "\r\n");
        HostFileSystem files(false);
        std::ostringstream out;
        RunCompiler(dir_ + "/PROG.BAS", out, files);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return {lines.begin() + 2, lines.end()};  // without the empty line and the banner
    }

    std::string dir_;
};

TEST_F(HostDataFiles, ADirectoryGivenAsFileIsAnErrorWithItsNumber) {
    ASSERT_EQ(::mkdir((dir_ + "/SUB").c_str(), 0755), 0);
    const std::string sub = dir_ + "/SUB";
    const std::string number = std::to_string(EISDIR);
    EXPECT_EQ(Run("TABLE T \"" + sub + "\""),
              (std::vector<std::string>{"Zeile 1: Fehler " + number + " in Datei '" + sub + "'", "1 Fehler gefunden"}));
    EXPECT_EQ(Run("SYSCODE \"" + sub + "\""),
              (std::vector<std::string>{"Zeile 1: Fehler " + number + " in Datei '" + sub + "'", "1 Fehler gefunden"}));
}

TEST_F(HostDataFiles, MessagesNameTheFileFoundBesideTheSource) {
    Write("DATA.TXT", "1 X");
    // The main file's name is upper-cased and written with "\\" like every
    // directory the compiler composes.
    std::string directory;
    for (char ch : dir_)
        directory += ch == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Run("TABLE T \"DATA.TXT\"")[0],
              "Zeile 1: ungueltige Konstante 'X' in Datei '" + directory + "\\DATA.TXT'");
}

TEST_F(HostDataFiles, FilesBesideTheSourceAreFoundFromAnywhere) {
    Write("data.txt", "1 2");
    Write("code.s19", S1(0x100, {5, 6}) + "\n");
    EXPECT_EQ(Run("TABLE T BYTE \"DATA.TXT\"\nSYSCODE \"Code.S19\""),
              std::vector<std::string>{"4 BASIC-Bytes, 2 SYS-Bytes und 0 RAM-Bytes belegt"});
    EXPECT_EQ(Run("TABLE T \"MISSING.TXT\""),
              (std::vector<std::string>{"Zeile 1: Datei 'MISSING.TXT' nicht gefunden", "1 Fehler gefunden"}));
}

}  // namespace
}  // namespace velco::testing
