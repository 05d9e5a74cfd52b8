// Character rules shared by the lexer, constants and file names.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velco {

// a..z and the seven code page 437 lower-case letters with an upper-case
// partner (a, o, u with diaeresis, e acute, n tilde, a ring, c cedilla).
constexpr std::array<char, 256> BuildUpperCaseTable() {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<char>(c);
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<char>(c - 'a' + 'A');
    constexpr unsigned char kLetters[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
                                             {0xA4, 0xA5}, {0x86, 0x8F}, {0x87, 0x80}};
    for (const auto& [lower, upper] : kLetters) table[lower] = static_cast<char>(upper);
    return table;
}
inline constexpr std::array<char, 256> kUpperCaseTable = BuildUpperCaseTable();

// A table: every character of every word of the source passes here.
inline char UpperCaseChar(char c) { return kUpperCaseTable[static_cast<unsigned char>(c)]; }
std::string UpperCased(std::string_view text);

// True when the two texts are the same. Words and names are a few
// characters long: a loop compares them with less work than the call of the
// library's memcmp that std::string_view's == makes, and the lookups of
// every token (keywords, operators, names) compare this way.
inline bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Removes every leading and every trailing double quote.
std::string_view StripQuotes(std::string_view text);

// Decimal digits of n with a leading "-" when negative.
std::string DecimalText(long long n);

}  // namespace velco
