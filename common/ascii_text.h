// Small text helpers for ASCII: blanks at the ends of a text, and the case
// of the letters A to Z. Code page 437 letters are the compiler's own rule
// (compiler/core/text/text_rules.h), not these.
#pragma once

#include <string>
#include <string_view>

namespace ascii {

// The text without the characters of `blanks` at its ends.
constexpr std::string_view Trim(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text without the blanks (' ') at its ends.
constexpr std::string_view TrimBlanks(std::string_view text) { return Trim(text, " "); }

constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLower(c);
    return out;
}

inline std::string Uppered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpper(c);
    return out;
}

// Whether the texts are the same but for the case of their ASCII letters.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

}  // namespace ascii
