// The .sym file: "NAME = $ADDR" for every name an assembler line could use
// as an address at the end of the program, for the disassembler to show.
#pragma once

namespace velco {

struct Compiler;
class TextWriter;

namespace listing {

class ProgramNames;

void WriteSymbolFile(TextWriter& out, const Compiler& c, const ProgramNames& names);

}  // namespace listing
}  // namespace velco
