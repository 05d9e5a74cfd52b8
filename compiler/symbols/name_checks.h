// The name rules for identifiers and labels, with their warnings.
#pragma once

#include <span>
#include <string_view>

namespace velco {

struct Compiler;

// True for a word of the reserved-word list.
bool IsReservedWord(std::string_view name);
// The reserved words, in alphabetical order.
std::span<const std::string_view> ReservedWords();

// The form of a name: a letter A..Z, then letters, digits and "_", and in a
// label's name "#" too. Nothing else is checked.
bool HasNameForm(std::string_view name, bool label);

// A letter A..Z, then letters, digits and "_". May warn that the name is a
// label already or a reserved word.
bool CheckIdentifierNameAndWarn(Compiler& c, std::string_view name);

// As an identifier, and "#" is allowed too. May warn that the name is an
// identifier already or a reserved word.
bool CheckLabelNameAndWarn(Compiler& c, std::string_view name);

}  // namespace velco
