// Small text helpers shared by the sections of the listing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/hex_digits.h"

namespace velco::listing {

inline constexpr const char* kLineEnd = "\r\n";

// "$" and four hexadecimal digits.
inline std::string Address(unsigned value) { return DollarHex(value & 0xFFFF, 4); }

// The text padded with blanks to the width (never cut).
std::string Padded(std::string_view text, std::size_t width);
// The number right-aligned in the width.
std::string RightAligned(long long value, std::size_t width);

// Lines of the listing: each is ended with CR LF. A line may also be
// written piece by piece into text() and ended with EndLine().
class Lines {
public:
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }
    void Add(std::string_view line) {
        text_.append(line);
        text_ += kLineEnd;
    }
    void Blank() { text_ += kLineEnd; }
    // Ends a line written into text() in place.
    void EndLine() { text_ += kLineEnd; }
    std::string& text() { return text_; }

private:
    std::string text_;
};

}  // namespace velco::listing
