// Puts the bytes of the binary file into the memory image at its origin.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "memory_image.h"

namespace korv {

struct BinaryLoad {
    bool loaded = false;
    std::uint64_t fileSize = 0;
    std::string failure;  // console text when not loaded
};

// The file must end at 0xffff or below; a larger file is refused before any
// of it is read, so even a huge file costs no time or memory. An origin above
// 0xffff is refused the same way. displayName is the name as it is shown.
BinaryLoad LoadBinaryFile(const std::filesystem::path& path, std::string_view displayName, std::uint32_t origin,
                          MemoryImage& memory);

}  // namespace korv
