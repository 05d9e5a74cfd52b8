#include "statements/constant_warnings.h"

#include <array>
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/texts.h"
#include "expressions/predefined_names.h"
#include "source/constants.h"

namespace velco {
namespace {

// What fits into each kind of target: the values as written.
struct TargetRange {
    std::uint8_t kind;
    std::string_view type;
    long long lowest;
    long long highest;
    bool truthOnly;  // only 0, 1 and true (-1)
};

constexpr std::array<TargetRange, 6> kTargetRanges = {{
    {kind::kBit, "BIT", -1, 1, true},
    {kind::kPort, "PORT", -1, 1, true},
    {kind::kByte, "BYTE", -128, 255, false},
    {kind::kBytePort, "BYTEPORT", -128, 255, false},
    {kind::kWord, "WORD", -32768, 65535, false},
    {kind::kWordPort, "WORDPORT", -32768, 65535, false},
}};

bool Fits(const TargetRange& range, long long value) {
    // The truth value true is -1, also written as 65535 or TRUE.
    if (range.truthOnly) return value == 0 || value == 1 || value == -1 || value == 65535;
    return value >= range.lowest && value <= range.highest;
}

}  // namespace

void WarnIfConstantDoesNotFit(Compiler& c, int index, std::string_view target) {
    if (!c.settings.warnings) return;
    int end = index;
    const ConstantResult constant = ReadConstant(c, end);
    if (!constant.valid() || !IsEndOrElse(c.tokens[end])) return;
    const SymbolEntry* entry = c.symbols.LookupIdentifier(target);
    if (entry == nullptr) return;
    for (const TargetRange& range : kTargetRanges) {
        if (range.kind != entry->kind) continue;
        if (!Fits(range, constant.written)) {
            std::string written;
            for (int i = index; i < end; ++i) written += c.tokens[i];
            PrintWarning(c, SpanOfTokens(c, index, end - 1), text::ConstantOutOfRange(written, target, range.type));
        }
        return;
    }
}

void WarnIfPlainNumberForCode(Compiler& c, int index, std::string_view keyword) {
    if (!c.settings.warnings) return;
    const std::string_view token = c.tokens[index];
    if (token.empty() || !(token[0] == '$' || token[0] == '&' || (token[0] >= '0' && token[0] <= '9'))) return;
    int end = index;
    const ConstantResult constant = ReadConstant(c, end);
    if (!constant.valid()) return;
    const auto name = BaudRateName(constant.written);
    if (!name) return;
    PrintWarning(c, SpanOfToken(c, index), text::PlainNumberForCode(keyword, token, *name));
}

}  // namespace velco
