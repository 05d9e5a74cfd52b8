// Names for addresses, read from a program's symbol files: what the windows
// and listings show beside an address, and what u NAME looks up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korv {

struct NamedAddress {
    std::string name;
    std::uint16_t address = 0;
};

class SymbolTable {
public:
    // Every name is kept. Where several names share an address, the first
    // one added is the one shown; where a name is given twice, its first
    // address is the one it stands for.
    void Add(const NamedAddress& entry);
    void Add(const std::vector<NamedAddress>& entries);

    bool Empty() const { return shown_.empty(); }

    // The name shown for address, or nullptr.
    const std::string* NameAt(std::uint16_t address) const;

    // Every address that has a name, with the name shown, in address order.
    template <class Visit>
    void ForEach(Visit visit) const {
        std::vector<std::pair<std::uint16_t, const std::string*>> all;
        all.reserve(shown_.size());
        for (const auto& [address, name] : shown_) all.emplace_back(address, &name);
        std::sort(all.begin(), all.end());
        for (const auto& [address, name] : all) visit(address, *name);
    }

    // The address of a name, whatever the case of its letters.
    std::optional<std::uint16_t> AddressOf(std::string_view name) const;

private:
    std::unordered_map<std::uint16_t, std::string> shown_;
    std::unordered_map<std::string, std::uint16_t> byName_;  // folded to lower case
};

}  // namespace korv
