// S-record and Intel HEX files: what their records load, what refuses a
// file, how a file is recognised, and how ORG-ADRESSE moves it.
#include <gtest/gtest.h>

#include <sstream>

#include "program_file.h"
#include "record_file.h"
#include "temp_directory.h"

namespace korv {
namespace {

using testing::TempDirectory;

// The records below carry checksums worked out by hand:
//   S1: ones' complement of the low byte of count + address + data.
//   :   two's complement of the low byte of every byte before it.
// S1 05 E000 9D81: 05+E0+00+9D+81 = 0x203, low byte 03, complement FC.
constexpr const char* kNopRts = "S105E0009D81FC";
// S1 04 FFFE E0: 04+FF+FE+E0 = 0x2E1 -> E1 -> 1E.
constexpr const char* kVectorByte = "S104FFFEE01E";
// S9 03 E000: 03+E0+00 = E3 -> 1C.
constexpr const char* kStartE000 = "S903E0001C";
// S0 header "HDR": 06+00+00+48+44+52 = 0xE4 -> 1B.
constexpr const char* kHeader = "S00600004844521B";
// :02 E000 00 9D81: 02+E0+00+00+9D+81 = 0x200 -> 00 -> 00.
constexpr const char* kHexNopRts = ":02E000009D8100";
// :00 0000 01: 01 -> FF.
constexpr const char* kHexEnd = ":00000001FF";

Result<RecordImage> Read(const std::string& text, RecordFormat format, const char* name = "p.s19") {
    std::istringstream in(text);
    return ReadRecordFile(in, format, name);
}

std::optional<RecordFormat> Recognise(const std::string& text) {
    std::istringstream in(text);
    return RecogniseRecordFormat(in);
}

TEST(SRecords, DataLandsAtItsAddressesAndS9GivesTheStart) {
    const std::string text = std::string(kHeader) + "\n" + kNopRts + "\r\n\n" + kVectorByte + "\n" + kStartE000 + "\n";
    const Result<RecordImage> image = Read(text, RecordFormat::SRecord);
    ASSERT_TRUE(image) << image.Failure();
    EXPECT_EQ(image->given.count(), 3u);
    EXPECT_EQ(image->bytes[0xE000], 0x9D);
    EXPECT_EQ(image->bytes[0xE001], 0x81);
    EXPECT_EQ(image->bytes[0xFFFE], 0xE0);
    EXPECT_FALSE(image->given[0xE002]);
    EXPECT_EQ(image->startAddress, 0xE000u);
}

TEST(SRecords, LongerAddressesCaseAndCountRecords) {
    // S2 06 00E000 9D81: 06+00+E0+00+9D+81 = 0x204 -> 04 -> FB.
    // S3 07 0000E002 A610: 07+00+00+E0+02+A6+10 = 0x19F -> 9F -> 60.
    // S5 03 0002: 03+00+02 = 05 -> FA.  S8 04 00E000: E4 -> 1B.
    const Result<RecordImage> image = Read(
        "s206 00e0009d81fb\n"
        "S3070000E002A61060\n"
        "S5030002FA\n"
        "S80400E0001B\n",
        RecordFormat::SRecord);
    // A blank inside a record is no hexadecimal digit.
    EXPECT_FALSE(image);

    const Result<RecordImage> clean =
        Read("s20600e0009d81fb\nS3070000E002A61060\nS5030002FA\nS80400E0001B\n", RecordFormat::SRecord);
    ASSERT_TRUE(clean) << clean.Failure();
    EXPECT_EQ(clean->bytes[0xE000], 0x9D);
    EXPECT_EQ(clean->bytes[0xE003], 0x10);
    EXPECT_EQ(clean->given.count(), 4u);
    EXPECT_EQ(clean->startAddress, 0xE000u);
}

TEST(SRecords, TheEndRecordEndsTheFile) {
    const Result<RecordImage> image =
        Read(std::string(kNopRts) + "\n" + kStartE000 + "\nwhatever follows\n", RecordFormat::SRecord);
    ASSERT_TRUE(image) << image.Failure();
    EXPECT_EQ(image->given.count(), 2u);
}

TEST(IntelHex, DataEndStartAndUpperAddresses) {
    // :04 0000 05 0000E000: 04+05+E0 = E9 -> 17.  :02 0000 04 0000: 06 -> FA.
    // :02 0000 02 0000: 04 -> FC.  :04 0000 03 0E000000 (CS 0E00, IP 0000 ->
    // E000): 04+03+0E = 15 -> EB.
    const Result<RecordImage> image = Read(
        std::string(":020000040000FA\n:020000020000FC\n") + kHexNopRts + "\r\n:0400000500 00E000 17\n" + kHexEnd + "\n",
        RecordFormat::IntelHex);
    EXPECT_FALSE(image);  // blanks again

    const Result<RecordImage> clean = Read(
        std::string(":020000040000FA\n:020000020000FC\n") + kHexNopRts + "\r\n:040000050000E00017\n" + kHexEnd + "\n",
        RecordFormat::IntelHex);
    ASSERT_TRUE(clean) << clean.Failure();
    EXPECT_EQ(clean->bytes[0xE000], 0x9D);
    EXPECT_EQ(clean->bytes[0xE001], 0x81);
    EXPECT_EQ(clean->given.count(), 2u);
    EXPECT_EQ(clean->startAddress, 0xE000u);

    const Result<RecordImage> segment =
        Read(std::string(kHexNopRts) + "\n:040000030E000000EB\n", RecordFormat::IntelHex);
    ASSERT_TRUE(segment) << segment.Failure();
    EXPECT_EQ(segment->startAddress, 0xE000u);
}

TEST(RecordFiles, WhatRefusesAFileNamesItsLine) {
    struct Case {
        RecordFormat format;
        std::string text;
        std::string failure;  // without the leading new line and the wrap
    };
    const Case cases[] = {
        {RecordFormat::SRecord, std::string(kNopRts) + "\nS105E0009D81FD\n",
         "Fehler in der Datei p.s19, Zeile 2: falsche Pruefsumme"},
        {RecordFormat::SRecord, "\n\nS105E0009D8\n", "Fehler in der Datei p.s19, Zeile 3: kein gueltiger Datensatz"},
        {RecordFormat::SRecord, "S106E0009D81FC\n", "Fehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz"},
        {RecordFormat::SRecord, "S1\n", "Fehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz"},
        {RecordFormat::SRecord, "S105E0009D8G00\n", "Fehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz"},
        // S9 04 E000 9D: 04+E0+00+9D = 0x181 -> 81 -> 7E: a start record carries no data.
        {RecordFormat::SRecord, std::string(kNopRts) + "\nS904E0009D7E\n",
         "Fehler in der Datei p.s19, Zeile 2: kein gueltiger Datensatz"},
        // S4 03 0000: 03 -> FC.
        {RecordFormat::SRecord, "S4030000FC\n", "Fehler in der Datei p.s19, Zeile 1: unbekannter Datensatztyp"},
        // S2 05 010000 9D: 05+01+9D = A3 -> 5C: beyond 64 KB.
        {RecordFormat::SRecord, "S2050100009D5C\n", "Fehler in der Datei p.s19, Zeile 1: Adresse oberhalb von $FFFF"},
        // S1 05 FFFF 9D81: 05+FF+FF+9D+81 = 0x321 -> 21 -> DE: the second byte would be at 0x10000.
        {RecordFormat::SRecord, "S105FFFF9D81DE\n", "Fehler in der Datei p.s19, Zeile 1: Adresse oberhalb von $FFFF"},
        // S1 04 E001 82: 04+E0+01+82 = 0x167 -> 67 -> 98: another byte for E001.
        {RecordFormat::SRecord, std::string(kNopRts) + "\nS104E0018298\n",
         "Fehler in der Datei p.s19, Zeile 2: zwei verschiedene Bytes fuer die Adresse $E001"},
        {RecordFormat::IntelHex, ":02E000009D8101\n", "Fehler in der Datei p.s19, Zeile 1: falsche Pruefsumme"},
        {RecordFormat::IntelHex, ":03E000009D8100\n", "Fehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz"},
        // :02 0000 04 0001: 07 -> F9.
        {RecordFormat::IntelHex, ":020000040001F9\n", "Fehler in der Datei p.s19, Zeile 1: Adresse oberhalb von $FFFF"},
        // :02 0000 02 1000: 14 -> EC.
        {RecordFormat::IntelHex, ":020000021000EC\n", "Fehler in der Datei p.s19, Zeile 1: Adresse oberhalb von $FFFF"},
        // :00 0000 06: 06 -> FA.
        {RecordFormat::IntelHex, ":00000006FA\n", "Fehler in der Datei p.s19, Zeile 1: unbekannter Datensatztyp"},
        {RecordFormat::IntelHex, std::string(kNopRts) + "\n",
         "Fehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz"},
        {RecordFormat::SRecord, std::string(700, 'S') + "\n",
         "Fehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz"},
    };
    for (const Case& c : cases) {
        const Result<RecordImage> image = Read(c.text, c.format);
        ASSERT_FALSE(image) << c.text;
        std::string failure = image.Failure();
        EXPECT_EQ(failure.front(), '\n');
        std::string joined;
        for (std::size_t i = 1; i < failure.size(); ++i)
            if (failure[i] != '\n') joined += failure[i];
        EXPECT_EQ(joined, c.failure + " ") << c.text;
    }
    // The same byte twice is no conflict.
    EXPECT_TRUE(Read(std::string(kNopRts) + "\n" + kNopRts + "\n", RecordFormat::SRecord));
}

TEST(RecordFiles, RecognisedByTheirFirstNonEmptyLine) {
    EXPECT_EQ(Recognise(std::string("\r\n\n") + kNopRts + "\n"), RecordFormat::SRecord);
    EXPECT_EQ(Recognise(std::string(kHeader) + "\r\n"), RecordFormat::SRecord);
    EXPECT_EQ(Recognise(std::string(kHexNopRts) + "\n"), RecordFormat::IntelHex);
    EXPECT_EQ(Recognise(kHexEnd), RecordFormat::IntelHex);  // no line end at all
    // The form of a record decides, not its checksum (checked on reading).
    EXPECT_EQ(Recognise("S105E0009D81FD\n"), RecordFormat::SRecord);
    EXPECT_EQ(Recognise(":05E0000081A61020FEC7\n"), RecordFormat::IntelHex);
    // A count that does not fit the line, other text or binary bytes: a raw
    // binary.
    EXPECT_EQ(Recognise("S106E0009D81FC\n"), std::nullopt);
    EXPECT_EQ(Recognise("S1E0009D81FCX\n"), std::nullopt);
    EXPECT_EQ(Recognise("Hallo\nS105E0009D81FC\n"), std::nullopt);
    EXPECT_EQ(Recognise(std::string("\xA6\x10\xB7\x80\x81", 5)), std::nullopt);
    EXPECT_EQ(Recognise(""), std::nullopt);
    EXPECT_EQ(Recognise(std::string(100000, '\n') + kNopRts), std::nullopt);  // gives up on endless empty lines
}

// CR, LF and CR LF end a line alike, in both formats, for the recognition,
// the bytes loaded and the line a refusal names.
TEST(RecordFiles, AnyLineEndEndsALine) {
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        const std::string srec = std::string(kHeader) + end + kNopRts + end + end + kStartE000 + end;
        EXPECT_EQ(Recognise(srec), RecordFormat::SRecord) << "line end " << end.size();
        const Result<RecordImage> srecImage = Read(srec, RecordFormat::SRecord);
        ASSERT_TRUE(srecImage) << srecImage.Failure();
        EXPECT_EQ(srecImage->given.count(), 2u);
        EXPECT_EQ(srecImage->startAddress, 0xE000u);

        const std::string hex = std::string(kHexNopRts) + end + kHexEnd + end;
        EXPECT_EQ(Recognise(hex), RecordFormat::IntelHex) << "line end " << end.size();
        const Result<RecordImage> hexImage = Read(hex, RecordFormat::IntelHex);
        ASSERT_TRUE(hexImage) << hexImage.Failure();
        EXPECT_EQ(hexImage->bytes[0xE001], 0x81);

        const Result<RecordImage> refused =
            Read(std::string(kNopRts) + end + end + "S105E0009D81FD" + end, RecordFormat::SRecord);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Failure().find("Zeile 3:"), std::string::npos) << refused.Failure();
    }
}

class ProgramFiles : public ::testing::Test {
protected:
    Result<LoadedFile> Load(const std::string& content, FileFormat format = FileFormat::Detect,
                            std::optional<std::uint32_t> origin = std::nullopt,
                            std::optional<std::uint16_t> uprogbase = std::nullopt) {
        return LoadProgramFile(directory_.Write("p.s19", content), "p.s19", format, origin, memory_, uprogbase);
    }
    TempDirectory directory_;
    MemoryImage memory_;
};

TEST_F(ProgramFiles, RecordFileRegionsAndStart) {
    const Result<LoadedFile> file = Load(std::string(kNopRts) + "\n" + kVectorByte + "\n" + kStartE000 + "\n");
    ASSERT_TRUE(file) << file.Failure();
    EXPECT_EQ(file->format, FileFormat::SRecord);
    EXPECT_EQ(file->origin, 0xE000u);
    EXPECT_EQ(file->span, 0x1FFFu);
    ASSERT_EQ(file->regions.size(), 2u);
    EXPECT_EQ(file->regions[0].first, 0xE000);
    EXPECT_EQ(file->regions[0].last, 0xE001);
    EXPECT_EQ(file->regions[1].first, 0xFFFE);
    EXPECT_EQ(file->regions[1].last, 0xFFFE);
    EXPECT_EQ(file->startRecord, 0xE000);
    EXPECT_EQ(memory_.At(0xE001), 0x81);
    EXPECT_EQ(memory_.At(0xFFFE), 0xE0);
}

TEST_F(ProgramFiles, OrgMovesTheLowestByteThereAndTheStartWithIt) {
    const Result<LoadedFile> file = Load(std::string(kNopRts) + "\n" + kStartE000 + "\n", FileFormat::Detect, 0x1000);
    ASSERT_TRUE(file) << file.Failure();
    EXPECT_EQ(file->origin, 0x1000u);
    EXPECT_EQ(memory_.At(0x1000), 0x9D);
    EXPECT_EQ(memory_.At(0x1001), 0x81);
    EXPECT_EQ(memory_.At(0xE000), 0x00);
    EXPECT_EQ(file->startRecord, 0x1000);

    // Moved past 0xffff: the range message of a raw file, with the span.
    const Result<LoadedFile> beyond =
        Load(std::string(kNopRts) + "\n" + kVectorByte + "\n", FileFormat::Detect, 0xF000);
    ASSERT_FALSE(beyond);
    std::string failure = beyond.Failure();
    std::erase(failure, '\n');
    EXPECT_NE(failure.find("ab Adresse $F000 bis $10FFE zu laden."), std::string::npos) << failure;
    EXPECT_NE(failure.find("(8191)"), std::string::npos) << failure;
}

TEST_F(ProgramFiles, AStartRecordOfAnAddressNotLoadedIsNoStart) {
    // S9 03 0000: 03 -> FC; linkers often write it.
    const Result<LoadedFile> file = Load(std::string(kNopRts) + "\nS9030000FC\n");
    ASSERT_TRUE(file) << file.Failure();
    EXPECT_EQ(file->startRecord, std::nullopt);
}

TEST_F(ProgramFiles, ARefusedFileLeavesTheImageAsItWas) {
    memory_.Set(0xE000, 0x55);
    const Result<LoadedFile> file = Load(std::string("S104E0000C0F\n") + "S105E0009D81FD\n");
    ASSERT_FALSE(file);
    EXPECT_EQ(memory_.At(0xE000), 0x55);
}

TEST_F(ProgramFiles, FormatsForcedAndRecognised) {
    // Forced to a raw binary, the record's text is loaded as bytes at $fd01.
    const Result<LoadedFile> raw = Load(kNopRts, FileFormat::Binary);
    ASSERT_TRUE(raw) << raw.Failure();
    EXPECT_EQ(raw->format, FileFormat::Binary);
    EXPECT_EQ(raw->origin, 0xFD01u);
    EXPECT_EQ(raw->span, 14u);
    EXPECT_EQ(memory_.At(0xFD01), 'S');

    // A binary forced to be read as records is refused at its first line.
    const Result<LoadedFile> forced = Load(std::string("\xA6\x10\n", 3), FileFormat::SRecord);
    ASSERT_FALSE(forced);
    EXPECT_EQ(forced.Failure(), "\nFehler in der Datei p.s19, Zeile 1: kein gueltiger Datensatz \n");

    // A bad checksum on the first line is refused, not loaded as a binary.
    const Result<LoadedFile> bad = Load("S105E0009D81FD\nS9030000FC\n");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Failure(), "\nFehler in der Datei p.s19, Zeile 1: falsche Pruefsumme \n");

    const Result<LoadedFile> hex = Load(std::string(kHexNopRts) + "\n" + kHexEnd + "\n");
    ASSERT_TRUE(hex) << hex.Failure();
    EXPECT_EQ(hex->format, FileFormat::IntelHex);

    // Records without data.
    const Result<LoadedFile> empty = Load(std::string(kHeader) + "\n" + kStartE000 + "\n");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.Failure(), "\nDie Datei p.s19 enthaelt keine Daten. \n");

    const Result<LoadedFile> missing =
        LoadProgramFile(directory_.Path() / "nix.s19", "nix.s19", FileFormat::SRecord, std::nullopt, memory_);
    EXPECT_EQ(missing.Failure(), "\nIch konnte die Datei nix.s19 nicht finden! \n");
}

// velco's .dat, as velco writes it: CR LF, a blank after every number, no
// line end after the last SYS line.
constexpr const char* kDat = "CCTRL-BASIC\r\n3\r\n85 20 255 \r\n4\r\n182 128 129 157 ";

TEST_F(ProgramFiles, DatFileSysBytesAtOriginBasicBytesAtUprogbase) {
    const Result<LoadedFile> sys = Load(kDat);
    ASSERT_TRUE(sys) << sys.Failure();
    EXPECT_EQ(sys->format, FileFormat::Dat);
    ASSERT_EQ(sys->regions.size(), 1u);
    EXPECT_EQ(sys->regions[0].first, 0xFD01);
    EXPECT_EQ(sys->regions[0].last, 0xFD04);
    EXPECT_EQ(sys->startRecord, 0xFD01);
    EXPECT_EQ(memory_.At(0xFD01), 182);
    EXPECT_EQ(memory_.At(0xFD04), 157);

    // With UPROGBASE the BASIC bytes too, byte 0 at UPROGBASE + 4; ORG moves
    // the SYS bytes; the start is still the first SYS byte.
    const Result<LoadedFile> both = Load(kDat, FileFormat::Detect, 0x0101, 0x8000);
    ASSERT_TRUE(both) << both.Failure();
    ASSERT_EQ(both->regions.size(), 2u);
    EXPECT_EQ(both->regions[0].first, 0x0101);
    EXPECT_EQ(both->regions[1].first, 0x8004);
    EXPECT_EQ(both->regions[1].last, 0x8006);
    EXPECT_EQ(both->origin, 0x0101u);
    EXPECT_EQ(both->startRecord, 0x0101);
    EXPECT_EQ(memory_.At(0x8004), 85);
    EXPECT_EQ(memory_.At(0x8006), 255);

    // Forced, and a .dat without SYS bytes.
    EXPECT_TRUE(Load(kDat, FileFormat::Dat));
    const Result<LoadedFile> none = Load("CCTRL-BASIC\r\n1\r\n255 \r\n0\r\n");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Failure(), "\nDie Datei p.s19 enthaelt keine Daten. \n");
    EXPECT_TRUE(Load("CCTRL-BASIC\r\n1\r\n255 \r\n0\r\n", FileFormat::Detect, std::nullopt, 0x8000));
}

TEST_F(ProgramFiles, DatFileFaultsNameTheLine) {
    struct Case {
        const char* content;
        const char* failure;
    };
    const Case cases[] = {
        {"CCTRL-BASIC\n2\n1 2\n1\n300\n", "Zeile 5: erwartet wird ein Byte von 0 bis 255"},
        {"CCTRL-BASIC\nzwei\n", "Zeile 2: erwartet wird eine Anzahl von 0 bis 65535"},
        {"CCTRL-BASIC\n2\n1 2\n3\n1 2\n", "Zeile 5: die Datei endet vor dem letzten Byte"},
        {"CCTRL-BASIC\n0\n1\n7 8\n", "Zeile 4: nach den SYS-Bytes steht noch etwas"},
        {"CCTRL-BASIC\n0\n300\n", "Zeile 3: die Datei endet vor dem letzten Byte"},
    };
    for (const Case& c : cases) {
        const Result<LoadedFile> file = Load(c.content);
        ASSERT_FALSE(file) << c.content;
        std::string failure = file.Failure();
        std::erase(failure, '\n');
        EXPECT_EQ(failure, std::string("Fehler in der Datei p.s19, ") + c.failure + " ") << c.content;
    }
    const Result<LoadedFile> forced = Load("S105E0009D81FC\n", FileFormat::Dat);
    ASSERT_FALSE(forced);
    std::string first = forced.Failure();
    std::erase(first, '\n');
    EXPECT_EQ(first, "Fehler in der Datei p.s19, Zeile 1: die erste Zeile einer .dat-Datei ist CCTRL-BASIC ");
    // 300 SYS bytes from $ff00 do not fit.
    std::string big = "CCTRL-BASIC\n0\n300\n";
    for (int i = 0; i < 300; ++i) big += "1 ";
    const Result<LoadedFile> beyond = Load(big, FileFormat::Detect, 0xFF00);
    ASSERT_FALSE(beyond);
    EXPECT_NE(beyond.Failure().find("(300)"), std::string::npos) << beyond.Failure();
}

}  // namespace
}  // namespace korv
