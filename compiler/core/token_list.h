// The tokens of the current source line.
#pragma once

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
class TokenList {
public:
    int count() const { return count_; }
    const std::string& operator[](int i) const {
        return i >= 0 && i < count_ ? slots_[static_cast<std::size_t>(i)].text : kEmpty;
    }
    // The 1-based character of the line where the token begins; 0 for the
    // slots beyond the count and for tokens made without a position.
    std::uint32_t column(int i) const { return i >= 0 && i < count_ ? slots_[static_cast<std::size_t>(i)].column : 0; }
    void Clear() { count_ = 0; }
    void Append(std::string_view token, std::uint32_t column = 0) {
        std::string& slot = NextSlot(column);
        slot.clear();
        slot.append(token);
    }
    // Appends a word, upper-cased.
    void AppendWord(std::string_view word, std::uint32_t column = 0) {
        std::string& slot = NextSlot(column);
        slot.clear();
        slot.append(word);
        for (char& ch : slot) ch = UpperCaseChar(ch);
    }
    // Replaces a token in place (the SUB statement rewrites its comma).
    void Replace(int i, std::string token) {
        if (i >= 0 && i < count_) slots_[static_cast<std::size_t>(i)].text = std::move(token);
    }
    bool LastIsEmpty() const { return count_ > 0 && slots_[static_cast<std::size_t>(count_ - 1)].text.empty(); }

private:
    // The strings of earlier lines are kept and refilled, so that a token
    // costs no allocation of its own.
    std::string& NextSlot(std::uint32_t column) {
        if (static_cast<std::size_t>(count_) == slots_.size()) slots_.emplace_back();
        Slot& slot = slots_[static_cast<std::size_t>(count_++)];
        slot.column = column;
        return slot.text;
    }

    // A class constant rather than a local static: no guard on every read.
    inline static const std::string kEmpty;

    struct Slot {
        std::string text;
        std::uint32_t column = 0;
    };
    std::vector<Slot> slots_;
    int count_ = 0;
};

// True for the token that ends a statement.
inline bool IsStatementEnd(std::string_view token) { return token.empty(); }
// True where an expression or a list must stop: the end of the statement or
// the ELSE of a single-line IF.
inline bool IsEndOrElse(std::string_view token) { return token.empty() || token == "ELSE"; }

}  // namespace velco
