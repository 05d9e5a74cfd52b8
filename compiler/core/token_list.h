// The tokens of the current source line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velco {

// Words are upper case, operators single characters, string literals keep
// their quotes and case, and every ":" and the line end give an empty token.
// The slot one beyond the count is an empty token as well; reading further
// out also gives an empty token, so a handler can never run off the line.
class TokenList {
public:
    int count() const { return static_cast<int>(tokens_.size()); }
    const std::string& operator[](int i) const {
        static const std::string kEmpty;
        return i >= 0 && i < count() ? tokens_[static_cast<std::size_t>(i)] : kEmpty;
    }
    void Clear() { tokens_.clear(); }
    void Append(std::string token) { tokens_.push_back(std::move(token)); }
    // Replaces a token in place (the SUB statement rewrites its comma).
    void Replace(int i, std::string token) {
        if (i >= 0 && i < count()) tokens_[static_cast<std::size_t>(i)] = std::move(token);
    }
    bool LastIsEmpty() const { return !tokens_.empty() && tokens_.back().empty(); }

private:
    std::vector<std::string> tokens_;
};

// True for the token that ends a statement.
inline bool IsStatementEnd(std::string_view token) { return token.empty(); }
// True where an expression or a list must stop: the end of the statement or
// the ELSE of a single-line IF.
inline bool IsEndOrElse(std::string_view token) { return token.empty() || token == "ELSE"; }

}  // namespace velco
