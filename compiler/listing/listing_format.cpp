#include "listing/listing_format.h"

namespace velco::listing {

char* PutRightAligned(char* at, long long value, std::size_t width) {
    unsigned long long rest = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    std::size_t length = value < 0 ? 2 : 1;
    for (unsigned long long v = rest; v >= 10; v /= 10) ++length;
    if (length < width) at = std::fill_n(at, width - length, ' ');
    if (value < 0) *at = '-';
    char* const end = at + length;
    char* digit = end;
    do {
        *--digit = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return end;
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
