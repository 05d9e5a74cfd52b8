// The file korv disassembles, loaded into the memory image: a raw binary
// at its origin, or a record file (S-records, Intel HEX) whose records say
// where their bytes go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "memory_image.h"
#include "result.h"

namespace korv {

// ORG-ADRESSE and START-ADRESSE when the command line does not give them.
inline constexpr std::uint16_t kDefaultAddress = 0xFD01;

enum class FileFormat : std::uint8_t { Detect, Binary, SRecord, IntelHex, Dat };

// Consecutive loaded addresses.
struct Region {
    std::uint16_t first;
    std::uint16_t last;
};

struct LoadedFile {
    FileFormat format = FileFormat::Binary;  // as recognised or forced, never Detect
    // The lowest loaded address (a raw file's origin) and the number of
    // bytes from there to the highest one; for a raw file its size.
    std::uint32_t origin = 0;
    std::uint64_t span = 0;
    // In address order; none for an empty raw file.
    std::vector<Region> regions;
    // A record file's start address record, when it names a loaded address;
    // a .dat's first SYS byte (or its first BASIC byte without SYS bytes).
    std::optional<std::uint16_t> startRecord;
};

// Loads the file, or gives the console text that says why not; the image
// is changed only when the whole file loads. Detect takes a regular file
// whose first non-empty line has the form of a record as a record file,
// anything else as a raw binary. origin: where a raw file's first byte
// goes (nothing: 0xfd01); for a record file the address its lowest byte is
// moved to, with every other byte and the start record moved alike
// (nothing: the records' own addresses). A file whose first line is
// "CCTRL-BASIC" is velco's .dat: its SYS bytes go to origin (nothing:
// 0xfd01), its BASIC bytes to uprogbase + 4, only when uprogbase is given.
Result<LoadedFile> LoadProgramFile(const std::filesystem::path& path, std::string_view displayName, FileFormat format,
                                   std::optional<std::uint32_t> origin, MemoryImage& memory,
                                   std::optional<std::uint16_t> uprogbase = std::nullopt);

}  // namespace korv
