#include "symbol_table.h"

#include "ascii_text.h"

namespace korv {
namespace {

// Names are compared without regard to the case of their ASCII letters.
std::string Folded(std::string_view name) { return ascii::Lowered(name); }

}  // namespace

void SymbolTable::Add(const NamedAddress& entry) {
    if (slot_.empty()) slot_.assign(kAddresses, -1);
    if (slot_[entry.address] < 0) {
        slot_[entry.address] = static_cast<std::int32_t>(shown_.size());
        shown_.push_back(entry.name);
    }
    byName_.try_emplace(Folded(entry.name), entry.address);
}

void SymbolTable::Add(const std::vector<NamedAddress>& entries) {
    for (const NamedAddress& entry : entries) Add(entry);
}

const std::string* SymbolTable::NameAt(std::uint16_t address) const {
    if (slot_.empty() || slot_[address] < 0) return nullptr;
    return &shown_[static_cast<std::size_t>(slot_[address])];
}

std::optional<std::uint16_t> SymbolTable::AddressOf(std::string_view name) const {
    const auto found = byName_.find(Folded(name));
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

}  // namespace korv
