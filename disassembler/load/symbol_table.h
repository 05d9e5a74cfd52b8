// Names for addresses, read from a program's symbol files: what the windows
// and listings show beside an address, and what u NAME looks up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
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
        if (shown_.empty()) return;
        for (std::uint32_t address = 0; address < kAddresses; ++address)
            if (slot_[address] >= 0)
                visit(static_cast<std::uint16_t>(address), shown_[static_cast<std::size_t>(slot_[address])]);
    }

    // The address of a name, whatever the case of its letters.
    std::optional<std::uint16_t> AddressOf(std::string_view name) const;

private:
    // The name shown for each address: its index in shown_, or -1. A table
    // of all addresses, so that a listing looks a name up without a hash.
    static constexpr std::uint32_t kAddresses = 0x10000;
    std::vector<std::int32_t> slot_;
    std::deque<std::string> shown_;                          // stays where it is as names are added
    std::unordered_map<std::string, std::uint16_t> byName_;  // folded to lower case
};

}  // namespace korv
