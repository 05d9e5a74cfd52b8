// The .sym file: "NAME = $ADDR" for every name an assembler line could use
// as an address at the end of the program, for the disassembler to show.
#pragma once

#include <string>

namespace velco {

struct Compiler;

namespace listing {

class ProgramNames;

std::string SymbolFileText(const Compiler& c, const ProgramNames& names);

}  // namespace listing
}  // namespace velco
