#include "symbol_table.h"

#include "ascii_text.h"

namespace korv {
namespace {

// Names are compared without regard to the case of their ASCII letters.
std::string Folded(std::string_view name) { return ascii::Lowered(name); }

}  // namespace

void SymbolTable::Add(const NamedAddress& entry) {
    shown_.try_emplace(entry.address, entry.name);
    byName_.try_emplace(Folded(entry.name), entry.address);
}

void SymbolTable::Add(const std::vector<NamedAddress>& entries) {
    for (const NamedAddress& entry : entries) Add(entry);
}

const std::string* SymbolTable::NameAt(std::uint16_t address) const {
    const auto found = shown_.find(address);
    return found == shown_.end() ? nullptr : &found->second;
}

std::optional<std::uint16_t> SymbolTable::AddressOf(std::string_view name) const {
    const auto found = byName_.find(Folded(name));
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

}  // namespace korv
