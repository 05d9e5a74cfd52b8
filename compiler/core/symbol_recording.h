// Adding to the run's symbol list: names and records, each with the place
// of the statement that made it, and the record of where the program defines
// and uses its names (when the run records them).
#pragma once

#include <string_view>

#include "core/records/name_index.h"
#include "core/records/symbol_list.h"

namespace velco {

struct Compiler;

// Appends a name or a record; with the list full, prints "Kein weiterer
// Platz in der Liste" and ends the run.
int AddEntry(Compiler& c, SymbolEntry entry);
// Records a use the compiler has resolved (when the run records names): the
// token, a view into the current line, names the entry of that class and
// name. Text from elsewhere (a table file) is no use of the program's text.
void NoteUse(Compiler& c, std::string_view token, NameClass nameClass);
void NoteUse(Compiler& c, std::string_view token, const SymbolEntry& entry);
int AddRecord(Compiler& c, Record&& record);
// A record made by the statement being compiled.
int AddRecord(Compiler& c, RecordKind kind, RecordData data);

}  // namespace velco
