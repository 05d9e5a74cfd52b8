#include "hex_text.h"

namespace korv {

void WriteLowerHex(char* at, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i, value >>= 4) at[i] = kDigits[value & 0xF];
}

void AppendLowerHex(std::string& out, std::uint32_t value, int digits) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(digits));
    WriteLowerHex(out.data() + at, value, digits);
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
