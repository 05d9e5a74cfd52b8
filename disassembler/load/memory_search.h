// Looking for a run of bytes in the memory image.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "memory_image.h"
#include "result.h"

namespace korv {

// Hexadecimal bytes separated by blanks ("a6 10 b7"), texts in double quotes
// ("\"Hallo\""), or both in turn; a text stands for its bytes as typed. The
// reason why not is a text for the message row.
Result<std::vector<std::uint8_t>> ParseSearchPattern(std::string_view argument);

// The first address from first on, going up and round past 0xffff to 0x0000,
// where the bytes stand; first itself comes first and first - 1 last. A match
// may run on past 0xffff into 0x0000.
std::optional<std::uint16_t> FindBytes(const MemoryImage& memory, const std::vector<std::uint8_t>& bytes,
                                       std::uint16_t first);

}  // namespace korv
