// Symbol files: names for the addresses of a program, in the forms its tools
// write them.
//   DEF name 0xADDR     the NoICE file of sdld6808 -j
//   NAME = $ADDR        velco's PROG.sym
//   NAME EQU $ADDR      an assembler's equates
// and the assembler's and linker's own listings of names:
//   the symbol table of sdas6808 -s (NAME.sym), local names included
//   the map of sdld6808 -m (NAME.map)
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

// A name of the assembler's symbol table in a relocatable area: where the
// area begins only the linker knows.
struct AreaRelativeName {
    std::string area;
    std::uint16_t offset = 0;
    std::string name;
    bool global = false;
};

// What a symbol file holds: names with their addresses and, from an
// assembler's symbol table, names relative to their areas.
struct SymbolFileContent {
    std::vector<NamedAddress> names;
    std::vector<AreaRelativeName> relative;
};
Result<SymbolFileContent> ReadSymbolFileContent(std::istream& in, std::string_view shownName);
Result<SymbolFileContent> LoadSymbolFileContent(const std::filesystem::path& path, std::string_view shownName);

// The relative names placed by the global names of the same area that known
// holds (from the linker's map or NoICE file): the area of the module
// begins where such a name is less its offset. Areas without a known global
// name give nothing.
std::vector<NamedAddress> PlaceRelativeNames(const std::vector<AreaRelativeName>& relative, const SymbolTable& known);

}  // namespace korv
