// The tokens of the current source line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_rules.h"

namespace velco {

// Words are upper case, operators single characters, string literals keep
// their quotes and case, and every ":" and the line end give an empty token.
// The slot one beyond the count is an empty token as well; reading further
// out also gives an empty token, so a handler can never run off the line.
//
// The list keeps its own copy of the line, with the words upper-cased in
// place, and a token is a view into that copy: no string per token. A view
// stays valid until the next line is tokenized.
class TokenList {
public:
    int count() const { return static_cast<int>(tokens_.size()); }
    // Every handler reads its tokens here, so this is kept to one compare
    // (a negative index turns into a large one) and no check of the offset,
    // which the tokenizer took from the line.
    std::string_view operator[](int i) const {
        if (static_cast<std::size_t>(i) >= tokens_.size()) return {};
        const Token& token = tokens_[static_cast<std::size_t>(i)];
        return std::string_view(line_.data() + token.offset, token.length);
    }
    // The 1-based character of the line where the token begins; 0 for the
    // slots beyond the count.
    std::uint32_t column(int i) const {
        return i >= 0 && i < count() ? tokens_[static_cast<std::size_t>(i)].offset + 1 : 0;
    }

    // Starts the tokens of a line: the list takes its copy of the text.
    void Start(std::string_view line) {
        line_.assign(line);
        tokens_.clear();  // keeps its room, so that a token costs no allocation
    }
    // Appends the characters of the line from the offset as they are written
    // (operators, string literals; a length of 0 for a statement end).
    void Append(std::size_t offset, std::size_t length) {
        tokens_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    }
    // Appends the word that begins at the offset, up to the first character
    // the table marks as ending a word or the line's end, upper-cased in the
    // list's copy of the line; returns the offset after it. Finding the end
    // and upper-casing take one pass: every character of every word passes here.
    std::size_t AppendWord(std::size_t offset, const std::array<bool, 256>& endsWord) {
        const std::size_t size = line_.size();
        std::size_t end = offset;
        for (; end < size && !endsWord[static_cast<unsigned char>(line_[end])]; ++end)
            line_[end] = UpperCaseChar(line_[end]);
        Append(offset, end - offset);
        return end;
    }
    // Replaces a one-character token by another one in place (the SUB
    // statement turns its comma into a minus).
    void ReplaceCharacter(int i, char replacement) {
        if (i >= 0 && i < count() && tokens_[static_cast<std::size_t>(i)].length == 1)
            line_[tokens_[static_cast<std::size_t>(i)].offset] = replacement;
    }
    bool LastIsEmpty() const { return !tokens_.empty() && tokens_.back().length == 0; }

private:
    struct Token {
        std::uint32_t offset = 0;  // in the line
        std::uint32_t length = 0;
    };
    std::string line_;
    std::vector<Token> tokens_;
};

// True for the token that ends a statement.
inline bool IsStatementEnd(std::string_view token) { return token.empty(); }
// True where an expression or a list must stop: the end of the statement or
// the ELSE of a single-line IF.
inline bool IsEndOrElse(std::string_view token) { return token.empty() || token == "ELSE"; }

}  // namespace velco
