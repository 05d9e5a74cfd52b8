#include "source/constants.h"

#include <algorithm>
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text_rules.h"

namespace velco {
namespace {

constexpr long long kInt32Max = 2147483647LL;

int DigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return 99;
}

// Reads digits of the base; kNotConstant when a character is no digit or
// the text is empty, kTooLarge when the value leaves the signed 32-bit range.
ConstantResult ReadNumber(std::string_view digits, int base, bool negative) {
    if (digits.empty()) return {};
    long long value = 0;
    bool tooLarge = false;
    for (char ch : digits) {
        const int d = DigitValue(ch);
        if (d >= base) return {};
        if (!tooLarge) {
            value = value * base + d;
            if (value > kInt32Max + 1) tooLarge = true;  // stop before overflowing
        }
    }
    if (tooLarge || value > kInt32Max + (negative ? 1 : 0)) return {ConstantStatus::kTooLarge, 0};
    const long long signedValue = negative ? -value : value;
    return {ConstantStatus::kValid, static_cast<std::uint16_t>(signedValue & 0xFFFF), signedValue};
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

ConstantResult ConstantFromText(const SymbolList& symbols, std::string_view text) {
    // Tokens are upper case already; only words from table files need the copy.
    std::string upperCopy;
    if (std::any_of(text.begin(), text.end(), [](char ch) { return UpperCaseChar(ch) != ch; }))
        upperCopy = UpperCased(text);
    const std::string_view u = upperCopy.empty() ? text : upperCopy;
    if (u.empty()) return {};
    const char first = u[0];
    const std::string_view rest = u;
    if (first == '$') return ReadNumber(rest.substr(1), 16, false);
    if (rest.starts_with("&H")) return ReadNumber(rest.substr(2), 16, false);
    if (rest.starts_with("&B")) return ReadNumber(rest.substr(2), 2, false);
    if (IsDigit(first)) return ReadNumber(rest, 10, false);
    if (first == '-') {
        if (u.size() < 2 || !IsDigit(u[1])) return {};
        return ReadNumber(rest.substr(1), 10, true);
    }
    if (first >= 'A' && first <= 'Z') {
        const SymbolEntry* entry = symbols.LookupIdentifier(u);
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
    int at = index;
    std::string_view text = c.tokens[at];
    std::string signedText;  // a "-" token joined with the token after it
    if (!text.empty() && text[0] == '-') {
        ++at;
        signedText = std::string(text) + c.tokens[at];
        text = signedText;
    }
    const ConstantResult result = ConstantFromText(c.symbols, text);
    if (result.valid()) index = at + 1;
    return result;
}

bool ParseConstant(Compiler& c, int& index, std::uint16_t& value) {
    const ConstantResult result = ReadConstant(c, index);
    if (result.status == ConstantStatus::kTooLarge) StopWithInternalError(c, internal_error::kNumberTooLarge, failure_place::kConstantNumber);
    if (!result.valid()) return false;
    value = result.value;
    return true;
}

}  // namespace velco
