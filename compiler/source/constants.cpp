#include "source/constants.h"

#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/symbol_recording.h"
#include "core/text/text_rules.h"
#include "core/text/texts.h"

namespace velco {
namespace {

constexpr long long kInt32Max = 2147483647LL;

// Letters of either case: words from table files keep the case they were written in.
int DigitValue(char ch) {
    ch = UpperCaseChar(ch);
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return 99;
}

// Reads digits of the base; kNotConstant when a character is no digit or
// the text is empty, kTooLarge when the value leaves the signed 32-bit range.
ConstantResult ReadNumber(std::string_view digits, int base, bool negative) {
    if (digits.empty()) return {};
    long long value = 0;
    for (char ch : digits) {
        const int d = DigitValue(ch);
        if (d >= base) return {};
        if (value <= kInt32Max + 1) value = value * base + d;  // stops growing before it could overflow
    }
    if (value > kInt32Max + (negative ? 1 : 0)) return {ConstantStatus::kTooLarge, 0};
    const long long signedValue = negative ? -value : value;
    return {ConstantStatus::kValid, static_cast<std::uint16_t>(signedValue & 0xFFFF), signedValue};
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The digits after a "-": a negative decimal number.
ConstantResult NegativeNumber(std::string_view digits) {
    if (digits.empty() || !IsDigit(digits[0])) return {};
    return ReadNumber(digits, 10, true);
}

bool HasLowerCase(std::string_view text) {
    for (char ch : text)
        if (UpperCaseChar(ch) != ch) return true;
    return false;
}

}  // namespace

ConstantResult ConstantFromText(const SymbolList& symbols, std::string_view text) {
    if (text.empty()) return {};
    // Tokens are upper case already; words from table files may not be, so
    // letters are judged upper-cased, and only a name is copied to be looked up.
    const char first = UpperCaseChar(text[0]);
    if (first == '$') return ReadNumber(text.substr(1), 16, false);
    if (first == '&' && text.size() >= 2) {
        const char second = UpperCaseChar(text[1]);
        if (second == 'H') return ReadNumber(text.substr(2), 16, false);
        if (second == 'B') return ReadNumber(text.substr(2), 2, false);
    }
    if (IsDigit(first)) return ReadNumber(text, 10, false);
    if (first == '-') return NegativeNumber(text.substr(1));
    if (first >= 'A' && first <= 'Z') {
        const SymbolEntry* entry =
            HasLowerCase(text) ? symbols.LookupIdentifier(UpperCased(text)) : symbols.LookupIdentifier(text);
        if (entry != nullptr && entry->kind == kind::kConstant)
            return {ConstantStatus::kValid, entry->value, entry->value};
        return {};
    }
    if (first == '"') {
        const std::string_view inner = StripQuotes(text);
        if (inner.size() == 1) {
            const unsigned char ch = static_cast<unsigned char>(inner[0]);
            return {ConstantStatus::kValid, ch, ch};
        }
        if (inner.size() == 2) {
            const auto pair = static_cast<std::uint16_t>(static_cast<unsigned char>(inner[0]) * 256 +
                                                         static_cast<unsigned char>(inner[1]));
            return {ConstantStatus::kValid, pair, pair};
        }
    }
    return {};
}

ConstantResult ReadConstant(const Compiler& c, int& index) {
    const std::string_view text = c.reading.tokens[index];
    // A "-" token and the number in the token after it.
    const bool signedNumber = text == "-";
    const ConstantResult result =
        signedNumber ? NegativeNumber(c.reading.tokens[index + 1]) : ConstantFromText(c.symbols, text);
    if (result.valid()) index += signedNumber ? 2 : 1;
    return result;
}

bool ParseConstant(Compiler& c, int& index, std::uint16_t& value, bool warnBeyond16Bits) {
    const std::string_view text = c.reading.tokens[index];
    const int first = index;
    const ConstantResult result = ReadConstant(c, index);
    if (result.valid()) NoteUse(c, text, NameClass::kIdentifier);  // a named constant; a number is no name
    if (result.status == ConstantStatus::kTooLarge)
        StopWithInternalError(c, internal_error::kNumberTooLarge, failure_place::kConstantNumber);
    if (!result.valid()) return false;
    value = result.value;
    if (warnBeyond16Bits) WarnIfBeyond16Bits(c, first, index, result.written, result.value);
    return true;
}

std::string WrittenText(const Compiler& c, int first, int end) {
    std::string written;
    for (int i = first; i < end; ++i) written += c.reading.tokens[i];
    return written;
}

void WarnIfBeyond16Bits(Compiler& c, int first, int end, long long written, std::uint16_t value) {
    if (!c.settings.warnings || !IsBeyond16Bits(written) || end <= first) return;
    PrintWarning(c, SpanOfTokens(c.reading, first, end - 1),
                 text::ConstantBeyond16Bits(WrittenText(c, first, end), DecimalText(value)));
}

}  // namespace velco
