// The number notations of the command line and of the viewer's commands.
#pragma once

#include <cstdint>
#include <string_view>

namespace korv {

// An address word of the command line: "$" hex, "&h" hex, "&o" octal,
// "&b" binary, otherwise decimal. The number ends at the first character that
// cannot continue it (no digits at all give 0). Values beyond 32 bits are
// held at 0xffffffff: far outside the address space either way.
std::uint32_t ParseCommandLineNumber(std::string_view word);

// The same notation taken modulo 65536 (START-ADRESSE).
std::uint16_t ParseCommandLineAddress(std::string_view word);

// The argument of a viewer command: "#" decimal, "$" hex, "&h"/"&o"/"&b" as
// above, anything else hex; taken modulo 65536.
std::uint16_t ParseCommandAddress(std::string_view argument);

}  // namespace korv
