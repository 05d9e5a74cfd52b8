#include "hex_text.h"

namespace korv {

void AppendLowerHex(std::string& out, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

std::string LowerHex(std::uint32_t value, int digits) {
    std::string out;
    AppendLowerHex(out, value, digits);
    return out;
}

std::string UpperHex(std::int64_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (value < 0) return "-" + UpperHex(-value);
    std::string reversed;
    auto rest = static_cast<std::uint64_t>(value);
    do {
        reversed += kDigits[rest & 0xF];
        rest >>= 4;
    } while (rest != 0);
    return {reversed.rbegin(), reversed.rend()};
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace korv
