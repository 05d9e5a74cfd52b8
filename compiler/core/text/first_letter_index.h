// A table of words in alphabetical order, cut at compile time into the part
// of each first letter A..Z, and one part for the entries that begin with
// no letter (they sort first): a word is compared only with the few entries
// of its own first character. Statement keywords and reserved words are
// looked up this way for every word of the source.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace velco {

constexpr bool IsUpperLetter(char ch) { return ch >= 'A' && ch <= 'Z'; }

template <typename Entry>
struct FirstLetterIndex {
    std::array<std::span<const Entry>, 26> byLetter{};
    std::span<const Entry> others;

    // The entries that may be the word: those of its first character.
    constexpr std::span<const Entry> PartOf(std::string_view word) const {
        if (word.empty()) return {};
        return IsUpperLetter(word[0]) ? byLetter[static_cast<std::size_t>(word[0] - 'A')] : others;
    }
};

// The index of the table; `wordOf` gives an entry's word.
template <typename Entry, typename WordOf>
constexpr FirstLetterIndex<Entry> IndexByFirstLetter(std::span<const Entry> all, WordOf wordOf) {
    FirstLetterIndex<Entry> index;
    std::size_t begin = 0;
    while (begin < all.size() && !IsUpperLetter(wordOf(all[begin])[0])) ++begin;
    index.others = all.first(begin);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::size_t end = begin;
        while (end < all.size() && wordOf(all[end])[0] == letter) ++end;
        index.byLetter[static_cast<std::size_t>(letter - 'A')] = all.subspan(begin, end - begin);
        begin = end;
    }
    return index;
}

}  // namespace velco
