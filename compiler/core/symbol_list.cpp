#include "core/symbol_list.h"

#include <algorithm>

#include "core/compiler_context.h"
#include "core/diagnostics.h"

namespace velco {

int SymbolList::Append(SymbolEntry entry) {
    const int index = static_cast<int>(entries_.size());
    const std::string& name = entry.name;
    if (entry.IsIdentifier()) {
        firstIdentifier_.try_emplace(name, index);
    } else if (!name.empty() && IsTagLetter(name[0])) {
        Stack(name[0]).push_back(index);
    } else {
        firstLabel_.try_emplace(name, index);
    }
    entries_.push_back(std::move(entry));
    return index;
}

bool SymbolList::IsNewIdentifier(std::string_view name) const { return LookupIdentifier(name) == nullptr; }

bool SymbolList::IsNewLabel(std::string_view name) const { return FindLabelIndex(name) < 0; }

const SymbolEntry* SymbolList::LookupIdentifier(std::string_view name) const {
    auto it = firstIdentifier_.find(name);
    return it == firstIdentifier_.end() ? nullptr : &entries_[static_cast<std::size_t>(it->second)];
}

int SymbolList::FindLabelIndex(std::string_view name) const {
    // Bookkeeping names start with a lower-case tag letter (or a blank once
    // retired), so a label name never matches one of them.
    if (name.empty() || IsTagLetter(name[0]) || name[0] == ' ') return -1;
    auto it = firstLabel_.find(name);
    return it == firstLabel_.end() ? -1 : it->second;
}

std::uint16_t SymbolList::FindLabel(std::string_view name) const {
    const int index = FindLabelIndex(name);
    return index < 0 ? 0 : entries_[static_cast<std::size_t>(index)].value;
}

void SymbolList::PruneBack(std::vector<int>& stack) {
    while (!stack.empty() && entries_[static_cast<std::size_t>(stack.back())].name[0] == ' ') stack.pop_back();
}

int SymbolList::NewestActive(char tag, const std::function<bool(const SymbolEntry&)>& test) {
    auto& stack = Stack(tag);
    PruneBack(stack);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const SymbolEntry& e = entries_[static_cast<std::size_t>(*it)];
        if (e.name[0] != tag) continue;
        if (!test || test(e)) return *it;
    }
    return -1;
}

std::vector<int> SymbolList::ActiveWithTag(char tag) {
    auto& stack = Stack(tag);
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [&](int i) { return entries_[static_cast<std::size_t>(i)].name[0] != tag; }),
                stack.end());
    return stack;
}

void SymbolList::Retire(int index) {
    std::string& name = entries_[static_cast<std::size_t>(index)].name;
    if (!name.empty()) name[0] = ' ';
}

int AddEntry(Compiler& c, SymbolEntry entry) {
    if (c.symbols.full()) {
        PrintDirectLine(c, "Kein weiterer Platz in der Liste");
        throw FatalStop{};
    }
    return c.symbols.Append(std::move(entry));
}

}  // namespace velco
