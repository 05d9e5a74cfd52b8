// One line of what each word of the language does, for hover and completion.
#pragma once

#include <span>
#include <string_view>

namespace velco::lsp {

struct KeywordHelp {
    std::string_view word;
    std::string_view line;
};

// Every keyword with its line, in alphabetical order.
std::span<const KeywordHelp> Keywords();
// The line of a keyword, or empty.
std::string_view KeywordLine(std::string_view word);

}  // namespace velco::lsp
