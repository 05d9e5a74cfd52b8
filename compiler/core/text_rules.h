// Character rules shared by the lexer, constants and file names.
#pragma once

#include <string>
#include <string_view>

namespace velco {

// a..z and the seven code page 437 lower-case letters with an upper-case
// partner (a, o, u with diaeresis, e acute, n tilde, a ring, c cedilla).
char UpperCaseChar(char c);
std::string UpperCased(std::string_view text);

// Removes every leading and every trailing double quote.
std::string_view StripQuotes(std::string_view text);

// Decimal digits of n with a leading "-" when negative.
std::string DecimalText(long long n);

}  // namespace velco
