// Symbol files: names for the addresses of a program, in the forms its tools
// write them.
//   DEF name 0xADDR     the NoICE file of sdld6808 -j
//   NAME = $ADDR        velco's PROG.sym
//   NAME EQU $ADDR      an assembler's equates
// Empty lines and lines starting with ";" are skipped in every file; after
// the address of the last two forms a ";" comment may follow. A name is any
// run of non-blank characters. An address is "$" or "0x" and up to $ffff.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"
#include "symbol_table.h"

namespace korv {

// A file with a DEF line is a NoICE file: its other lines (LOAD, FILE, ...)
// say nothing about names and are passed over, and so are the names the
// linker makes of its own (.__.ABS., and s_AREA with l_AREA for every area).
// In any other file, a line that is none of the forms is refused, with the
// file's name and the line's number. shownName is the name as shown.
Result<std::vector<NamedAddress>> ReadSymbolFile(std::istream& in, std::string_view shownName);

// As above from a file.
Result<std::vector<NamedAddress>> LoadSymbolFile(const std::filesystem::path& path, std::string_view shownName);

}  // namespace korv
