// What the hints that follow an error propose: the keyword a misspelt
// statement word was meant to be, the defined names an unknown one is
// nearest to. Only an error asks; a program that compiles never pays.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velco {

class SymbolList;

// The number of single-character insertions, deletions, replacements and
// swaps of neighbours that turn one text into the other.
std::size_t EditDistance(std::string_view a, std::string_view b);

// True when the word is near enough to the candidate to be a typing slip of
// it: one edit for short words, two for longer ones; never the same word.
bool IsNearMiss(std::string_view word, std::string_view candidate);

// Every word a statement can begin with: the dispatcher's keywords (it
// checks that each is here) and the words it recognises without its table.
inline constexpr std::string_view kStatementWords[] = {
    "ADD",      "BAUD",      "BEEP",      "CLOSE#",  "DBNZ",      "DEACT",     "DEFINE",  "DIM",
    "ELSE",     "ELSEIF",    "END",       "ENDFUNC", "ENDIF",     "ENDPROC",   "FOR",     "FUNC",
    "FUNCTION", "GET",       "GOSUB",     "GOTO",    "HANDSHAKE", "IF",        "INCLUDE", "INLASM",
    "INPUT",    "INPUT#",    "INTERRUPT", "LOOKTAB", "NEXT",      "ON",        "OPEN#",   "OPTION",
    "PAUSE",    "POP",       "PRINT",     "PRINT#",  "PROC",      "PROCEDURE", "PULSE",   "PUSH",
    "PUT",      "RANDOMIZE", "REMOVETOS", "REPEAT",  "RETURN",    "SLOWMODE",  "SUB",     "SYS",
    "SYSCODE",  "TABLE",     "TOG",       "UNTIL",   "WAIT",      "WEND",      "WHILE",
};

// The statement word the word is a slip of, if one is nearest.
std::optional<std::string_view> NearestStatementWord(std::string_view word);

// What a name is being looked for among the defined names.
enum class NameSought { kAny, kLabel };

// The defined names (variables, constants, predefined names and labels; or
// labels only) the word is a slip of, nearest first, at most three.
std::vector<std::string> NearestDefinedNames(const SymbolList& symbols, std::string_view word,
                                             NameSought sought = NameSought::kAny);

}  // namespace velco
