// velco's .dat file: "CCTRL-BASIC", the count and the bytes of the BASIC
// byte code, then the count and the bytes of the SYS area, all as decimal
// numbers. It says where neither part goes on the board: the SYS bytes run
// from the address the SYS statement calls (korv's ORG-ADRESSE), the BASIC
// bytes from the program's UPROGBASE + 4 (their first byte is address 4 of
// the compiler's image).
#pragma once

#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

#include "result.h"

namespace korv {

// The first line of every .dat file.
inline constexpr std::string_view kDatFirstLine = "CCTRL-BASIC";

// A .dat's BASIC byte 0 is the image address 4 of its program.
inline constexpr std::uint16_t kDatBasicOffset = 4;

struct DatContent {
    std::vector<std::uint8_t> basic;
    std::vector<std::uint8_t> sys;
};

// Whether a line is the first line of a .dat (a CR before the LF and
// trailing blanks do not count).
bool IsDatFirstLine(std::string_view line);

// Reads the whole file, or gives the console text that names the file (as
// displayName), the line and what is wrong: a first line that is not
// "CCTRL-BASIC", a word that is no number from 0 to 255 (or, for a count,
// above 65535), fewer bytes than a count says, or anything after the SYS
// bytes.
Result<DatContent> ReadDatFile(std::istream& in, std::string_view displayName);

}  // namespace korv
