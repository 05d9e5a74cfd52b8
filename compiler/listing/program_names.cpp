#include "listing/program_names.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/compiler_context.h"
#include "core/records/listing_notes.h"

namespace velco::listing {
namespace {

// Program labels begin with a letter; the compiler's own begin with "_".
bool IsProgramLabel(const SymbolEntry& e) {
    return e.kind == kind::kLabel && !e.name.empty() && e.name[0] >= 'A' && e.name[0] <= 'Z';
}

}  // namespace

bool IsRamVariable(std::uint8_t k) {
    return k == kind::kBit || k == kind::kByte || k == kind::kWord || k == kind::kLong || k == kind::kBytePointer ||
        k == kind::kWordPointer || k == kind::kLongPointer;
}

ProgramNames::ProgramNames(const Compiler& c, const ListingNotes& notes) {
    std::unordered_map<std::string_view, const TableExtent*> tables;
    for (const TableExtent& t : notes.tables()) tables.try_emplace(t.name, &t);
    std::unordered_map<std::string_view, const ProcedureNote*> procedures;
    for (const ProcedureNote& p : notes.procedures()) procedures.try_emplace(p.name, &p);

    // System variables keep their predefined names in operands.
    for (std::size_t i = 0; i < notes.predefinedEntries && i < c.symbols.size(); ++i) {
        const SymbolEntry* e = c.symbols.SymbolAt(static_cast<int>(i));
        if (e != nullptr && e->IsIdentifier()) AddIndexName(e->kind, e->value, e->name);
    }
    // Room for every entry the program added, taken once: a growing vector
    // would touch its memory twice over.
    if (c.symbols.size() > notes.predefinedEntries) symbols_.reserve(c.symbols.size() - notes.predefinedEntries);
    for (std::size_t i = notes.predefinedEntries; i < c.symbols.size(); ++i) {
        const SymbolEntry* entry = c.symbols.SymbolAt(static_cast<int>(i));
        if (entry == nullptr) continue;  // the compiler's own records
        const SymbolEntry& e = *entry;
        ProgramSymbol s;
        if (e.IsIdentifier()) {
            s.sort = SymbolSort::kIdentifier;
        } else if (IsProgramLabel(e)) {
            s.sort = SymbolSort::kLabel;
            if (const auto t = tables.find(e.name); t != tables.end()) {
                s.sort = SymbolSort::kTable;
                s.table = t->second;
            } else if (const auto p = procedures.find(e.name); p != procedures.end()) {
                s.sort = SymbolSort::kProcedure;
                s.procedure = p->second;
            }
            labelsByAddress_.push_back({e.value, static_cast<std::uint32_t>(symbols_.size())});
            labelAddresses_.try_emplace(e.name, e.value);  // the first label of a name is the one jumped to
        } else {
            continue;
        }
        s.name = e.name;
        s.kind = e.kind;
        s.value = e.value;
        s.where = e.where;
        if (s.sort == SymbolSort::kIdentifier) AddIndexName(e.kind, e.value, e.name);
        symbols_.push_back(std::move(s));
    }
    // The first label of each address, in address order.
    std::stable_sort(labelsByAddress_.begin(), labelsByAddress_.end(),
                     [](const LabelPlace& a, const LabelPlace& b) { return a.address < b.address; });
    for (std::size_t i = 1; i < labelsByAddress_.size(); ++i) {
        if (labelsByAddress_[i].address != labelsByAddress_[i - 1].address) continue;
        if (severalLabels_.size() <= labelsByAddress_[i].address)
            severalLabels_.resize(labelsByAddress_.back().address + 1u);
        severalLabels_[labelsByAddress_[i].address] = true;
    }
    labelsByAddress_.erase(std::unique(labelsByAddress_.begin(), labelsByAddress_.end(),
                                       [](const LabelPlace& a, const LabelPlace& b) { return a.address == b.address; }),
                           labelsByAddress_.end());
    if (!labelsByAddress_.empty()) hasLabel_.resize(labelsByAddress_.back().address + 1u);
    for (const LabelPlace& l : labelsByAddress_) hasLabel_[l.address] = true;
    // The first identifier of the name decides, as everywhere in the compiler.
    auto base = [&](std::string_view name) -> std::optional<std::uint16_t> {
        const SymbolEntry* e = c.symbols.LookupIdentifier(name);
        if (e == nullptr || e->kind != kind::kConstant) return std::nullopt;
        return e->value;
    };
    ramBase_ = base("URAMBASE");
    programBase_ = base("UPROGBASE");
}

void ProgramNames::AddIndexName(std::uint8_t kind, std::uint16_t index, std::string_view name) {
    if (kind >= namesByKindAndIndex_.size() || index > std::numeric_limits<std::uint8_t>::max()) return;
    std::vector<std::string>& names = namesByKindAndIndex_[kind];
    if (names.size() <= index) names.resize(index + 1u);
    if (names[index].empty()) names[index] = name;
}

std::string_view ProgramNames::NameOf(std::span<const std::uint8_t> kinds, std::uint8_t index) const {
    for (std::uint8_t k : kinds) {
        if (k >= namesByKindAndIndex_.size()) continue;
        const std::vector<std::string>& names = namesByKindAndIndex_[k];
        if (index < names.size() && !names[index].empty()) return names[index];
    }
    return "";
}

bool ProgramNames::IsLabelAt(std::string_view name, std::uint32_t address) const {
    if (address >= hasLabel_.size() || !hasLabel_[address]) return false;
    const auto it = labelAddresses_.find(name);
    return it != labelAddresses_.end() && it->second == address;
}

std::string_view ProgramNames::LabelAt(std::uint32_t address) const {
    if (address >= hasLabel_.size() || !hasLabel_[address]) return {};
    const auto it = std::lower_bound(labelsByAddress_.begin(), labelsByAddress_.end(), address,
                                     [](const LabelPlace& l, std::uint32_t a) { return l.address < a; });
    if (it == labelsByAddress_.end() || it->address != address) return {};
    return symbols_[it->symbol].name;
}

}  // namespace velco::listing
