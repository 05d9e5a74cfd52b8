// Sources written in UTF-8: recognised strictly, converted to code page 437
// before they are tokenized, and refused character by character under
// --encoding=utf-8.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compile_helpers.h"
#include "driver/driver.h"
#include "source/file_system.h"
#include "cp437.h"

namespace velco {
namespace {

const std::string kBanner = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";

using testing::ProgramRun;

ProgramRun CompileFiles(const std::map<std::string, std::string>& files, std::vector<std::string> options = {}) {
    MemoryFileSystem fs;
    for (const auto& [name, content] : files) fs.Add(name, content);
    options.push_back("prog.bas");
    return testing::RunProgramOn(fs, options);
}

// "Grüße" in the board's code page and in UTF-8.
const std::string kGreetingCp437 =
    "PRINT \"Gr\x81\xE1"
    "e\"\r\n";
const std::string kGreetingUtf8 =
    "PRINT \"Gr\xC3\xBC\xC3\x9F"
    "e\"\r\n";
const std::string kBom = "\xEF\xBB\xBF";

TEST(Utf8Sources, GiveTheSameBytesAsTheProgramWrittenInCodePage437) {
    const ProgramRun cp437 = CompileFiles({{"PROG.BAS", kGreetingCp437}});
    ASSERT_EQ(cp437.status, 0) << cp437.out;
    const ProgramRun utf8 = CompileFiles({{"PROG.BAS", kGreetingUtf8}});
    EXPECT_EQ(utf8.out, cp437.out);
    EXPECT_EQ(utf8.dat, cp437.dat);
    const ProgramRun bom = CompileFiles({{"PROG.BAS", kBom + kGreetingUtf8}});
    EXPECT_EQ(bom.dat, cp437.dat);
    const ProgramRun forced = CompileFiles({{"PROG.BAS", kGreetingUtf8}}, {"--encoding=utf-8"});
    EXPECT_EQ(forced.dat, cp437.dat);
    // Byte for byte on request: the UTF-8 bytes themselves reach the board.
    const ProgramRun raw = CompileFiles({{"PROG.BAS", kGreetingUtf8}}, {"--encoding=cp437"});
    EXPECT_EQ(raw.status, 0);
    EXPECT_NE(raw.dat, cp437.dat);
}

TEST(Utf8Sources, ABomOnlyFileIsUtf8AndAsciiFilesReadAlike) {
    const ProgramRun plain = CompileFiles({{"PROG.BAS", "PRINT 1\r\n"}});
    const ProgramRun bom = CompileFiles({{"PROG.BAS", kBom + "PRINT 1\r\n"}});
    EXPECT_EQ(bom.out, plain.out);
    EXPECT_EQ(bom.dat, plain.dat);
}

TEST(Utf8Sources, IncludeAndTableFilesAreRecognisedEachOnItsOwn) {
    const std::string main = "INCLUDE \"A.BAS\"\r\nTABLE T \"T.TXT\"\r\n";
    const ProgramRun cp437 = CompileFiles({{"PROG.BAS", main}, {"A.BAS", kGreetingCp437}, {"T.TXT", "\"\x84\" 1\r\n"}});
    ASSERT_EQ(cp437.status, 0) << cp437.out;
    const ProgramRun utf8 =
        CompileFiles({{"PROG.BAS", main}, {"A.BAS", kGreetingUtf8}, {"T.TXT", "\"\xC3\xA4\" 1\r\n"}});
    EXPECT_EQ(utf8.out, cp437.out);
    EXPECT_EQ(utf8.dat, cp437.dat);
    const ProgramRun bom =
        CompileFiles({{"PROG.BAS", main}, {"A.BAS", kGreetingUtf8}, {"T.TXT", kBom + "\"\xC3\xA4\" 1\r\n"}});
    EXPECT_EQ(bom.dat, cp437.dat);
}

// The first byte beyond ASCII decides wherever it stands: after ASCII lines,
// after a line over the limit, in the main file as it goes on after an
// INCLUDE. A UTF-8 program still gives what its code page 437 twin gives, and
// text that is no UTF-8 stays byte for byte.
TEST(Utf8Sources, AFirstByteBeyondAsciiLateInTheFileDecidesAsWell) {
    const std::string beginnings[] = {
        "PRINT 1\r\n' Kopf\r\n",
        "PRINT 1 ' " + std::string(300, 'x') + "\r\n",
        "INCLUDE \"A.BAS\"\r\nPRINT 2\r\n",
    };
    for (const std::string& start : beginnings) {
        const ProgramRun cp437 = CompileFiles({{"PROG.BAS", start + kGreetingCp437}, {"A.BAS", "PRINT 3\r\n"}});
        const ProgramRun utf8 = CompileFiles({{"PROG.BAS", start + kGreetingUtf8}, {"A.BAS", "PRINT 3\r\n"}});
        EXPECT_EQ(utf8.out, cp437.out) << start;
        EXPECT_EQ(utf8.dat, cp437.dat) << start;
        const std::string box = start + "PRINT \"\xC4\xBF\"\r\n";
        const ProgramRun automatic = CompileFiles({{"PROG.BAS", box}, {"A.BAS", "PRINT 3\r\n"}});
        const ProgramRun raw = CompileFiles({{"PROG.BAS", box}, {"A.BAS", "PRINT 3\r\n"}}, {"--encoding=cp437"});
        EXPECT_EQ(automatic.out, raw.out) << start;
        EXPECT_EQ(automatic.dat, raw.dat) << start;
    }
}

// The test of a line for bytes beyond ASCII sees a byte of 0x80 or more at
// every place of lines of every length up to a few words.
TEST(Utf8Sources, EveryByteBeyondAsciiIsSeenWhereverItStands) {
    for (std::size_t size = 0; size <= 20; ++size) {
        const std::string ascii(size, '\x7F');
        EXPECT_TRUE(cp437::IsAscii(ascii)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = ascii;
            text[at] = '\x80';
            EXPECT_FALSE(cp437::IsAscii(text)) << size << " " << at;
        }
    }
}

TEST(Utf8Sources, BoxDrawingInCodePage437StaysByteForByte) {
    // "─┐" is C4 BF, valid UTF-8 for U+013F, which code page 437 lacks; the
    // umlaut is a lone continuation byte. Neither file is taken as UTF-8.
    for (const std::string& source :
         {std::string("PRINT \"\xC4\xBF\"\r\n"), std::string("PRINT \"\xDA\xC4\xBF \x81\"\r\n")}) {
        const ProgramRun automatic = CompileFiles({{"PROG.BAS", source}});
        const ProgramRun raw = CompileFiles({{"PROG.BAS", source}}, {"--encoding=cp437"});
        ASSERT_EQ(raw.status, 0) << raw.out;
        EXPECT_EQ(automatic.out, raw.out);
        EXPECT_EQ(automatic.dat, raw.dat);
    }
    EXPECT_NE(CompileFiles({{"PROG.BAS", "PRINT \"\xC4\xBF\"\r\n"}}).dat.find("196 191 "), std::string::npos);
}

TEST(Utf8Sources, UnderTheUtf8OptionEveryFaultIsACountedError) {
    struct Case {
        const char* name;
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {"code page 437 umlaut",
         "' Kopf\r\nPRINT \"Gr\x81"
         "e\"\r\n",
         "Zeile 2: ungueltiges UTF-8 (Byte $81)"},
        {"character the board lacks", "PRINT \"\xC4\xBF\"\r\n",
         "Zeile 1: Zeichen U+013F gibt es in Codepage 437 nicht"},
        {"in a character constant", "PRINT \"\xF0\x9F\x98\x80\"\r\n",
         "Zeile 1: Zeichen U+1F600 gibt es in Codepage 437 nicht"},
        {"overlong form", "PRINT \"\xC0\xA0\"\r\n", "Zeile 1: ungueltiges UTF-8 (Byte $C0)"},
        {"cut at the line end", "PRINT 1 ' \xE2\x82\r\n", "Zeile 1: ungueltiges UTF-8 (Byte $E2)"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = CompileFiles({{"PROG.BAS", c.source}}, {"--encoding=utf-8"});
        EXPECT_EQ(run.out, kBanner + c.message + "\n1 Fehler gefunden\n") << c.name;
        EXPECT_EQ(run.status, 255) << c.name;
    }
}

TEST(Utf8Sources, AFaultOnAnIncludeLineIsCountedOnce) {
    const ProgramRun run = CompileFiles(
        {{"PROG.BAS", "INCLUDE \"A.BAS\" : PRINT \"\xC4\xBF\"\r\n"}, {"A.BAS", "PRINT 1\r\n"}}, {"--encoding=utf-8"});
    EXPECT_EQ(run.out, kBanner + "Zeile 1: Zeichen U+013F gibt es in Codepage 437 nicht\n1 Fehler gefunden\n");
}

TEST(Utf8Sources, TheFaultNamesItsFileLineAndColumnInTheGnuForm) {
    const ProgramRun run =
        CompileFiles({{"PROG.BAS", "INCLUDE \"A.BAS\"\r\n"}, {"A.BAS", "' a\r\nPRINT \"\xC3\xA4\xC4\xBF\"\r\n"}},
                     {"--encoding=utf-8", "--diagnostics=gnu"});
    EXPECT_EQ(run.err, "A.BAS:2:9: Fehler: Zeichen U+013F gibt es in Codepage 437 nicht\n");
    EXPECT_EQ(run.out, kBanner + "1 Fehler gefunden\n");
}

TEST(Utf8Sources, TheLineLimitCountsCodePageCharacters) {
    // PRINT, a blank, two quotes and 247 umlauts: 255 characters, 502 bytes.
    std::string umlauts;
    for (int i = 0; i < 247; ++i) umlauts += "\xC3\xA4";
    const std::string fits = "PRINT \"" + umlauts + "\"";
    const ProgramRun ok = CompileFiles({{"PROG.BAS", fits + "\r\n"}});
    EXPECT_EQ(ok.status, 0) << ok.out;
    const ProgramRun longer = CompileFiles({{"PROG.BAS", fits + " \r\n"}});
    EXPECT_EQ(longer.out, kBanner + "Zeile 1: Zeile ist laenger als 255 Zeichen\n1 Fehler gefunden\n");
}

// A code page 437 file that happens to be valid UTF-8: its box-drawing
// pair C4 BF decodes to U+013F, a character code page 437 lacks, as every
// character beyond ASCII in it does. It stays byte for byte.
TEST(Utf8Sources, WarnsUnderWWhenAUtf8LookingFileIsReadAsCodePage437) {
    const std::string source = "' \xC4\xBF gut\r\nPRINT \"\xC4\xBF\"\r\n";
    const ProgramRun warned = CompileFiles({{"PROG.BAS", source}}, {"-W"});
    EXPECT_EQ(warned.out.rfind(kBanner +
                                   "Zeile 1: Warnung - Datei 'PROG.BAS' sieht nach UTF-8 aus, wird aber als Codepage "
                                   "437 gelesen (Zeichen U+013F gibt es in Codepage 437 nicht)\n",
                               0),
              0u)
        << warned.out;
    EXPECT_EQ(warned.status, 0);
    const ProgramRun quiet = CompileFiles({{"PROG.BAS", source}});
    EXPECT_EQ(quiet.out.find("Warnung"), std::string::npos);
    EXPECT_EQ(quiet.dat, warned.dat);
    const ProgramRun gnu = CompileFiles({{"PROG.BAS", source}}, {"-W", "--diagnostics=gnu"});
    EXPECT_EQ(gnu.err.rfind("PROG.BAS:1:3: Warnung: Datei 'PROG.BAS' sieht nach UTF-8 aus", 0), 0u) << gnu.err;
    EXPECT_NE(quiet.dat.find("196 191"), std::string::npos) << quiet.dat;
}

// One verdict on a UTF-8 file with umlauts and a character the board lacks:
// it is UTF-8; the character is nothing in a comment and a counted error
// where it would reach the board. The classic reading stays behind
// --encoding=cp437.
TEST(Utf8Sources, ACharacterTheBoardLacksMattersOnlyOutsideComments) {
    const std::string commented =
        "' Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x80\x93 \xE2\x80\x9Ezitiert\xE2\x80\x9C\r\n"
        "PRINT \"\xC3\xBC\" ' \"\xE2\x80\x93\r\n";
    const ProgramRun clean = CompileFiles({{"PROG.BAS", commented}}, {"-W"});
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_EQ(clean.out.find("Warnung"), std::string::npos) << clean.out;
    EXPECT_NE(clean.dat.find(" 129 "), std::string::npos) << clean.dat;  // the board's u umlaut

    const ProgramRun inString = CompileFiles({{"PROG.BAS",
                                               "' Gr\xC3\xBC\xC3\x9F"
                                               "e\r\nPRINT \"a \xE2\x80\x93 b\" ' \xE2\x80\x93\r\n"}},
                                             {"--diagnostics=gnu"});
    EXPECT_EQ(inString.err, "PROG.BAS:2:10: Fehler: Zeichen U+2013 gibt es in Codepage 437 nicht\n");
    EXPECT_EQ(inString.status, 255);
    const ProgramRun inCode = CompileFiles({{"PROG.BAS", "DEFINE A BYTE\r\nA = 1 \xE2\x80\x93 1\r\n"}});
    EXPECT_NE(inCode.out.find("Zeile 2: Zeichen U+2013 gibt es in Codepage 437 nicht\n"), std::string::npos)
        << inCode.out;

    const ProgramRun bytes = CompileFiles({{"PROG.BAS", commented}}, {"--encoding=cp437"});
    EXPECT_EQ(bytes.status, 0) << bytes.out;
    EXPECT_NE(bytes.dat.find(" 195 188 "), std::string::npos) << bytes.dat;
}

}  // namespace
}  // namespace velco
