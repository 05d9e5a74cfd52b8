// Upper-case hexadecimal digits for every text the compiler shows (the
// listing, byte code and machine code read back), written in place: a
// large listing holds hundreds of thousands of them.
#pragma once

#include <cstdint>
#include <string>

namespace velco {

// Writes the low `digits` digits of the value (at most eight) and returns
// the place after them.
inline char* PutHexDigits(char* at, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (digits > 8) digits = 8;
#pragma GCC unroll 8
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = kDigits[value & 0xF];
        value >>= 4;
    }
    return at + (digits > 0 ? digits : 0);
}

// Appends the value in as many digits as asked for (eight at most); the
// higher digits of a larger value are left out.
inline void AppendHexDigits(std::string& out, std::uint32_t value, int digits) {
    char text[8];
    out.append(text, static_cast<std::size_t>(PutHexDigits(text, value, digits) - text));
}

// The digits the value takes, and at least `atLeast`.
inline int HexWidth(std::uint32_t value, int atLeast) {
    int width = 1;
    while (width < 8 && (value >> (4 * width)) != 0) ++width;
    return width > atLeast ? width : atLeast;
}

inline std::string HexDigits(std::uint32_t value, int digits) {
    std::string out;
    AppendHexDigits(out, value, digits);
    return out;
}

// "$" and the digits: a number as the listing and assembler lines write it.
inline void AppendDollarHex(std::string& out, std::uint32_t value, int digits) {
    out += '$';
    AppendHexDigits(out, value, digits);
}

inline std::string DollarHex(std::uint32_t value, int digits) {
    std::string out;
    AppendDollarHex(out, value, digits);
    return out;
}

}  // namespace velco
