#include "listing/symbol_file.h"

#include <algorithm>

#include "asm/operand_value.h"
#include "core/compiler_context.h"
#include "listing/listing_format.h"
#include "listing/program_names.h"

namespace velco::listing {
namespace {

// Kinds whose value in an operand is an address: RAM variables other than
// BIT above URAMBASE, labels above UPROGBASE.
bool IsAddressKind(std::uint8_t k) {
    return k == kind::kByte || k == kind::kWord || k == kind::kLong || k == kind::kBytePointer ||
        k == kind::kWordPointer || k == kind::kLongPointer || k == kind::kLabel;
}

std::string LeftOutLine(const ProgramNames& names) {
    const bool ram = names.ramBase().has_value();
    const bool program = names.programBase().has_value();
    if (ram && program) return "; URAMBASE und UPROGBASE sind definiert: keine Variable und kein Label fehlt";
    if (program) return "; ohne Variablen: URAMBASE ist nicht definiert";
    if (ram) return "; ohne Labels, Tabellen und Prozeduren: UPROGBASE ist nicht definiert";
    return "; ohne Variablen, Labels, Tabellen und Prozeduren: URAMBASE und UPROGBASE sind nicht definiert";
}

}  // namespace

void WriteSymbolFile(TextWriter& out, const Compiler& c, const ProgramNames& names) {
    AddLine(out, LeftOutLine(names));
    AddLine(out, "; nie enthalten: BIT-Variablen, Ports, Konstanten und die internen Labels des Compilers");
    // Variables have an address above URAMBASE only, labels above UPROGBASE:
    // without either, no name of the program has one.
    if (!names.ramBase() && !names.programBase()) return;
    std::vector<std::pair<std::string_view, std::uint16_t>> entries;
    for (const ProgramSymbol& s : names.symbols()) {
        const auto operandKind = AsmSymbolKind(c, s.name);
        if (!operandKind || !IsAddressKind(*operandKind)) continue;
        const auto value = ResolveAsmSymbol(c, s.name);
        if (!value) continue;
        entries.emplace_back(s.name, static_cast<std::uint16_t>(*value & 0xFFFF));
    }
    // A name that is both an identifier and a label came twice, with the one value.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    for (const auto& [name, value] : entries) {
        out.Append(name);
        AddLine(out, " = " + Address(value));
    }
}

}  // namespace velco::listing
