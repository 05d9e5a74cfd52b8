// The -W warnings about constants that compile but very likely do not do
// what was meant on the board.
#pragma once

#include <string_view>

namespace velco {

struct Compiler;

// An assignment of a lone constant, the expression starting at the index,
// to a BIT, BYTE or WORD variable or port it does not fit.
void WarnIfConstantDoesNotFit(Compiler& c, int index, std::string_view target);

// A plain number where a statement expects a predefined code (BAUD 9600
// instead of BAUD R9600); the index is on the number.
void WarnIfPlainNumberForCode(Compiler& c, int index, std::string_view keyword);

}  // namespace velco
