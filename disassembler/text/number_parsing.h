// The number notations of the command line and of the viewer's commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korv {

// An address word of the command line: "$" hex, "&h" hex, "&o" octal,
// "&b" binary, "0x" hex, otherwise decimal. Nothing when the notation does
// not read the word to its end ("e000", "$12xy", "0x", "$"): such a word is
// refused rather than taken as the number before its first stray
// character. Values beyond 32 bits are held at 0xffffffff: far outside the
// address space either way.
std::optional<std::uint32_t> ParseCommandLineNumber(std::string_view word);

// The same notation taken modulo 65536 (START-ADRESSE).
std::optional<std::uint16_t> ParseCommandLineAddress(std::string_view word);

// The argument of a viewer command: "#" decimal, "$" hex, "&h"/"&o"/"&b"
// and "0x" as above, anything else hex; taken modulo 65536. Nothing when
// the notation does not read the argument to its end ("zz", "#12x").
std::optional<std::uint16_t> ParseCommandAddress(std::string_view argument);

}  // namespace korv
