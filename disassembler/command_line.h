// KORV BINAERDATEI [ORG-ADRESSE [START-ADRESSE]]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korv {

inline constexpr std::uint16_t kDefaultAddress = 0xFD01;

struct StartOptions {
    std::string binaryFile;  // as given, for opening the file
    std::uint32_t origin = kDefaultAddress;
    std::uint16_t startAddress = kDefaultAddress;
};

// The words after the program name, as the shell split them (quotes are
// already gone). Gives nothing when the usage text is to be shown: no words,
// only blanks, or one of "?", "/?", "-?", "-h", "--help". A fourth word is
// ignored.
std::optional<StartOptions> ParseCommandLine(const std::vector<std::string>& words);

}  // namespace korv
