#include <gtest/gtest.h>

#include <sstream>

#include "core/compiler_context.h"
#include "source/file_system.h"
#include "source/tokenizer.h"

namespace velco {
namespace {

struct TokenizerFixture : ::testing::Test {
    std::ostringstream out;
    MemoryFileSystem files;
    Compiler c{out, files};

    std::vector<std::string> Split(std::string_view line) {
        TokenizeLine(c, line);
        std::vector<std::string> tokens;
        for (int i = 0; i < c.reading.tokens.count(); ++i) tokens.emplace_back(c.reading.tokens[i]);
        return tokens;
    }
};

using Tokens = std::vector<std::string>;

TEST_F(TokenizerFixture, SplitsWordsOperatorsStringsAndSeparators) {
    EXPECT_EQ(Split("a=b+1:print \"Hallo Welt\" ' Kommentar"),
              (Tokens{"A", "=", "B", "+", "1", "", "PRINT", "\"Hallo Welt\"", ""}));
    EXPECT_EQ(Split("A<>B"), (Tokens{"A", "<", ">", "B", ""}));
    EXPECT_EQ(Split("X=-1"), (Tokens{"X", "=", "-", "1", ""}));
    EXPECT_EQ(Split("   "), (Tokens{""}));
    EXPECT_EQ(Split("::PRINT 1"), (Tokens{"PRINT", "1", ""}));
    EXPECT_EQ(Split("A::B"), (Tokens{"A", "", "B", ""}));
}

TEST_F(TokenizerFixture, WordCharactersAndTheBang) {
    // "#", "&", "$", "%", "." and "\" belong to words; "!" starts a token but ends none.
    EXPECT_EQ(Split("INPUT# &H1F $1F A.B X%\\Y"), (Tokens{"INPUT#", "&H1F", "$1F", "A.B", "X%\\Y", ""}));
    EXPECT_EQ(Split("! lda #$10"), (Tokens{"!", "LDA", "#$10", ""}));
    EXPECT_EQ(Split("A!B"), (Tokens{"A!B", ""}));
    EXPECT_EQ(Split("\tA\t,B"), (Tokens{"A", ",", "B", ""}));
}

TEST_F(TokenizerFixture, StringsKeepCaseColonsAndApostrophes) {
    EXPECT_EQ(Split("print \"a:b'c\""), (Tokens{"PRINT", "\"a:b'c\"", ""}));
    EXPECT_EQ(Split("PRINT 1 ' PRINT 2"), (Tokens{"PRINT", "1", ""}));
    EXPECT_EQ(Split("PRINT \"offen bis zum Ende"), (Tokens{"PRINT", "\"offen bis zum Ende", ""}));
}

TEST_F(TokenizerFixture, UpperCasesCodePageLetters) {
    EXPECT_EQ(Split("gr\x81n \x84\x94\x82\xA4\x86\x87"), (Tokens{"GR\x9AN", "\x8E\x99\x90\xA5\x8F\x80", ""}));
}

TEST_F(TokenizerFixture, CutsLinesLongerThan255Characters) {
    const std::string exact(255, 'A');
    EXPECT_EQ(Split(exact), (Tokens{exact, ""}));
    EXPECT_EQ(c.errorCount, 0u);
    EXPECT_EQ(out.str(), "");

    EXPECT_EQ(Split(exact + "B"), (Tokens{exact, ""}));
    EXPECT_EQ(c.errorCount, 1u);
    EXPECT_EQ(out.str(), "Zeile 1: Zeile ist laenger als 255 Zeichen\n");
}

TEST_F(TokenizerFixture, ReadingPastTheLineGivesEmptyTokens) {
    TokenizeLine(c, std::string(255, '+'));
    EXPECT_EQ(c.reading.tokens.count(), 256);
    EXPECT_EQ(c.reading.tokens[255], "");
    EXPECT_EQ(c.reading.tokens[256], "");
    EXPECT_EQ(c.reading.tokens[100000], "");
}

}  // namespace
}  // namespace velco
