#include "core/symbol_recording.h"

#include <cstdint>
#include <utility>

#include "core/compiler_context.h"
#include "core/diagnostics.h"

namespace velco {
namespace {

// A record passes on by reference: every copy of its variant on the way is work.
template <typename T>
int AddToList(Compiler& c, T&& item) {
    if (c.symbols.full()) {
        PrintUncountedLine(c, "Kein weiterer Platz in der Liste");
        throw FatalStop{};
    }
    return c.symbols.Append(std::forward<T>(item));
}

// The first character of a name the program wrote (compiler-made labels
// begin otherwise).
bool IsProgramName(std::string_view name) { return !name.empty() && name[0] >= 'A' && name[0] <= 'Z'; }

// A definition made by the current statement: its place is that of the
// line's token that spells the name (a label as "#NAME").
void NoteDefinition(Compiler& c, const SymbolEntry& entry) {
    if (!c.names.recording() || c.reading.currentSource < 0 || !IsProgramName(entry.name)) return;
    SourcePosition where = Here(c);
    TokenSpan span;
    for (int i = 0; i < c.reading.tokens.count(); ++i) {
        std::string_view token = c.reading.tokens[i];
        if (!token.empty() && token[0] == '#') token.remove_prefix(1);
        if (token == entry.name) {
            where.column = c.reading.tokens.ColumnOf(token);
            span = SpanOfCharacters(c.reading, where.column, static_cast<std::uint32_t>(token.size()));
            break;
        }
    }
    c.names.Define(entry.name, entry.IsIdentifier() ? NameClass::kIdentifier : NameClass::kLabel, entry.kind, where,
                   span);
}

}  // namespace

int AddEntry(Compiler& c, SymbolEntry entry) {
    NoteDefinition(c, entry);
    return AddToList(c, std::move(entry));
}

void NoteUse(Compiler& c, std::string_view token, NameClass nameClass) {
    if (!c.names.recording() || c.reading.currentSource < 0 || !IsProgramName(token)) return;
    SourcePosition where = Here(c);
    where.column = c.reading.tokens.ColumnOf(token);
    if (where.column == 0) return;
    c.names.Use(token, nameClass, where, static_cast<std::uint32_t>(token.size()));
}

void NoteUse(Compiler& c, std::string_view token, const SymbolEntry& entry) {
    NoteUse(c, token, entry.IsIdentifier() ? NameClass::kIdentifier : NameClass::kLabel);
}

int AddRecord(Compiler& c, Record&& record) { return AddToList(c, std::move(record)); }

int AddRecord(Compiler& c, RecordKind kind, RecordData data) {
    return AddToList(c, Record{kind, Here(c), std::move(data), SpanOfToken(c.reading, c.reading.statementStart)});
}

}  // namespace velco
