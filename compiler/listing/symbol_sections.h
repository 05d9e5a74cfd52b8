// The last sections of the listing: the symbols sorted by name and by
// address, the memory used and the map of the variable RAM.
#pragma once

namespace velco {

struct Compiler;

namespace listing {

class Lines;
class ProgramNames;

void AddSymbolSections(Lines& out, const ProgramNames& names);
void AddMemorySection(Lines& out, const Compiler& c, const ProgramNames& names);

}  // namespace listing
}  // namespace velco
