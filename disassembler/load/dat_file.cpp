#include "dat_file.h"

#include <string>

#include "blank_words.h"
#include "messages.h"
#include "record_file.h"

namespace korv {
namespace {

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

Refusal Refused(std::string_view displayName, std::uint64_t line, std::string_view what) {
    return FileLineRefusal(displayName, line, what);
}

// The decimal value of a word, or nothing above limit or for another word.
std::optional<std::uint32_t> Decimal(std::string_view word, std::uint32_t limit) {
    if (word.empty() || word.size() > 6) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

}  // namespace

bool IsDatFirstLine(std::string_view line) { return WithoutLineEnd(line) == kDatFirstLine; }

Result<DatContent> ReadDatFile(std::istream& in, std::string_view displayName) {
    DatContent content;
    std::string line;
    std::uint64_t number = 0;
    if (!std::getline(in, line) || !IsDatFirstLine(line)) return Refused(displayName, 1, text::kDatFirstLineWrong);
    ++number;

    // The numbers in order: a count, its bytes, a count, its bytes.
    enum class Wanted { BasicCount, BasicBytes, SysCount, SysBytes, Nothing };
    Wanted wanted = Wanted::BasicCount;
    std::uint32_t left = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string_view text = WithoutLineEnd(line);
        std::size_t at = 0;
        for (std::string_view word = NextWord(text, at); !word.empty(); word = NextWord(text, at)) {
            const bool count = wanted == Wanted::BasicCount || wanted == Wanted::SysCount;
            if (wanted == Wanted::Nothing) return Refused(displayName, number, text::kDatTrailing);
            const std::optional<std::uint32_t> value = Decimal(word, count ? 0xFFFF : 0xFF);
            if (!value) return Refused(displayName, number, count ? text::kDatBadCount : text::kDatBadByte);
            if (count) {
                left = *value;
                wanted = wanted == Wanted::BasicCount ? Wanted::BasicBytes : Wanted::SysBytes;
            } else {
                (wanted == Wanted::BasicBytes ? content.basic : content.sys)
                    .push_back(static_cast<std::uint8_t>(*value));
                --left;
            }
            if (left == 0 && wanted == Wanted::BasicBytes) wanted = Wanted::SysCount;
            if (left == 0 && wanted == Wanted::SysBytes) wanted = Wanted::Nothing;
        }
    }
    if (wanted != Wanted::Nothing) return Refused(displayName, number, text::kDatTooShort);
    return content;
}

}  // namespace korv
