// The words of the text files korv reads (symbol, info and .dat files):
// runs of characters between blanks and tabs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace korv {

inline constexpr std::string_view kWordBlanks = " \t";

// The next word of text from at on, or "" at its end; at is left just after
// the word (at the end of text when there is none).
constexpr std::string_view NextWord(std::string_view text, std::size_t& at) {
    at = text.find_first_not_of(kWordBlanks, at);
    if (at == std::string_view::npos) {
        at = text.size();
        return {};
    }
    const std::size_t end = std::min(text.find_first_of(kWordBlanks, at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end;
    return word;
}

}  // namespace korv
