#include "memory_search.h"

#include <algorithm>
#include <functional>

#include "hex_text.h"
#include "messages.h"

namespace korv {
namespace {

Refusal Malformed(std::string_view item) {
    return Refusal{std::string(text::kBadSearchTermBefore) + std::string(item) + "'"};
}

}  // namespace

Result<std::vector<std::uint8_t>> ParseSearchPattern(std::string_view argument) {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    for (;;) {
        at = argument.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        if (argument[at] == '"') {
            const std::size_t close = argument.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? argument.size() : close + 1;
            const std::string_view item = argument.substr(at, end - at);
            // A text ends with its quote, and a blank or the end follows it.
            if (close == std::string_view::npos || item.size() == 2 || (end < argument.size() && argument[end] != ' '))
                return Malformed(argument.substr(at, argument.find(' ', end) - at));
            bytes.insert(bytes.end(), item.begin() + 1, item.end() - 1);
            at = end;
            continue;
        }
        const std::size_t end = std::min(argument.find(' ', at), argument.size());
        const std::string_view item = argument.substr(at, end - at);
        if (item.size() > 2 || HexDigitValue(item[0]) < 0 || (item.size() == 2 && HexDigitValue(item[1]) < 0))
            return Malformed(item);
        int value = 0;
        for (char c : item) value = value * 16 + HexDigitValue(c);
        bytes.push_back(static_cast<std::uint8_t>(value));
        at = end;
    }
    if (bytes.empty()) return Refusal{std::string(text::kNoSearchTerm)};
    return bytes;
}

std::optional<std::uint16_t> FindBytes(const MemoryImage& memory, const std::vector<std::uint8_t>& bytes,
                                       std::uint16_t first) {
    if (bytes.empty() || bytes.size() > MemoryImage::kSize) return std::nullopt;
    // Memory from first on, once round and on by the pattern's length less
    // one, so that every start address is tried once and a match may run
    // on past 0xffff. Boyer-Moore keeps a search of bytes that almost match
    // everywhere (zeros) from taking the pattern's length times 64 KB.
    std::vector<std::uint8_t> round(MemoryImage::kSize + bytes.size() - 1);
    for (std::size_t i = 0; i < round.size(); ++i) round[i] = memory.At(first + static_cast<std::uint32_t>(i));
    const auto hit = std::search(round.begin(), round.end(), std::boyer_moore_searcher(bytes.begin(), bytes.end()));
    if (hit == round.end()) return std::nullopt;
    return static_cast<std::uint16_t>(first + (hit - round.begin()));
}

}  // namespace korv
