// The one layout of BASIC source (velco --reformat, and the language
// server's formatting): keywords in upper case, the bodies of FOR, WHILE,
// REPEAT and block IF indented by two blanks, one blank around operators
// and after commas. Comments, strings, the text of inline assembler lines
// and every line end stay byte for byte; only blanks and the case of
// keywords change, so the program compiles to the same bytes.
//
// A line that the layout would make longer than the compiler reads (255
// characters), or that is longer already, stays as it is; so does
// everything after a Ctrl-Z, which ends a source file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velco {

struct ReformatRange {
    std::size_t firstLine = 0;  // from 0
    std::size_t lastLine = static_cast<std::size_t>(-1);
};

// The text in the layout; lines outside the range stay as they are (the
// indentation of those inside still follows from the lines before them).
std::string Reformat(std::string_view text, ReformatRange range = {});

}  // namespace velco
