#include "number_parsing.h"

#include <algorithm>
#include <limits>

#include "ascii_text.h"
#include "hex_text.h"

namespace korv {
namespace {

struct Digits {
    std::uint64_t value = 0;  // modulo 2^64, which keeps every value modulo 65536 exact
    bool overflow = false;
};

// Every character must be a digit of the base, and there must be one.
std::optional<Digits> ReadDigits(std::string_view text, int base) {
    if (text.empty()) return std::nullopt;
    Digits digits;
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0 || d >= base) return std::nullopt;
        const std::uint64_t before = digits.value;
        digits.value = digits.value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (before > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(d)) / base)
            digits.overflow = true;
    }
    return digits;
}

// "&h", "&o", "&b" (either case): the base, or 0 when text has none of them.
int AmpersandBase(std::string_view text) {
    if (text.size() < 2 || text[0] != '&') return 0;
    switch (ascii::ToLower(text[1])) {
        case 'h':
            return 16;
        case 'o':
            return 8;
        case 'b':
            return 2;
        default:
            return 0;
    }
}

bool HasCHexPrefix(std::string_view text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

std::optional<Digits> ReadNotation(std::string_view text, int defaultBase) {
    if (text.starts_with('$')) return ReadDigits(text.substr(1), 16);
    if (const int base = AmpersandBase(text)) return ReadDigits(text.substr(2), base);
    if (HasCHexPrefix(text)) return ReadDigits(text.substr(2), 16);
    if (defaultBase == 16 && text.starts_with('#')) return ReadDigits(text.substr(1), 10);
    return ReadDigits(text, defaultBase);
}

std::optional<std::uint16_t> Modulo65536(const std::optional<Digits>& digits) {
    if (!digits) return std::nullopt;
    return static_cast<std::uint16_t>(digits->value & 0xFFFF);
}

}  // namespace

std::optional<std::uint32_t> ParseCommandLineNumber(std::string_view word) {
    const std::optional<Digits> digits = ReadNotation(word, 10);
    if (!digits) return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(digits->overflow ? kMax : std::min(digits->value, kMax));
}

std::optional<std::uint16_t> ParseCommandLineAddress(std::string_view word) {
    return Modulo65536(ReadNotation(word, 10));
}

std::optional<std::uint16_t> ParseCommandAddress(std::string_view argument) {
    return Modulo65536(ReadNotation(argument, 16));
}

}  // namespace korv
