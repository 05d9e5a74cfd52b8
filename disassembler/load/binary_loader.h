// Puts the bytes of the binary file into the memory image at its origin.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "memory_image.h"
#include "result.h"

namespace korv {

// Gives the file size, or the console text that says why nothing was
// loaded. The file must end at 0xffff or below; a larger file is refused before any
// of it is read, so even a huge file costs no time or memory. An origin above
// 0xffff is refused the same way. displayName is the name as it is shown.
// The console texts of a file that is not there, and of one whose size bytes
// from origin on would not fit below 0x10000.
Refusal FileMissing(std::string_view displayName);

// Opens a file korv reads as a whole (not a directory, which a stream would
// open on some systems and then read as empty); false when it cannot.
bool OpenInputFile(const std::filesystem::path& path, std::ifstream& in);
Refusal OutOfAddressSpace(std::string_view displayName, std::uint32_t origin, std::uint64_t size);

Result<std::uint64_t> LoadBinaryFile(const std::filesystem::path& path, std::string_view displayName,
                                     std::uint32_t origin, MemoryImage& memory);

}  // namespace korv
