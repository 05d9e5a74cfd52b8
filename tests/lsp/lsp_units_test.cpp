// The parts of velco-lsp that need no server: places in UTF-16 units, file
// URIs, the framing of messages and the keyword lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "json_rpc.h"
#include "keyword_help.h"
#include "symbols/name_checks.h"
#include "text_positions.h"
#include "workspace_files.h"

namespace velco::lsp {
namespace {

struct LineCase {
    const char* name;
    std::string line;  // UTF-8
    std::uint32_t characters;
    std::uint32_t units;  // UTF-16 units of the first `characters` characters
    std::size_t bytes;    // their bytes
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
        "\r\n"                // a blank line between messages
        "X-Other: 1\r\n\r\n"  // no length
        "content-length:3\r\nContent-Type: x\r\n\r\n[1]"
        "Content-Length: 99999999999\r\n\r\n"  // too long: refused, not waited for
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

// After any bad header the body that follows it is passed over, and the
// next message, found by its header, is read as it was sent. Bytes before a
// header in its line are refused, and the message after them is read.
TEST(MessageReader, FindsTheNextHeaderAfterABadOne) {
    const std::string good = "Content-Length: 7\r\n\r\n[1,2,3]";
    const struct {
        const char* what;
        std::string bad;
        std::vector<std::string> frames;  // a problem, or the body of a message
    } cases[] = {
        {"a negative length", "Content-Length: -5\r\n\r\n{\"id\":1}", {"ungueltige Content-Length"}},
        {"a garbled length", "Content-Length: 1x\r\n\r\n{\"id\":1}", {"ungueltige Content-Length"}},
        {"no length", "Content-Type: x\r\n\r\n{\"id\":1}", {"Content-Length fehlt"}},
        {"a line without a colon", "Hallo\r\n\r\n{\"id\":1}", {"Kopfzeile ohne ':'"}},
        {"a length of 2^40", "Content-Length: 1099511627776\r\n\r\n{\"id\":1}", {"Nachricht zu lang"}},
        {"a length beyond 64 bits", "Content-Length: 99999999999999999999999\r\n\r\n{}", {"Nachricht zu lang"}},
        {"a byte order mark",
         "\xEF\xBB\xBF"
         "Content-Length: 8\r\n\r\n{\"id\":1}",
         {"Byte-Order-Mark vor dem Kopf", "{\"id\":1}"}},
        {"a body longer than its length", "Content-Length: 2\r\n\r\n{}{\"rest\":1}", {"{}", "Zeichen vor dem Kopf"}},
        {"stray bytes longer than a header line", std::string(10000, '}'), {"Zeichen vor dem Kopf"}},
        {"a header field that names the length", "X-Note: Content-Length\r\n" + good, {"[1,2,3]"}},
    };
    for (const auto& c : cases) {
        const std::vector<Frame> frames = Frames(c.bad + good + good);
        ASSERT_EQ(frames.size(), c.frames.size() + 2) << c.what;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const bool message = c.frames[i].starts_with('{') || c.frames[i].starts_with('[');
            EXPECT_EQ(frames[i].status, message ? Frame::Status::kMessage : Frame::Status::kBadFrame) << c.what;
            EXPECT_EQ(message ? frames[i].body : frames[i].problem, c.frames[i]) << c.what;
        }
        for (std::size_t i = c.frames.size(); i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].status, Frame::Status::kMessage) << c.what << " " << i;
            EXPECT_EQ(frames[i].body, "[1,2,3]") << c.what << " " << i;
        }
    }
}

// A lone surrogate escape stands for U+FFFD; a pair, an escaped backslash
// before "u" and every other escape stay as they are.
TEST(ParseMessage, LoneSurrogatesAreTakenAsReplacementCharacters) {
    const struct {
        const char* body;
        const char* text;  // the string's value, UTF-8
    } cases[] = {
        {R"(["a\ud800b"])",
         "a\xEF\xBF\xBD"
         "b"},
        {R"(["\udc00"])", "\xEF\xBF\xBD"},
        {R"(["\ud800\u0041"])",
         "\xEF\xBF\xBD"
         "A"},
        {R"(["\ud800\ud800\udc00"])",
         "\xEF\xBF\xBD"
         "\xF0\x90\x80\x80"},
        {R"(["x\ud800"])", "x\xEF\xBF\xBD"},
        {R"(["\ud83d\ude00"])", "\xF0\x9F\x98\x80"},
        {R"(["\\ud800"])", "\\ud800"},
        {R"(["\"\ud800"])", "\"\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const ParsedMessage parsed = ParseMessage(c.body);
        ASSERT_FALSE(parsed.json.is_discarded()) << c.body;
        EXPECT_EQ(parsed.json.at(0).get<std::string>(), c.text) << c.body;
    }
    EXPECT_TRUE(ParseMessage("[\"\\ud800").json.is_discarded());  // still no JSON when cut off
}

TEST(ParseMessage, NestingBeyondTheLimitIsRefusedUnparsed) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_FALSE(ParseMessage(nested(kMaxNestingDepth)).tooDeep);
    EXPECT_FALSE(ParseMessage(nested(kMaxNestingDepth)).json.is_discarded());
    const ParsedMessage deep = ParseMessage(nested(kMaxNestingDepth + 1));
    EXPECT_TRUE(deep.tooDeep);
    EXPECT_TRUE(deep.json.is_discarded());
    // Brackets inside strings are text.
    EXPECT_FALSE(ParseMessage("[\"" + std::string(10000, '[') + "\"]").tooDeep);
    EXPECT_TRUE(ParseMessage("{\"a\":" + nested(1u << 20)).tooDeep);  // stops at the limit, whatever follows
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

// The text of a file on disk as the server computes its places from: the
// start of each line as the compiler keeps it, the rest of an over-long line
// skipped; never a special file, never a wait.
TEST(EditorText, KeepsTheStartOfLongLinesAndReadsNoSpecialFile) {
    std::string pattern = ::testing::TempDir() + "editor_text_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::string utf8Line = "x";
    for (int i = 0; i < 3000; ++i) utf8Line += "\xC3\xA4";  // a cut at 4096 bytes falls inside an "ä"
    std::string utf8Kept = "x";
    for (int i = 0; i < 2047; ++i) utf8Kept += "\xC3\xA4";
    std::ofstream(dir / "LONG.BAS", std::ios::binary)
        << std::string(100000, 'y') << "\r\nGOTO X\r" << utf8Line << "\nEND";
    ASSERT_EQ(::mkfifo((dir / "PIPE.BAS").c_str(), 0644), 0);

    const WorkspaceFiles files;
    EXPECT_EQ(files.EditorText((dir / "LONG.BAS").string()),
              std::string(4096, 'y') + "\r\nGOTO X\r" + utf8Kept + "\nEND");
    EXPECT_EQ(files.EditorText((dir / "PIPE.BAS").string()), "");
    EXPECT_EQ(files.EditorText("/dev/zero"), "");

    // Of a huge file the lines of its first 64 MB are kept, not more.
    {
        std::ofstream big(dir / "BIG.BAS", std::ios::binary);
        const std::string lines = [] {
            std::string block;
            for (int i = 0; i < 8192; ++i) block += "PRINT 1\n";
            return block;
        }();
        for (int i = 0; i < 1100; ++i) big << lines;  // 72 MB
    }
    const std::string big = files.EditorText((dir / "BIG.BAS").string());
    EXPECT_EQ(big.size(), std::size_t{64} << 20);
    EXPECT_TRUE(big.ends_with("PRINT 1\n"));
    std::filesystem::remove_all(dir);
}

TEST(KeywordHelp, EveryReservedWordHasALine) {
    for (std::string_view word : ReservedWords()) EXPECT_FALSE(KeywordLine(word).empty()) << word;
    EXPECT_TRUE(KeywordLine("ZAEHLER").empty());
}

}  // namespace
}  // namespace velco::lsp
