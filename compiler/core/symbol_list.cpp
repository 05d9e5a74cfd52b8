#include "core/symbol_list.h"

#include <algorithm>

#include "core/compiler_context.h"
#include "core/diagnostics.h"

namespace velco {

int SymbolList::Append(SymbolEntry entry) {
    const int index = static_cast<int>(entries_.size());
    if (entry.IsIdentifier())
        firstIdentifier_.try_emplace(entry.name, index);
    else
        firstLabel_.try_emplace(entry.name, index);
    entries_.emplace_back(std::move(entry));
    return index;
}

int SymbolList::Append(Record record) {
    const int index = static_cast<int>(entries_.size());
    Stack(record.kind).push_back(index);
    entries_.emplace_back(std::move(record));
    return index;
}

bool SymbolList::IsNewIdentifier(std::string_view name) const { return LookupIdentifier(name) == nullptr; }

bool SymbolList::IsNewLabel(std::string_view name) const { return FindLabelIndex(name) < 0; }

const SymbolEntry* SymbolList::LookupIdentifier(std::string_view name) const {
    auto it = firstIdentifier_.find(name);
    return it == firstIdentifier_.end() ? nullptr : &Symbol(it->second);
}

int SymbolList::FindLabelIndex(std::string_view name) const {
    auto it = firstLabel_.find(name);
    return it == firstLabel_.end() ? -1 : it->second;
}

std::uint16_t SymbolList::FindLabel(std::string_view name) const {
    const int index = FindLabelIndex(name);
    return index < 0 ? 0 : Symbol(index).value;
}

void SymbolList::PruneBack(std::vector<int>& stack) {
    while (!stack.empty() && !IsOpen(stack.back())) stack.pop_back();
}

int SymbolList::NewestOpen(RecordKind kind, const std::function<bool(const Record&)>& test) {
    auto& stack = Stack(kind);
    PruneBack(stack);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const Record& record = RecordOf(*it);
        if (!record.open) continue;
        if (!test || test(record)) return *it;
    }
    return -1;
}

std::vector<int> SymbolList::OpenOfKind(RecordKind kind) {
    auto& stack = Stack(kind);
    stack.erase(std::remove_if(stack.begin(), stack.end(), [&](int i) { return !IsOpen(i); }), stack.end());
    return stack;
}

namespace {

template <typename T> int AddToList(Compiler& c, T item) {
    if (c.symbols.full()) {
        PrintUncountedLine(c, "Kein weiterer Platz in der Liste");
        throw FatalStop{};
    }
    return c.symbols.Append(std::move(item));
}

}  // namespace

int AddEntry(Compiler& c, SymbolEntry entry) { return AddToList(c, std::move(entry)); }

int AddRecord(Compiler& c, Record record) { return AddToList(c, std::move(record)); }

int AddRecord(Compiler& c, RecordKind kind, RecordData data) {
    return AddToList(c, Record{kind, true, Here(c), std::move(data)});
}

}  // namespace velco
