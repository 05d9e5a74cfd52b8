#include "listing/listing_format.h"

#include <charconv>

namespace velco::listing {

char* PutRightAligned(char* at, long long value, std::size_t width) {
    char digits[20];
    const auto length =
        static_cast<std::size_t>(std::to_chars(std::begin(digits), std::end(digits), value).ptr - digits);
    if (length < width) at = std::fill_n(at, width - length, ' ');
    return std::copy_n(digits, length, at);
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string RightAligned(long long value, std::size_t width) {
    std::string text(RightAlignedRoom(width), ' ');
    text.resize(static_cast<std::size_t>(PutRightAligned(text.data(), value, width) - text.data()));
    return text;
}

}  // namespace velco::listing
