#include "source/tokenizer.h"

#include <array>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/texts.h"
#include "core/text_rules.h"

namespace velco {
namespace {

enum CharClass : unsigned char { kWordChar = 0, kOperator = 1, kDelimiterOnly = 2 };

// Characters that are one-character tokens, and those that only end a word.
// "!" is an operator where a token starts but does not end a word.
constexpr std::array<unsigned char, 256> BuildClasses() {
    std::array<unsigned char, 256> classes{};
    for (unsigned char ch : std::string_view(",=+-*/()[];<>?^@!")) classes[ch] = kOperator;
    for (unsigned char ch : std::string_view(" \t:\"'")) classes[ch] = kDelimiterOnly;
    return classes;
}
constexpr auto kClasses = BuildClasses();

bool EndsWord(char ch) {
    const auto cls = kClasses[static_cast<unsigned char>(ch)];
    return ch != '!' && cls != kWordChar;
}

// Positions in a line are 1-based characters.
std::uint32_t Column(std::size_t offset) { return static_cast<std::uint32_t>(offset + 1); }

}  // namespace

void TokenizeLine(Compiler& c, std::string_view line) {
    if (line.size() > kMaxLineLength) {
        line = line.substr(0, kMaxLineLength);
        PrintCountedLine(c, "Zeile ist laenger als 255 Zeichen");
    }
    TokenList& tokens = c.tokens;
    tokens.Start(line);
    std::size_t i = 0;
    for (;;) {
        if (i >= line.size() || line[i] == '\'') {
            tokens.Append(i, 0);
            return;
        }
        const char ch = line[i];
        if (ch == ' ' || ch == '\t') {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        } else if (ch == ':') {
            if (tokens.count() > 0 && !tokens.LastIsEmpty()) tokens.Append(i, 0);
            ++i;
        } else if (kClasses[static_cast<unsigned char>(ch)] == kOperator) {
            tokens.Append(i, 1);
            ++i;
        } else if (ch == '"') {
            const std::size_t close = line.find('"', i + 1);
            // Not again when the line of an INCLUDE is read again after the
            // included file (from the statement after the INCLUDE).
            if (close == std::string_view::npos && c.settings.warnings && c.tokenIndex == 0) {
                SourcePosition where = Here(c);
                where.column = Column(i);
                PrintWarningAt(c, where, text::kUnclosedString);
            }
            const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
            tokens.Append(i, end - i);
            i = end;
        } else {
            std::size_t end = i;
            while (end < line.size() && !EndsWord(line[end])) ++end;
            tokens.AppendWord(i, end - i);
            i = end;
        }
    }
}

}  // namespace velco
