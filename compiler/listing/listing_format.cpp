#include "listing/listing_format.h"

namespace velco::listing {

void AppendHexDigits(std::string& out, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::size_t end = out.size();
    out.append(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[end + static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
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
