#include <gtest/gtest.h>

#include <sstream>

#include "source/line_reader.h"

namespace velco {
namespace {

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t keep = 300) {
    std::istringstream in(bytes);
    LineReader reader(in, keep);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, EndsLinesAtCrCrLfAndLoneLf) {
    EXPECT_EQ(ReadAll("A\r\nB\r\n"), (Lines{"A", "B"}));
    EXPECT_EQ(ReadAll("A\nB\n"), (Lines{"A", "B"}));
    EXPECT_EQ(ReadAll("A\rB"), (Lines{"A", "B"}));
    EXPECT_EQ(ReadAll("A\r\n\r\nB"), (Lines{"A", "", "B"}));
    EXPECT_EQ(ReadAll("A\n\rB"), (Lines{"A", "", "B"}));
    EXPECT_EQ(ReadAll(""), (Lines{}));
}

TEST(LineReader, CtrlZEndsTheFile) {
    EXPECT_EQ(ReadAll("A\r\n\x1A"
                      "B\r\n"),
              (Lines{"A"}));
    EXPECT_EQ(ReadAll("A\x1A"
                      "B"),
              (Lines{"A"}));
}

TEST(LineReader, KeepsNulBytesAsText) {
    EXPECT_EQ(ReadAll(std::string("A\0B\r\n", 5)), (Lines{std::string("A\0B", 3)}));
}

// Tabs and the other control characters below the line ends' codes are text
// wherever they stand, also next to a line end within the same eight bytes.
TEST(LineReader, ControlCharactersBeforeALineEndAreText) {
    for (std::size_t at = 0; at < 12; ++at) {
        for (const char control : {'\t', '\x01', '\x0B', '\x0C', '\x19'}) {
            std::string text(at, 'A');
            text += control;
            text += control;
            text += "B";
            EXPECT_EQ(ReadAll(text + "\r\nC\n"), (Lines{text, "C"})) << "at " << at;
            EXPECT_EQ(ReadAll(text +
                              "\x1A"
                              "C"),
                      (Lines{text}))
                << "at " << at;
            EXPECT_EQ(ReadAll(text), (Lines{text})) << "at " << at;
        }
    }
}

TEST(LineReader, KeepsOnlyABoundedPrefixOfLongLines) {
    std::istringstream in(std::string(100000, 'X') + "\r\nY\r\n");
    LineReader reader(in, 10);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, std::string(10, 'X'));
    EXPECT_TRUE(reader.longerThanKept());
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "Y");
    EXPECT_FALSE(reader.longerThanKept());
    EXPECT_EQ(reader.offset(), 100005u);
}

// The file is read in pieces: a line, its CR LF or its Ctrl-Z may straddle
// the border between two pieces.
TEST(LineReader, LinesAcrossTheBorderOfTwoPiecesOfTheFile) {
    const std::size_t piece = LineReader::kBufferSize;
    const std::string before(piece - 1, 'A');  // its CR is the last byte of the piece
    EXPECT_EQ(ReadAll(before + "\r\nB", piece), (Lines{before, "B"}));
    EXPECT_EQ(ReadAll(before + "\rB", piece), (Lines{before, "B"}));
    const std::string across(piece + 10, 'C');
    EXPECT_EQ(ReadAll(across + "\r\nD\r\n", piece * 2), (Lines{across, "D"}));
    EXPECT_EQ(ReadAll(std::string(piece, 'E') +
                      "\x1A"
                      "F"),
              (Lines{std::string(300, 'E')}));

    std::istringstream in(before + "\r\n" + across + "\r\nG");
    LineReader reader(in, 20);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(reader.offset(), piece + 1);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, std::string(20, 'C'));
    EXPECT_TRUE(reader.longerThanKept());
    EXPECT_EQ(reader.offset(), piece + 1 + across.size() + 2);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "G");
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(LineReader, ResumesAtAnOffset) {
    std::istringstream in("ONE\r\nTWO\r\nTHREE\r\n");
    LineReader reader(in, 100);
    reader.Seek(5);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "TWO");
    EXPECT_EQ(reader.offset(), 10u);
}

}  // namespace
}  // namespace velco
