// The last sections of the listing: the symbols sorted by name and by
// address, the memory used and the map of the variable RAM.
#pragma once

#include <string>
#include <string_view>

namespace velco {

struct Compiler;
class TextWriter;

namespace listing {

class ProgramNames;
struct ProgramSymbol;

void AddSymbolSections(TextWriter& out, const ProgramNames& names);
void AddMemorySection(TextWriter& out, const Compiler& c, const ProgramNames& names);

// What the symbol table says of one name: its sort ("BYTE", "Label",
// "Tabelle", ...) and its value (index, RAM place and address, constant
// value, address in the image), as the listing shows them.
std::string_view SortName(const ProgramSymbol& s);
std::string SymbolDetail(const ProgramSymbol& s, const ProgramNames& names);

}  // namespace listing
}  // namespace velco
