// The value of one operand of an assembler line: constants, names, the
// current address "*", an optional "#" and one "+" or "-".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velco {

struct Compiler;

struct AsmOperand {
    std::int32_t value = 0;  // may leave 0..65535 through signs and sums
    bool immediate = false;  // written with a leading "#"
};

// Reads one operand at the index. A "," in its place is the omitted operand 0
// and is not consumed. Reports and gives nothing when a term is missing or
// unknown.
std::optional<AsmOperand> ParseAsmOperand(Compiler& c, int& index, std::string_view context);

// The value of a name in an operand: variables are addresses above
// URAMBASE, labels and "*" addresses above UPROGBASE, both named constants
// that the program defines. Nothing when the name is no valid operand or the
// base it needs is not defined.
std::optional<std::int32_t> ResolveAsmSymbol(const Compiler& c, std::string_view name);

// The kind of the entry a name in an operand stands for (an identifier's
// kind, or the label kind), whether or not it is a valid operand; nothing
// when the name is not defined.
std::optional<std::uint8_t> AsmSymbolKind(const Compiler& c, std::string_view name);

}  // namespace velco
