// The parts of velco-lsp that need no server: places in UTF-16 units, file
// URIs, the framing of messages and the keyword lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "json_rpc.h"
#include "keyword_help.h"
#include "symbols/name_checks.h"
#include "text_positions.h"

namespace velco::lsp {
namespace {

struct LineCase {
    const char* name;
    std::string line;       // UTF-8
    std::uint32_t characters;
    std::uint32_t units;    // UTF-16 units of the first `characters` characters
    std::size_t bytes;      // their bytes
};

// "ä" is two bytes and one unit, U+1F600 four bytes and two units (a
// surrogate pair), a stray continuation byte one byte and one unit.
const LineCase kLineCases[] = {
    {"Ascii", "PRINT X", 5, 5, 5},
    {"Umlaut", "\xC3\xA4X", 1, 1, 2},
    {"BeyondTheBasicPlane", "\xF0\x9F\x98\x80X", 1, 2, 4},
    {"StrayByte", "\x80X", 1, 1, 1},
    {"MixedUpToTheEnd", "a\xC3\xA4\xF0\x9F\x98\x80z", 4, 5, 8},
    // A box character of code page 437 takes three bytes and one unit.
    {"BoxCharacter", "\xE2\x94\x80X", 1, 1, 3},
};

class LinePlaces : public testing::TestWithParam<LineCase> {};

TEST_P(LinePlaces, CountUtf16UnitsBothWays) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Utf16Units(c.line, c.characters), c.units);
    EXPECT_EQ(CharactersBefore(c.line, c.units), c.characters);
    EXPECT_EQ(ByteOffset(c.line, c.units), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Lines, LinePlaces, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LinePlaces, BeyondTheLineCountOneUnitACharacter) {
    EXPECT_EQ(Utf16Units("AB", 5), 5u);
    EXPECT_EQ(CharactersBefore("AB", 9), 2u);
    EXPECT_EQ(ByteOffset("AB", 9), 2u);
}

TEST(SplitLines, EndsAtCrLfCrAndLfAsTheCompilerReads) {
    EXPECT_EQ(SplitLines("A\r\nB\rC\nD"), (std::vector<std::string_view>{"A", "B", "C", "D"}));
    EXPECT_EQ(SplitLines("A\n"), (std::vector<std::string_view>{"A", ""}));
}

TEST(FileUris, RoundTripWithEscapes) {
    const std::string path = "/tmp/mein Projekt/\xC3\xA4#1.bas";
    const std::string uri = UriFromPath(path);
    EXPECT_EQ(uri, "file:///tmp/mein%20Projekt/%C3%A4%231.bas");
    EXPECT_EQ(PathFromUri(uri), path);
    EXPECT_EQ(PathFromUri("FILE://localhost/x/Y.BAS"), "/x/Y.BAS");
}

TEST(FileUris, OtherSchemesHostsAndNulBytesAreNoFiles) {
    EXPECT_FALSE(PathFromUri("untitled:Untitled-1"));
    EXPECT_FALSE(PathFromUri("http://host/x.bas"));
    EXPECT_FALSE(PathFromUri("file://server/share/x.bas"));
    EXPECT_FALSE(PathFromUri("file:///x%00.bas"));
    EXPECT_FALSE(PathFromUri("file:"));
}

std::vector<Frame> Frames(const std::string& stream) {
    std::istringstream in(stream);
    MessageReader reader(in);
    std::vector<Frame> frames;
    for (Frame f = reader.Next(); f.status != Frame::Status::kEnd; f = reader.Next()) frames.push_back(f);
    return frames;
}

TEST(MessageReader, ReadsMessagesAndSkipsBadHeaderBlocks) {
    const std::vector<Frame> frames = Frames(
        "Content-Length: 2\r\n\r\n{}"
        "\r\n"                                     // a blank line between messages
        "X-Other: 1\r\n\r\n"                       // no length
        "content-length:3\r\nContent-Type: x\r\n\r\n[1]"
        "Content-Length: 99999999999\r\n\r\n"       // too long: skipped to the end
        "tail");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].status, Frame::Status::kMessage);
    EXPECT_EQ(frames[0].body, "{}");
    EXPECT_EQ(frames[1].status, Frame::Status::kBadFrame);
    EXPECT_EQ(frames[1].problem, "Content-Length fehlt");
    EXPECT_EQ(frames[2].body, "[1]");
    EXPECT_EQ(frames[3].status, Frame::Status::kBadFrame);
    EXPECT_EQ(frames[3].problem, "Nachricht zu lang");
}

TEST(MessageReader, InputEndingInsideAMessageEndsTheStream) {
    EXPECT_TRUE(Frames("Content-Length: 10\r\n\r\n{\"a\"").empty());
    EXPECT_TRUE(Frames("Content-Len").empty());
}

TEST(MessageReader, WrittenMessagesReadBack) {
    std::ostringstream out;
    WriteMessage(out, "{\"x\":\"\xC3\xA4\"}");
    const std::vector<Frame> frames = Frames(out.str());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].body, "{\"x\":\"\xC3\xA4\"}");
}

TEST(KeywordHelp, EveryReservedWordHasALine) {
    for (std::string_view word : ReservedWords()) EXPECT_FALSE(KeywordLine(word).empty()) << word;
    EXPECT_TRUE(KeywordLine("ZAEHLER").empty());
}

}  // namespace
}  // namespace velco::lsp
