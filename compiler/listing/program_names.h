// The names a program defined, gathered once from the symbol list at the
// end of the run: for the symbol table of the listing, for the RAM map, for
// the .sym file, and to show operands by the names the program gave them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text/string_hash.h"
#include "core/records/source_position.h"
#include "core/records/symbol_list.h"

namespace velco {

struct Compiler;
class ListingNotes;
struct TableExtent;
struct ProcedureNote;

namespace listing {

enum class SymbolSort { kIdentifier, kLabel, kTable, kProcedure };

struct ProgramSymbol {
    std::string name;
    SymbolSort sort = SymbolSort::kIdentifier;
    std::uint8_t kind = 0;    // the identifier's kind; the label kind for the others
    std::uint16_t value = 0;  // index, constant value or address
    const TableExtent* table = nullptr;
    const ProcedureNote* procedure = nullptr;
    SourcePosition where;  // where the program defined it
};

class ProgramNames {
public:
    ProgramNames(const Compiler& c, const ListingNotes& notes);

    // Identifiers first defined by the program and its labels, in list order;
    // the compiler's internal labels are left out.
    const std::vector<ProgramSymbol>& symbols() const { return symbols_; }

    // The first name the program gave a variable, port or channel of one of
    // the kinds with this index; empty when it has none.
    std::string_view NameOf(std::span<const std::uint8_t> kinds, std::uint8_t index) const;
    // The first label at the address; empty when there is none.
    std::string_view LabelAt(std::uint32_t address) const;
    // Whether a label of that name stands at the address.
    bool IsLabelAt(std::string_view name, std::uint32_t address) const;
    // Whether more than one label of the program stands at the address.
    bool HasSeveralLabelsAt(std::uint32_t address) const {
        return address < severalLabels_.size() && severalLabels_[address];
    }

    // URAMBASE and UPROGBASE, where the program defines them.
    std::optional<std::uint16_t> ramBase() const { return ramBase_; }
    std::optional<std::uint16_t> programBase() const { return programBase_; }

private:
    std::vector<ProgramSymbol> symbols_;
    void AddIndexName(std::uint8_t kind, std::uint16_t index, std::string_view name);

    // By kind, the first name of each index an operand byte can hold: a
    // listing looks up tens of thousands of operands.
    std::array<std::vector<std::string>, kind::kLabel> namesByKindAndIndex_;
    // A label's address and its symbol (an index into symbols_): sorted, a
    // lookup reads a few kilobytes; a listing looks up thousands of jumps.
    struct LabelPlace {
        std::uint32_t address = 0;
        std::uint32_t symbol = 0;
    };
    std::vector<LabelPlace> labelsByAddress_;
    // Each label name's address, for the label a jump was written with.
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> labelAddresses_;
    // Whether a label of the program stands at the address: most jumps go
    // to the compiler's own labels, which a single bit tells.
    std::vector<bool> hasLabel_;
    std::vector<bool> severalLabels_;
    std::optional<std::uint16_t> ramBase_;
    std::optional<std::uint16_t> programBase_;
};

// Whether an identifier kind is a variable in RAM (BIT, BYTE, WORD, LONG, pointers).
bool IsRamVariable(std::uint8_t kind);

}  // namespace listing
}  // namespace velco
