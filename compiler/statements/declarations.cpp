// DEFINE and DIM: names for variables in the board's RAM, ports, analogue
// channels, system variables and constants. Declarations emit no byte code.
#include <array>
#include <optional>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/symbol_recording.h"
#include "source/constants.h"
#include "statements/handlers.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

constexpr int kFixed = -1;  // the index is a value; nothing is allocated

struct TypeWord {
    std::string_view word;
    std::uint8_t kind;
    int size;  // bytes of automatic placement; 0 = the place must be given
};

constexpr std::array<TypeWord, 13> kTypeWords = {{
    {"BIT", kind::kBit, 0},
    {"BYTE", kind::kByte, 1},
    {"WORD", kind::kWord, 2},
    {"INT", kind::kWord, 2},
    {"LONG", kind::kLong, 4},
    {"PORT", kind::kPort, 0},
    {"BYTEPORT", kind::kBytePort, 0},
    {"WORDPORT", kind::kWordPort, 0},
    {"AD", kind::kAd, 0},
    {"ADPORT", kind::kAd, 0},
    {"DA", kind::kDa, 0},
    {"DAPORT", kind::kDa, 0},
    {"IVAR", kind::kIvar, 0},
}};

// The operand byte of every access holds indexes 0..255 only.
constexpr std::uint32_t kMaxIndex = 255;

const TypeWord* FindTypeWord(std::string_view word) {
    for (const TypeWord& t : kTypeWords)
        if (t.word == word) return &t;
    return nullptr;
}

bool IsPointerTarget(std::string_view word) {
    return word == "BYTE" || word == "WORD" || word == "INT" || word == "LONG";
}

// Enters the names between first and end (names at every second token,
// each perhaps behind a "^") with the kind and the index or allocation.
void DefineSymbols(Compiler& c, int first, int end, std::uint8_t k, std::optional<std::uint16_t> index, int size,
                   int& statementIndex) {
    for (int at = first; at < end; at += 2) {
        std::uint8_t entryKind = k;
        if (c.reading.tokens[at] == "^") {
            ++at;
            entryKind = static_cast<std::uint8_t>(k + kind::kPointerFlag);
        }
        const std::string_view name = c.reading.tokens[at];
        const bool pointer = entryKind != k;
        if (size == 0 && !index) {
            ReportError(c, "Index erwartet", "DEFINE", statementIndex);
            return;
        }
        const int slot = pointer && size != kFixed ? 1 : size;
        std::uint32_t value = 0;
        const bool automatic = slot != kFixed && !index;
        if (automatic) {
            value = (c.output.ramBytesUsed + static_cast<std::uint32_t>(slot) - 1) / static_cast<std::uint32_t>(slot);
        } else {
            value = *index;
        }
        const SymbolEntry* existing = c.symbols.LookupIdentifier(name);
        if (existing == nullptr) {
            if (automatic && value > kMaxIndex) {
                ReportErrorAbout(c, at, "kein Platz mehr fuer Variable '" + std::string(name) + "'", "DEFINE",
                                 statementIndex);
                return;
            }
            if (automatic) c.output.ramBytesUsed = (value + 1) * static_cast<std::uint32_t>(slot);
            SymbolEntry entry;
            entry.name = name;
            entry.kind = entryKind;
            entry.value = static_cast<std::uint16_t>(value & 0xFFFF);
            entry.where = Here(c);
            AddEntry(c, std::move(entry));
        } else if (existing->kind == entryKind && existing->value == static_cast<std::uint16_t>(value & 0xFFFF)) {
            PrintWarning(c, SpanOfToken(c.reading, at), "ueberfluessige Definition von '" + std::string(name) + "'");
        } else {
            ReportErrorAbout(c, at, "mehrfach definierter Bezeichner '" + std::string(name) + "'", "", statementIndex);
            return;
        }
    }
}

}  // namespace

// DEFINE|DIM [^]name {, [^]name} [AS] type ["[" const "]"] | const | name
After CompileDefine(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const int first = index;
    bool pointerMark = false;
    for (;;) {
        if (c.reading.tokens[index] == "^") {
            ++index;
            pointerMark = true;
        }
        const std::string_view name = c.reading.tokens[index];
        if (!CheckIdentifierNameAndWarn(c, name)) {
            ReportError(c, "ungueltiger Variablenname '" + std::string(name) + "'", "DEFINE", index);
            return After::kEndCheck;
        }
        ++index;
        if (c.reading.tokens[index] != ",") break;
        ++index;
    }
    const int end = index;
    if (c.reading.tokens[index] == "AS") ++index;

    const int typeIndex = index;
    const std::string_view typeToken = c.reading.tokens[index];
    if (IsStatementEnd(typeToken)) {
        ReportError(c, "fehlende Typangabe", "DEFINE", index);
        return After::kEndCheck;
    }
    ++index;

    std::optional<std::uint16_t> place;
    const int indexStart = index;
    if (c.reading.tokens[index] == "[") {
        ++index;
        std::uint16_t value = 0;
        const int valueStart = index;
        if (!ParseConstant(c, index, value) || value < 1 || value > 256) {
            ReportErrorAt(c, SpanOfTokens(c.reading, valueStart, std::max(valueStart, index - 1)), "ungueltiger Index",
                          "DEFINE", index);
            return After::kEndCheck;
        }
        if (!Expect(c, index, "]", "DEFINE")) return After::kEndCheck;
        place = static_cast<std::uint16_t>(value - 1);
    }

    if (pointerMark && !IsPointerTarget(typeToken)) {
        ReportError(c, "ungueltiger Zeigertyp", "DEFINE", index);
        return After::kEndCheck;
    }

    if (const TypeWord* type = FindTypeWord(typeToken)) {
        if (type->kind == kind::kWordPort) {
            if (place && *place != 0) {
                ReportErrorAt(c, SpanOfTokens(c.reading, indexStart, index - 1), "ungueltiger Index", "DEFINE", index);
                return After::kEndCheck;
            }
            place = 0;
        }
        DefineSymbols(c, first, end, type->kind, place, type->size, index);
        return After::kEndCheck;
    }

    if (place) {
        ReportErrorAt(c, SpanOfTokens(c.reading, indexStart, index - 1), "Index bei Konstante nicht moeglich", "DEFINE",
                      index);
        return After::kEndCheck;
    }
    index = typeIndex;
    std::uint16_t value = 0;
    if (ParseConstant(c, index, value)) {
        DefineSymbols(c, first, end, kind::kConstant, value, kFixed, index);
        return After::kEndCheck;
    }
    if (const SymbolEntry* alias = c.symbols.LookupIdentifier(typeToken)) {
        NoteUse(c, typeToken, *alias);
        const std::uint8_t aliasKind = alias->kind;
        const std::uint16_t aliasIndex = alias->value;
        ++index;
        DefineSymbols(c, first, end, aliasKind, aliasIndex, kFixed, index);
        return After::kEndCheck;
    }
    ReportError(c, "Konstante oder existierenden Bezeichnername statt '" + std::string(typeToken) + "' erwartet", "",
                index);
    return After::kEndCheck;
}

}  // namespace velco
