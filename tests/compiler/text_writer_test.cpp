// The text writer that the listing goes through: what is written reaches
// the sink whole and in order, in full buffers but for the last piece,
// across the places where the buffer fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text_writer.h"

namespace velco::testing {
namespace {

constexpr std::size_t kSize = TextWriter::kBufferSize;

struct Pieces : TextSink {
    std::vector<std::string> pieces;
    void Write(std::string_view piece) override { pieces.emplace_back(piece); }
    std::string Joined() const {
        std::string all;
        for (const std::string& p : pieces) all += p;
        return all;
    }
};

// Writes `count` characters in place, 'a', 'b', ... in turn.
void PutLetters(TextWriter& out, std::size_t count) {
    char* at = out.Room(count);
    for (std::size_t i = 0; i < count; ++i) *at++ = static_cast<char>('a' + i % 26);
    out.Advance(at);
}

TEST(TextWriter, HandsOnEverythingInOrderInPiecesNoLargerThanItsBuffer) {
    Pieces sink;
    std::string expected;
    {
        TextWriter out(sink);
        // A text longer than two buffers, then short pieces around the end of a buffer.
        const std::string longText = std::string(kSize, 'x') + std::string(kSize + 100, 'z');
        out.Append(longText);
        expected += longText;
        for (int i = 0; i < 2000; ++i) {
            out.Append("line");
            out.Append('\n');
            PutLetters(out, 7);
            expected += "line\nabcdefg";
        }
        out.Flush();
        out.Flush();  // nothing more: no empty piece
    }
    EXPECT_EQ(sink.Joined(), expected);
    ASSERT_FALSE(sink.pieces.empty());
    for (std::size_t i = 0; i + 1 < sink.pieces.size(); ++i) EXPECT_EQ(sink.pieces[i].size(), kSize) << i;
    EXPECT_FALSE(sink.pieces.back().empty());
    EXPECT_LE(sink.pieces.back().size(), kSize);
}

// What is written in place across the end of the buffer is cut there: the
// full buffer is handed on, the rest begins the next piece.
TEST(TextWriter, RoomAcrossTheEndOfTheBufferFillsItExactly) {
    Pieces sink;
    TextWriter out(sink);
    out.Append(std::string(kSize - 3, '.'));
    EXPECT_TRUE(sink.pieces.empty());
    PutLetters(out, 8);
    ASSERT_EQ(sink.pieces.size(), 1u);
    EXPECT_EQ(sink.pieces[0], std::string(kSize - 3, '.') + "abc");
    out.Flush();
    ASSERT_EQ(sink.pieces.size(), 2u);
    EXPECT_EQ(sink.pieces[1], "defgh");
}

// Room that reaches exactly to the end of the buffer, and a character that
// fills it, hand it on at once.
TEST(TextWriter, AFullBufferIsHandedOnAsSoonAsItFills) {
    Pieces sink;
    TextWriter out(sink);
    out.Append(std::string(kSize - 8, '.'));
    PutLetters(out, 8);
    ASSERT_EQ(sink.pieces.size(), 1u);
    EXPECT_EQ(sink.pieces[0], std::string(kSize - 8, '.') + "abcdefgh");
    out.Append(std::string(kSize - 1, '-'));
    out.Append('!');
    ASSERT_EQ(sink.pieces.size(), 2u);
    EXPECT_EQ(sink.pieces[1], std::string(kSize - 1, '-') + "!");
    out.Flush();
    EXPECT_EQ(sink.pieces.size(), 2u);
}

TEST(TextWriter, AppendWrittenGivesTheTextAsOneString) {
    std::string text = "0006  ";
    AppendWritten(text, [](TextWriter& out) {
        out.Append(std::string(kSize + 1, 'y'));
        out.Append('!');
    });
    EXPECT_EQ(text, "0006  " + std::string(kSize + 1, 'y') + "!");
}

}  // namespace
}  // namespace velco::testing
