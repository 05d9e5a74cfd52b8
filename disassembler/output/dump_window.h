// The rows of the memory dump window.
#pragma once

#include <cstdint>
#include <string>

#include "memory_image.h"

namespace korv {

inline constexpr int kDumpBytesPerRow = 16;

// 80 columns: the address, " :", 16 bytes in hex in two groups of eight with
// "--" between them, then the 16 bytes as characters (below 0x20 as ".").
// A row that reaches 0xffff goes on with 0x0000.
std::string DumpRow(const MemoryImage& memory, std::uint16_t address);

}  // namespace korv
