// The info file: what the user knows about a program that its bytes do not
// say. One statement per line, "#" starts a comment; addresses are
// hexadecimal as in the viewer's commands ("e000", "$e000", "0xe000"), a
// range is "FIRST-LAST" (both included) or a single address:
//   code      RANGE        code: decoded from its first byte on
//   bytes     RANGE        data shown as bytes
//   words     RANGE        data shown as 16-bit words, high byte first
//   text      RANGE        data shown as text
//   jumptable RANGE        words, each the address of code
//   entry     ADDR         code starts here
//   label     ADDR NAME    a name for the address
//   comment   ADDR TEXT    a comment on the line of the address
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace korv {

struct InfoRange {
    enum class Kind : std::uint8_t { Code, Bytes, Words, Text, JumpTable };
    Kind kind;
    std::uint16_t first;
    std::uint16_t last;
};

struct InfoLabel {
    std::uint16_t address;
    std::string name;
};

struct InfoFile {
    std::vector<InfoRange> ranges;
    std::vector<std::uint16_t> entries;
    std::vector<InfoLabel> labels;
    std::vector<InfoLabel> comments;  // the text in place of a name
};

// Reads the file, or gives the console text that names the file (as
// shownName), the line and what is wrong with it.
Result<InfoFile> ReadInfoFile(std::istream& in, std::string_view shownName);
Result<InfoFile> LoadInfoFile(const std::filesystem::path& path, std::string_view shownName);

}  // namespace korv
