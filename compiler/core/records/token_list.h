// The tokens of the current source line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/text/text_rules.h"
#include "cp437.h"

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
    // The longest line the list holds (the tokenizer cuts longer ones and
    // reports them); such a line has at most one token per character and
    // the end. Room of fixed size: filling it is a copy and a store per
    // token, with no growth to check.
    static constexpr std::size_t kMaxLineLength = 255;
    // Stands after the copy of the line: an apostrophe ends a word and the
    // tokens of a line as a comment does, which is what the end of the line
    // does too, so the tokenizer's loops look for it instead of also
    // counting characters.
    static constexpr char kEndMark = '\'';

    int count() const { return count_; }
    // Every handler reads its tokens here, so this is kept to one compare
    // (a negative index turns into a large one) and no check of the offset,
    // which the tokenizer took from the line.
    std::string_view operator[](int i) const {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(count_)) return {};
        const Token& token = tokens_[static_cast<std::size_t>(i)];
        return std::string_view(line_.data() + token.offset, token.length);
    }
    // The 1-based character of the line where the token begins; 0 for the
    // slots beyond the count.
    std::uint32_t column(int i) const {
        return i >= 0 && i < count_ ? tokens_[static_cast<std::size_t>(i)].offset + 1 : 0;
    }

    // The 1-based character where the view begins, when it is a view into
    // this list's copy of the line (a token or a part of one, as the list
    // handed it out; not an equal text elsewhere); 0 for any other view.
    std::uint32_t ColumnOfView(std::string_view view) const {
        const char* begin = line_.data();
        if (view.empty() || view.data() < begin || view.data() + view.size() > begin + lineLength_) return 0;
        return static_cast<std::uint32_t>(view.data() - begin) + 1;
    }

    // Starts the tokens of a line: the list takes its copy of the text, at
    // most kMaxLineLength characters of it, and puts kEndMark after it.
    void Start(std::string_view line) {
        lineLength_ = line.size() < kMaxLineLength ? line.size() : kMaxLineLength;
        line.copy(line_.data(), lineLength_);
        line_[lineLength_] = kEndMark;
        count_ = 0;
        ascii_ = kNotLookedAt;
    }
    // Whether every character of the line is ASCII; looked at once a line,
    // and only when asked (for the byte columns of a diagnostic).
    bool IsAscii() const {
        if (ascii_ == kNotLookedAt) ascii_ = cp437::IsAscii({line_.data(), lineLength_}) ? kAscii : kBeyondAscii;
        return ascii_ == kAscii;
    }
    // The character at the offset of the list's copy; at the line's length,
    // kEndMark.
    char At(std::size_t offset) const { return line_[offset]; }
    std::size_t lineLength() const { return lineLength_; }
    // Appends the characters of the line from the offset as they are written
    // (operators, string literals; a length of 0 for a statement end).
    void Append(std::size_t offset, std::size_t length) {
        if (static_cast<std::size_t>(count_) == tokens_.size()) return;  // cannot happen: see kMaxLineLength
        tokens_[static_cast<std::size_t>(count_++)] = {static_cast<std::uint16_t>(offset),
                                                       static_cast<std::uint16_t>(length)};
    }
    // Appends the word that begins at the offset, up to the first character
    // the table marks as ending a word (it must mark kEndMark), upper-cased
    // in the list's copy of the line; returns the offset after it. Finding
    // the end and upper-casing take one pass: every character of every word
    // passes here.
    std::size_t AppendWord(std::size_t offset, const std::array<bool, 256>& endsWord) {
        std::size_t end = offset;
        for (; !endsWord[static_cast<unsigned char>(line_[end])]; ++end) line_[end] = UpperCaseChar(line_[end]);
        Append(offset, end - offset);
        return end;
    }
    // Replaces a one-character token by another one in place (the SUB
    // statement turns its comma into a minus).
    void ReplaceCharacter(int i, char replacement) {
        if (i >= 0 && i < count_ && tokens_[static_cast<std::size_t>(i)].length == 1)
            line_[tokens_[static_cast<std::size_t>(i)].offset] = replacement;
    }
    // The 1-based character where a view into the list's copy of the line
    // begins (a token or a piece of one); 0 for text from elsewhere.
    std::uint32_t ColumnOf(std::string_view view) const {
        const char* begin = line_.data();
        if (view.data() < begin || view.data() > begin + lineLength_) return 0;
        return static_cast<std::uint32_t>(view.data() - begin) + 1;
    }
    bool LastIsEmpty() const { return count_ > 0 && tokens_[static_cast<std::size_t>(count_ - 1)].length == 0; }

private:
    struct Token {
        std::uint16_t offset = 0;  // in the line
        std::uint16_t length = 0;
    };
    std::array<char, kMaxLineLength + 1> line_{};  // and kEndMark
    std::size_t lineLength_ = 0;
    std::array<Token, kMaxLineLength + 1> tokens_{};
    int count_ = 0;
    enum : signed char { kNotLookedAt, kAscii, kBeyondAscii };
    mutable signed char ascii_ = kNotLookedAt;
};

// True for the token that ends a statement.
inline bool IsStatementEnd(std::string_view token) { return token.empty(); }
// True where an expression or a list must stop: the end of the statement or
// the ELSE of a single-line IF.
inline bool IsEndOrElse(std::string_view token) { return token.empty() || token == "ELSE"; }

}  // namespace velco
