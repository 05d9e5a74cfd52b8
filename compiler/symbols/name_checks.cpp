/*
 * Decides whether a name can serve as a variable or a label. A wrong form gives false without a
 * message, and the caller reports it in its own context. A name that clashes with the other group
 * or with a reserved word is accepted with a warning. The reserved words are grouped by first
 * letter at compile time, and the assertions next to the table guard what that grouping relies on.
 */
#include "symbols/name_checks.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/first_letter_index.h"
#include "core/text/text_rules.h"

namespace velco {
namespace {

// The statement and function words that a name should not copy, in
// alphabetical order: the words of each first letter stand together.
constexpr std::string_view kReservedWords[] = {
    "ABS",    "AD",       "ADD",    "ADPORT", "AS",    "BAUD",      "BEEP",      "BIT",      "BYTE",    "BYTEPORT",
    "CLOSE#", "CTS",      "DA",     "DAPORT", "DBNZ",  "DEACT",     "DEFINE",    "DIM",      "ELSE",    "ELSEIF",
    "END",    "ENDIF",    "ENDSYS", "ENDTAB", "EOF",   "FOR",       "GET",       "GOSUB",    "GOTO",    "HANDSHAKE",
    "IF",     "INCLUDE",  "INPUT",  "INPUT#", "INT",   "INTERRUPT", "IVAR",      "LONG",     "LOOKTAB", "MAX",
    "MIN",    "NEXT",     "OFF",    "ON",     "OPEN#", "OPTION",    "PAUSE",     "POP",      "PORT",    "PRINT",
    "PRINT#", "PULSE",    "PUSH",   "PUT",    "RAND",  "RANDOMIZE", "REMOVETOS", "REPEAT",   "RETURN",  "RXD",
    "SGN",    "SLOWMODE", "SQR",    "SUB",    "SYS",   "SYSCODE",   "SYSEND",    "TABEND",   "TABLE",   "THEN",
    "TO",     "TOG",      "UNTIL",  "WAIT",   "WEND",  "WHILE",     "WORD",      "WORDPORT",
};
// A new word must go in at its sorted place or the build stops here; otherwise the words of one
// letter would no longer form one run.
static_assert(std::is_sorted(std::begin(kReservedWords), std::end(kReservedWords)));

// Together with the check that others is empty, this makes sure that each word is filed under a
// letter, where a lookup by the first letter of a name can reach it.
static_assert(std::all_of(std::begin(kReservedWords), std::end(kReservedWords),
                          [](std::string_view word) { return IsUpperLetter(word[0]); }));

// A name is compared only with the few reserved words of its first letter.
constexpr auto kReservedWordIndex =
    IndexByFirstLetter(std::span<const std::string_view>(kReservedWords), [](std::string_view word) { return word; });
static_assert(kReservedWordIndex.others.empty());

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

// The first character must be an upper-case letter, so "_X" and "1A" fail in both modes, as does
// an empty name. "#" is allowed only in labels and only after the first character: "LOOP#" is a
// label form but not a variable form.
bool HasNameForm(std::string_view name, bool label) {
    if (name.empty() || !IsUpperLetter(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char ch) {
        return IsUpperLetter(ch) || (ch >= '0' && ch <= '9') || ch == '_' || (label && ch == '#');
    });
}

std::span<const std::string_view> ReservedWords() { return kReservedWords; }

// Both callers have checked the form first, so the name is not empty and starts with a letter when
// its part of the index is chosen.
bool IsReservedWord(std::string_view name) {
    for (std::string_view word : kReservedWordIndex.PartOf(name))
        if (SameWord(word, name)) return true;
    return false;
}

// At most one warning is printed, and the clash with a label goes before the reserved word. A
// variable called PORT gets its warning and is still accepted.
bool CheckIdentifierNameAndWarn(Compiler& c, std::string_view name) {
    if (!HasNameForm(name, false)) return false;
    if (!c.symbols.IsNewLabel(name))
        PrintWarning(c, SpanOfView(c.reading, name), "Bezeichner " + Quoted(name) + " existiert bereits als Label");
    else if (IsReservedWord(name))
        PrintWarning(c, SpanOfView(c.reading, name),
                     "Bezeichner " + Quoted(name) + " heisst wie ein reserviertes Wort");
    return true;
}

// The mirror of the check for variables, with "#" allowed. "INPUT#" therefore passes as a label
// and draws the warning about reserved words, while as a variable it already fails on its form.
bool CheckLabelNameAndWarn(Compiler& c, std::string_view name) {
    if (!HasNameForm(name, true)) return false;
    if (!c.symbols.IsNewIdentifier(name))
        PrintWarning(c, SpanOfView(c.reading, name), "Label " + Quoted(name) + " existiert bereits als Bezeichner");
    else if (IsReservedWord(name))
        PrintWarning(c, SpanOfView(c.reading, name), "Label " + Quoted(name) + " heisst wie ein reserviertes Wort");
    return true;
}

}  // namespace velco
