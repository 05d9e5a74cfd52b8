#include "asm/operand_value.h"

#include <string>

#include "asm/asm_messages.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/symbol_recording.h"
#include "source/constants.h"

namespace velco {
namespace {

std::optional<std::int32_t> NamedConstant(const Compiler& c, std::string_view name) {
    const SymbolEntry* entry = c.symbols.LookupIdentifier(name);
    if (entry == nullptr || entry->kind != kind::kConstant) return std::nullopt;
    return entry->value;
}

std::optional<std::int32_t> AboveBase(const Compiler& c, std::string_view base, std::int32_t offset) {
    const auto baseValue = NamedConstant(c, base);
    if (!baseValue) return std::nullopt;
    return *baseValue + offset;
}

// Variables are addressed in RAM by their byte offset; ports by number.
std::optional<std::int32_t> IdentifierValue(const Compiler& c, const SymbolEntry& entry) {
    const std::int32_t index = entry.value;
    switch (entry.kind) {
        case kind::kByte:
        case kind::kBytePointer:
        case kind::kWordPointer:
        case kind::kLongPointer:
            return AboveBase(c, "URAMBASE", index);
        case kind::kWord:
            return AboveBase(c, "URAMBASE", 2 * index);
        case kind::kLong:
            return AboveBase(c, "URAMBASE", 4 * index);
        case kind::kConstant:
        case kind::kBytePort:
            return index;
        default:
            return std::nullopt;  // bits, bit ports, analogue channels, system variables
    }
}

// Identifiers whose kind has none of the three low bits set (the word port)
// give way to a label of the same name.
bool TakesPrecedenceOverLabels(const SymbolEntry& entry) { return (entry.kind & 0x07) != 0; }

bool TakeToken(Compiler& c, int& index, std::string_view context, std::string_view& text) {
    if (IsStatementEnd(c.reading.tokens[index])) {
        ReportError(c, asm_message::kMissingOperand, context, index);
        return false;
    }
    text = c.reading.tokens[index];
    ++index;
    return true;
}

// A term: a constant or name, optionally after "#" and a sign, each of which
// may stand as a token of its own.
std::optional<std::int32_t> ReadTerm(Compiler& c, int& index, std::string_view context) {
    std::string_view text;
    if (!TakeToken(c, index, context, text)) return std::nullopt;
    if (text[0] == '#') {
        text.remove_prefix(1);
        if (text.empty() && !TakeToken(c, index, context, text)) return std::nullopt;
    }
    const bool negative = text == "-";
    if ((negative || text == "+") && !TakeToken(c, index, context, text)) return std::nullopt;

    const ConstantResult constant = ConstantFromText(c.symbols, text);
    if (constant.status == ConstantStatus::kTooLarge)
        StopWithInternalError(c, internal_error::kNumberTooLarge, failure_place::kAssemblerNumber);
    std::optional<std::int32_t> value;
    if (constant.valid()) {
        value = constant.value;
        NoteUse(c, text, NameClass::kIdentifier);  // a named constant; a number is no name
    } else if ((value = ResolveAsmSymbol(c, text))) {
        NoteUse(c, text, AsmSymbolKind(c, text) == kind::kLabel ? NameClass::kLabel : NameClass::kIdentifier);
    }
    if (!value) {
        ReportError(c, "Unbekannter oder ungueltiger Operand '" + std::string(text) + "'", context, index);
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

}  // namespace

std::optional<std::int32_t> ResolveAsmSymbol(const Compiler& c, std::string_view name) {
    if (const SymbolEntry* entry = c.symbols.LookupIdentifier(name);
        entry != nullptr && TakesPrecedenceOverLabels(*entry))
        return IdentifierValue(c, *entry);
    if (const std::uint16_t address = c.symbols.FindLabel(name); address != 0)
        return AboveBase(c, "UPROGBASE", address);
    // The operand is read before any byte of its instruction is emitted, so
    // "*" is the address of the instruction's first byte.
    if (name == "*") return AboveBase(c, "UPROGBASE", c.output.image.emitAddress());
    return std::nullopt;
}

std::optional<std::uint8_t> AsmSymbolKind(const Compiler& c, std::string_view name) {
    if (const SymbolEntry* entry = c.symbols.LookupIdentifier(name);
        entry != nullptr && TakesPrecedenceOverLabels(*entry))
        return entry->kind;
    if (c.symbols.FindLabel(name) != 0) return kind::kLabel;
    return std::nullopt;
}

std::optional<AsmOperand> ParseAsmOperand(Compiler& c, int& index, std::string_view context) {
    AsmOperand operand;
    operand.immediate = c.reading.tokens[index].starts_with('#');
    if (c.reading.tokens[index] == ",") return operand;
    const auto first = ReadTerm(c, index, context);
    if (!first) return std::nullopt;
    operand.value = *first;
    // One operator only; a further one is left for the end check to report.
    const std::string_view sign = c.reading.tokens[index];
    if (sign == "+" || sign == "-") {
        const bool subtract = sign == "-";
        ++index;
        const auto second = ReadTerm(c, index, context);
        if (!second) return std::nullopt;
        operand.value = subtract ? operand.value - *second : operand.value + *second;
    }
    return operand;
}

}  // namespace velco
