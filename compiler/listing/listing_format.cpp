#include "listing/listing_format.h"

#include <algorithm>

namespace velco::listing {

void AppendHexDigits(std::string& out, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[8];  // a 32-bit value has eight digits at most
    const int shown = std::clamp(digits, 0, 8);
    for (int i = shown - 1; i >= 0; --i) {
        text[i] = kDigits[value & 0xF];
        value >>= 4;
    }
    out.append(text, static_cast<std::size_t>(shown));
}

std::string HexDigits(unsigned value, int digits) {
    std::string out;
    AppendHexDigits(out, value, digits);
    return out;
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string RightAligned(long long value, std::size_t width) {
    const std::string digits = std::to_string(value);
    return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

}  // namespace velco::listing
