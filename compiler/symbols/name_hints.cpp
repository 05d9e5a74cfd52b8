#include "symbols/name_hints.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/records/symbol_list.h"

namespace velco {
namespace {

// Words of one or two characters are near too many others to guess.
constexpr std::size_t kShortestGuessed = 3;

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the table: the one before the previous for the swaps.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

bool IsNearMiss(std::string_view word, std::string_view candidate) {
    if (word == candidate || word.size() < kShortestGuessed || candidate.size() < kShortestGuessed) return false;
    const std::size_t allowed = std::min(word.size(), candidate.size()) <= 4 ? 1 : 2;
    const std::size_t apart =
        word.size() > candidate.size() ? word.size() - candidate.size() : candidate.size() - word.size();
    return apart <= allowed && EditDistance(word, candidate) <= allowed;
}

std::optional<std::string_view> NearestStatementWord(std::string_view word) {
    std::optional<std::string_view> best;
    std::size_t bestDistance = 0;
    for (std::string_view keyword : kStatementWords) {
        if (!IsNearMiss(word, keyword)) continue;
        const std::size_t distance = EditDistance(word, keyword);
        if (!best || distance < bestDistance) best = keyword, bestDistance = distance;
    }
    return best;
}

std::vector<std::string> NearestDefinedNames(const SymbolList& symbols, std::string_view word, NameSought sought) {
    constexpr std::size_t kMostNamed = 3;
    std::vector<std::pair<std::size_t, std::string>> found;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const SymbolEntry* entry = symbols.SymbolAt(static_cast<int>(i));
        if (entry == nullptr || (sought == NameSought::kLabel && entry->IsIdentifier())) continue;
        const std::string& name = entry->name;
        if (name.empty() || name[0] < 'A' || name[0] > 'Z' || !IsNearMiss(word, name)) continue;
        if (std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.second == name; })) continue;
        found.emplace_back(EditDistance(word, name), name);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < found.size() && i < kMostNamed; ++i) names.push_back(found[i].second);
    return names;
}

}  // namespace velco
