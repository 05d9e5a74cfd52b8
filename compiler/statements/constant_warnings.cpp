/*
 * Compares constants with the place they are meant for and prints a warning when they do not fit,
 * or when a plain number stands where a named code is expected; it emits no code and reports no
 * error. The range comes from the target symbol's kind, or from a width of 1 or 2 bytes for stored
 * data. The value as written is tested, not its 16-bit form, in which -1 and 65535 look alike. The
 * checks on assignments and FOR bounds also note the warned column in the compiler, so they have
 * to run before the expression itself is compiled.
 */
#include "statements/constant_warnings.h"

#include <array>
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/texts.h"
#include "expressions/predefined_names.h"
#include "source/constants.h"

namespace velco {
namespace {

// What fits into each kind of target: the values as written.
struct TargetRange {
    std::uint8_t kind;
    std::string_view type;
    // Both ends are inclusive, and neither is read when truthOnly is set.
    long long lowest;
    long long highest;
    bool truthOnly;  // only 0, 1 and true (-1)
};

// Signed and unsigned spellings share a row, since -1 and 255 give the same byte; so BYTE runs
// from -128 to 255.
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

// The range of the target's kind, if it has one.
const TargetRange* RangeOf(const Compiler& c, std::string_view target) {
    // Null for an unknown name or for a kind without a row, and the callers then stay silent.
    const SymbolEntry* entry = c.symbols.LookupIdentifier(target);
    if (entry == nullptr) return nullptr;
    for (const TargetRange& range : kTargetRanges)
        if (range.kind == entry->kind) return &range;
    return nullptr;
}

bool FitsRoom(long long written, int width) {
    return width == 1 ? written >= -128 && written <= 255 : written >= -32768 && written <= 65535;
}

}  // namespace

void WarnIfConstantDoesNotFit(Compiler& c, int index, std::string_view target) {
    if (!c.settings.warnings) return;
    int end = index;
    const ConstantResult constant = ReadConstant(c, end);
    // Only a lone constant is judged: in 300 - x the token behind 300 is neither a statement end
    // nor ELSE, and the result is not known here.
    if (!constant.valid() || !IsEndOrElse(c.reading.tokens[end])) return;
    const TargetRange* range = RangeOf(c, target);
    if (range == nullptr || Fits(*range, constant.written)) return;
    PrintWarning(c, SpanOfTokens(c.reading, index, end - 1),
                 text::ConstantOutOfRange(WrittenText(c, index, end), target, range->type));
    // The expression compiler says nothing more about this constant.
    c.constantWarnedAt = c.reading.tokens.column(end - 1);
}

void WarnIfStoredValueCut(Compiler& c, int first, int end, int width, std::string_view room) {
    if (!c.settings.warnings || end <= first) return;
    int at = first;
    const ConstantResult constant = ReadConstant(c, at);
    if (!constant.valid() || FitsRoom(constant.written, width)) return;
    // 300 in a byte is stored as 300 & 0xFF = 44, and that is the number the message gives.
    const std::uint16_t stored = width == 1 ? constant.value & 0xFF : constant.value;
    PrintWarning(c, SpanOfTokens(c.reading, first, end - 1),
                 text::ValueCut(WrittenText(c, first, end), room, DecimalText(stored)));
}

void WarnIfFileValueCut(Compiler& c, const TokenSpan& fileToken, std::string_view word, long long written,
                        std::uint16_t value, int width, std::string_view room) {
    if (!c.settings.warnings || FitsRoom(written, width)) return;
    const std::uint16_t stored = width == 1 ? value & 0xFF : value;
    PrintWarning(c, fileToken, text::ValueCut(word, room, DecimalText(stored)));
}

void WarnIfForBoundDoesNotFit(Compiler& c, int index, std::string_view counter) {
    if (!c.settings.warnings) return;
    int end = index;
    const ConstantResult constant = ReadConstant(c, end);
    if (!constant.valid()) return;
    const std::string_view after = c.reading.tokens[end];
    if (!(after == "TO" || after == "DOWNTO" || after == "STEP" || IsEndOrElse(after))) return;
    const TargetRange* range = RangeOf(c, counter);
    if (range == nullptr || Fits(*range, constant.written)) return;
    PrintWarning(c, SpanOfTokens(c.reading, index, end - 1),
                 text::ForBoundOutOfRange(WrittenText(c, index, end), range->type, counter));
    c.constantWarnedAt = c.reading.tokens.column(end - 1);
}

void WarnIfPlainNumberForCode(Compiler& c, int index, std::string_view keyword) {
    if (!c.settings.warnings) return;
    const std::string_view token = c.reading.tokens[index];
    // A token that starts with none of these, such as R9600, is not a plain number and passes
    // without a warning.
    if (token.empty() || !(token[0] == '$' || token[0] == '&' || (token[0] >= '0' && token[0] <= '9'))) return;
    int end = index;
    const ConstantResult constant = ReadConstant(c, end);
    if (!constant.valid()) return;
    const auto name = BaudRateName(constant.written);
    if (!name) return;
    const std::string offered[] = {std::string(*name)};
    PrintWarning(c, SpanOfToken(c.reading, index), text::PlainNumberForCode(keyword, token, *name), offered);
}

}  // namespace velco
