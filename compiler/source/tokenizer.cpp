#include "source/tokenizer.h"

#include <array>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/texts.h"
#include "core/text/text_rules.h"

namespace velco {
namespace {

// What a character begins where a token may start. Every other character
// begins a word; "!" is an operator there but does not end a word.
enum class Start : unsigned char { kWord, kOperator, kSpace, kColon, kString, kComment };

constexpr std::array<Start, 256> BuildStarts() {
    std::array<Start, 256> starts{};
    for (unsigned char ch : std::string_view(",=+-*/()[];<>?^@!")) starts[ch] = Start::kOperator;
    starts[' '] = starts['\t'] = Start::kSpace;
    starts[':'] = Start::kColon;
    starts['"'] = Start::kString;
    starts['\''] = Start::kComment;
    starts[static_cast<unsigned char>(TokenList::kEndMark)] = Start::kComment;
    return starts;
}
constexpr std::array<Start, 256> kStarts = BuildStarts();

// The characters that end a word: every character of every word is looked up.
constexpr std::array<bool, 256> BuildWordEnds() {
    std::array<bool, 256> ends{};
    for (int ch = 0; ch < 256; ++ch)
        ends[static_cast<std::size_t>(ch)] = kStarts[static_cast<std::size_t>(ch)] != Start::kWord;
    ends['!'] = false;
    return ends;
}
constexpr std::array<bool, 256> kWordEnds = BuildWordEnds();

Start StartOf(char ch) { return kStarts[static_cast<unsigned char>(ch)]; }

// Positions in a line are 1-based characters.
std::uint32_t Column(std::size_t offset) { return static_cast<std::uint32_t>(offset + 1); }

}  // namespace

void TokenizeLine(Compiler& c, std::string_view line) {
    c.constantWarnedAt = 0;
    if (line.size() > kMaxLineLength) {
        // About the characters cut off.
        const TokenSpan cut = SpanOfCharacters(c.reading, Column(kMaxLineLength),
                                               static_cast<std::uint32_t>(line.size() - kMaxLineLength));
        line = line.substr(0, kMaxLineLength);
        PrintCountedLine(c, "Zeile ist laenger als 255 Zeichen", cut);
    }
    TokenList& tokens = c.reading.tokens;
    tokens.Start(line);
    // The list's copy ends in its end mark, an apostrophe: the line's end
    // is met as the start of a comment.
    std::size_t i = 0;
    for (;;) {
        switch (StartOf(tokens.At(i))) {
            case Start::kSpace:
                do ++i;
                while (StartOf(tokens.At(i)) == Start::kSpace);
                break;
            case Start::kComment:
                tokens.Append(i, 0);
                return;
            case Start::kColon:
                if (tokens.count() > 0 && !tokens.LastIsEmpty()) tokens.Append(i, 0);
                ++i;
                break;
            case Start::kOperator:
                tokens.Append(i, 1);
                ++i;
                break;
            case Start::kString: {
                const std::size_t close = line.find('"', i + 1);
                // Not again when the line of an INCLUDE is read again after the
                // included file (from the statement after the INCLUDE).
                if (close == std::string_view::npos && c.settings.warnings && c.reading.tokenIndex == 0) {
                    PrintWarning(c, SpanOfCharacters(c.reading, Column(i), static_cast<std::uint32_t>(line.size() - i)),
                                 text::kUnclosedString);
                }
                const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
                tokens.Append(i, end - i);
                i = end;
                break;
            }
            case Start::kWord:
                i = tokens.AppendWord(i, kWordEnds);
                break;
        }
    }
}

}  // namespace velco
