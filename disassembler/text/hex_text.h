// Number formatting used by the decoder, the windows and the messages.
#pragma once

#include <cstdint>
#include <string>

namespace korv {

// Appends value as lower-case hexadecimal, zero-padded (or cut) to digits.
void AppendLowerHex(std::string& out, std::uint32_t value, int digits);
// The same digits written over the ones at `at`.
void WriteLowerHex(char* at, std::uint32_t value, int digits);
std::string LowerHex(std::uint32_t value, int digits);

// Upper-case hexadecimal without leading zeros ("FD01", "0"); negative
// values keep their sign ("-1").
std::string UpperHex(std::int64_t value);

// The value of a hexadecimal digit in either case, or -1.
int HexDigitValue(char c);

}  // namespace korv
