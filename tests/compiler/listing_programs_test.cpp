// velco -l on every golden and example program: the address lines of the
// listing, read back as any program may read them, give exactly the BASIC
// part of the .dat, and the "+" lines exactly its SYS part; every byte
// stands under a source line and is read as what it is; the reduced build
// writes the same listing for the programs it accepts, its version line
// aside.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "compile_helpers.h"
#include "driver/build_variants.h"
#include "listing/listing_file.h"
#include "listing_bytes.h"
#include "program_corpus.h"

namespace velco::testing {
namespace {

struct ListingRun {
    int status = -1;
    std::string output;
    std::optional<std::string> dat;
    std::optional<std::string> listing;
    std::optional<std::string> symbols;
};

std::optional<std::string> Take(const MemoryFileSystem& files, const std::string& name) {
    const std::string* text = files.Find(name);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

ListingRun RunWithListing(const ProgramCase& program, const RunOptions& options) {
    MemoryFileSystem files;
    AddTree(files, program.dir);
    std::ostringstream out;
    ListingRun run;
    run.status = RunProgram({"-l", program.file}, out, out, files, options);
    run.output = out.str();
    const std::string base = program.file.substr(0, program.file.rfind('.'));
    run.dat = Take(files, base + ".dat");
    run.listing = Take(files, base + ".lst");
    run.symbols = Take(files, base + ".sym");
    return run;
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool IsAddressLine(const std::string& line) { return !ReadListingBytes(line + "\r\n").basic.empty(); }

// A source line: its number right-aligned in the five places after column 30.
bool IsSourceLine(const std::string& line) {
    return line.size() >= 35 && line.compare(0, 30, std::string(30, ' ')) == 0 &&
        std::isdigit(static_cast<unsigned char>(line[34]));
}

// Every address line stands below a source line, the END bytes below the
// end marker; no byte is shown as something it could not be read as.
void CheckAttribution(const std::string& listing) {
    bool sourceSeen = false;
    bool atEnd = false;
    std::size_t endBytes = 0;
    for (const std::string& line : CrLfLines(listing)) {
        if (line.starts_with("SYS-Bereich")) break;
        if (line.find(std::string(listing::kUndecoded)) != std::string::npos || line.ends_with(" ?") ||
            line.ends_with("  ?"))
            ADD_FAILURE() << "bytes not read as what they are: " << line;
        if (IsSourceLine(line)) sourceSeen = true;
        if (line == std::string(30, ' ') + "Programmende") atEnd = true;
        if (!IsAddressLine(line)) continue;
        EXPECT_TRUE(sourceSeen) << "bytes before any source line: " << line;
        if (atEnd) {
            EXPECT_NE(line.find("END"), std::string::npos) << line;
            ++endBytes;
        }
    }
    EXPECT_TRUE(atEnd);
    EXPECT_GE(endBytes, 1u);
    EXPECT_LE(endBytes, 2u);
}

class ListingOfEveryProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ListingOfEveryProgram, ReproducesTheDatAndAttributesEveryByte) {
    const ListingRun run = RunWithListing(GetParam(), FullBuildOptions());
    if (run.status != 0) {
        EXPECT_FALSE(run.listing.has_value()) << "a failed run leaves no listing";
        EXPECT_FALSE(run.symbols.has_value());
        return;
    }
    ASSERT_TRUE(run.dat && run.listing && run.symbols) << run.output;
    std::vector<std::uint8_t> basic, sys;
    ASSERT_TRUE(ParseDat(*run.dat, basic, sys));
    const ListingBytes read = ReadListingBytes(*run.listing);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(HexText(read.basic), HexText(basic));
    EXPECT_EQ(HexText(read.sys), HexText(sys));
    CheckAttribution(*run.listing);
    EXPECT_TRUE(ReadListingBytes(*run.symbols).basic.empty()) << "the symbol file has no address lines";
}

TEST_P(ListingOfEveryProgram, TheReducedBuildWritesTheSameListing) {
    const ListingRun full = RunWithListing(GetParam(), FullBuildOptions());
    const ListingRun reduced = RunWithListing(GetParam(), ReducedBuildOptions(false));
    if (full.status != 0 || reduced.status != 0) {
        EXPECT_FALSE(reduced.listing.has_value());
        return;
    }
    ASSERT_TRUE(full.listing && reduced.listing);
    std::vector<std::string> fullLines = CrLfLines(*full.listing);
    std::vector<std::string> reducedLines = CrLfLines(*reduced.listing);
    ASSERT_FALSE(fullLines.empty());
    ASSERT_FALSE(reducedLines.empty());
    EXPECT_EQ(fullLines[0], "Veltrix/BASIC-Compiler Version 0.91");
    EXPECT_EQ(reducedLines[0], "Veltrix/BASIC-Compiler Version 0.84");
    fullLines.erase(fullLines.begin());
    reducedLines.erase(reducedLines.begin());
    EXPECT_EQ(reducedLines, fullLines);
    EXPECT_EQ(reduced.symbols, full.symbols);
}

INSTANTIATE_TEST_SUITE_P(Programs, ListingOfEveryProgram, ::testing::ValuesIn(GoldenAndExamplePrograms()), CaseName);

// A listing of some hundred kilobytes goes to its file in many pieces; lines
// of every kind (source lines, byte code, long strings over several lines,
// table data, assembler lines, SYS bytes) meet the ends of the pieces, and
// the listing still reads back as the .dat.
TEST(ListingOfALargeProgram, GoesOutInPiecesAndStillReproducesTheDat) {
    std::string source = "DEFINE URAMBASE $80\r\nDEFINE I BYTE\r\nDEFINE W WORD\r\nSYSCODE\r\n";
    for (int k = 0; k < 450; ++k) source += "  $9D, $81, $9D, $81, $9D, $81, $9D, $81, $9D, $81\r\n";
    source += "SYSEND\r\n";
    for (int k = 0; k < 300; ++k) {
        const std::string n = std::to_string(k);
        source += "#L" + n + " W = W * 3 + " + n + " AND $FF\r\n";
        source += "  PRINT \"Ein langer Text, der ueber mehrere Zeilen von Bytes reicht " + n + "\"; W\r\n";
        source += "  IF W > 10 THEN W = 1 ELSE W = W - 1\r\n";
        source += "  FOR I = 1 TO 3 : W = W + I : NEXT I\r\n";
        if (k % 50 == 0) source += "TABLE T" + n + " BYTE 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\r\nTABEND\r\n";
        if (k % 60 == 0) source += "! LDA I\r\n! STA I\r\n";
    }
    MemoryFileSystem files;
    files.Add("BIG.BAS", source);
    std::ostringstream out;
    ASSERT_EQ(RunProgram({"-l", "BIG.BAS"}, out, out, files), 0) << out.str();
    const std::string& listing = *files.Find("BIG.lst");
    ASSERT_GT(listing.size(), 8 * 16 * 1024u);
    std::vector<std::uint8_t> basic, sys;
    ASSERT_TRUE(ParseDat(*files.Find("BIG.dat"), basic, sys));
    const ListingBytes read = ReadListingBytes(listing);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(HexText(read.basic), HexText(basic));
    EXPECT_EQ(HexText(read.sys), HexText(sys));
    CheckAttribution(listing);
    EXPECT_TRUE(listing.ends_with("\r\n\r\n"));
}

}  // namespace
}  // namespace velco::testing
