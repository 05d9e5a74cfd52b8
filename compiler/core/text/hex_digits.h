// Upper-case hexadecimal digits for every text the compiler shows (the
// listing, byte code and machine code read back), written in place: a
// large listing holds hundreds of thousands of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace velco {

// The two digits of every byte value: most numbers shown are bytes and
// addresses, written a byte at a time from the table.
inline constexpr auto kHexPairs = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t value = 0; value < pairs.size(); ++value)
        pairs[value] = {kDigits[value >> 4], kDigits[value & 0xF]};
    return pairs;
}();

// Writes the low `digits` digits of the value (at most eight) and returns
// the place after them.
inline char* PutHexDigits(char* at, std::uint32_t value, int digits) {
    if (digits > 8) digits = 8;
    if (digits <= 0) return at;
    int left = digits;  // digits not yet written, from the right
#pragma GCC unroll 4
    for (; left >= 2; left -= 2) {
        std::copy_n(kHexPairs[value & 0xFF].data(), 2, at + left - 2);
        value >>= 8;
    }
    if (left == 1) at[0] = kHexPairs[value & 0xF][1];
    return at + digits;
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
