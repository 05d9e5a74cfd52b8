// Character rules shared by the lexer, constants and file names.
#pragma once

#include <string>
#include <string_view>

namespace velco {

// a..z and the seven code page 437 lower-case letters with an upper-case
// partner (a, o, u with diaeresis, e acute, n tilde, a ring, c cedilla).
// Inline: every character of every word of the source passes here.
inline char UpperCaseChar(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    switch (static_cast<unsigned char>(c)) {
    case 0x84: return '\x8E';
    case 0x94: return '\x99';
    case 0x81: return '\x9A';
    case 0x82: return '\x90';
    case 0xA4: return '\xA5';
    case 0x86: return '\x8F';
    case 0x87: return '\x80';
    default: return c;
    }
}
std::string UpperCased(std::string_view text);

// Removes every leading and every trailing double quote.
std::string_view StripQuotes(std::string_view text);

// Decimal digits of n with a leading "-" when negative.
std::string DecimalText(long long n);

}  // namespace velco
