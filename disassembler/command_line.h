// KORV [OPTIONEN] BINAERDATEI [ORG-ADRESSE [START-ADRESSE]]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "result.h"

namespace korv {

inline constexpr std::uint16_t kDefaultAddress = 0xFD01;

struct StartOptions {
    enum class Action { Usage, Help, View };
    Action action = Action::View;
    std::string binaryFile;  // as given, for opening the file
    std::uint32_t origin = kDefaultAddress;
    std::uint16_t startAddress = kDefaultAddress;
    std::vector<std::string> symbolFiles;  // --symbols, in the order given
};

// The words after the program name, as the shell split them (quotes are
// already gone). The usage text is to be shown for no words, only blanks,
// or one of "?", "/?", "-?", "-h"; with the options too for "--help".
// Options come before the file, each as --name=value or --name value, and
// "--" ends them. A fourth word is ignored. An address word that its
// notation does not read to its end, an unknown option and one without its
// value are refused, with the console text that says so.
Result<StartOptions> ParseCommandLine(const std::vector<std::string>& words);

}  // namespace korv
