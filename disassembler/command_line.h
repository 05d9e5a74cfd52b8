// KORV BINAERDATEI [ORG-ADRESSE [START-ADRESSE]]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "result.h"

namespace korv {

inline constexpr std::uint16_t kDefaultAddress = 0xFD01;

struct StartOptions {
    enum class Action { Usage, View };
    Action action = Action::View;
    std::string binaryFile;  // as given, for opening the file
    std::uint32_t origin = kDefaultAddress;
    std::uint16_t startAddress = kDefaultAddress;
};

// The words after the program name, as the shell split them (quotes are
// already gone). The usage text is to be shown for no words, only blanks,
// or one of "?", "/?", "-?", "-h", "--help". A fourth word is ignored. An
// address word that its notation does not read to its end is refused, with
// the console text that says so.
Result<StartOptions> ParseCommandLine(const std::vector<std::string>& words);

}  // namespace korv
