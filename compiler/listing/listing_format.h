// Small text helpers shared by the sections of the listing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/hex_digits.h"
#include "core/text/text_writer.h"

namespace velco::listing {

inline constexpr std::string_view kLineEnd = "\r\n";

// "$" and four hexadecimal digits.
inline std::string Address(unsigned value) { return DollarHex(value & 0xFFFF, 4); }

// The number right-aligned in the width (never cut), written at `at`;
// returns the place after it.
char* PutRightAligned(char* at, long long value, std::size_t width);
// Most characters PutRightAligned writes for a width of at most that.
constexpr std::size_t RightAlignedRoom(std::size_t width) { return std::max<std::size_t>(width, 20); }

// The text padded with blanks to the width (never cut).
std::string Padded(std::string_view text, std::size_t width);
// The number right-aligned in the width.
std::string RightAligned(long long value, std::size_t width);

// Lines of a listing file: each is ended with CR LF. A line may also be
// written piece by piece and ended with EndLine().
inline void EndLine(TextWriter& out) { out.Append(kLineEnd); }
inline void AddLine(TextWriter& out, std::string_view line) {
    out.Append(line);
    EndLine(out);
}
inline void AddBlankLine(TextWriter& out) { EndLine(out); }

}  // namespace velco::listing
