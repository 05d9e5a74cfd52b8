// The -W warnings about constants that compile but very likely do not do
// what was meant on the board.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records/source_position.h"

namespace velco {

struct Compiler;

// An assignment of a lone constant, the expression starting at the index,
// to a BIT, BYTE or WORD variable or port it does not fit.
void WarnIfConstantDoesNotFit(Compiler& c, int index, std::string_view target);

// A constant stored in a byte (width 1) or a word (width 2) it does not fit,
// written from `first` up to `end`; `room` names the place for the message.
// Beyond 16 bits as well: this one warning says what is stored.
void WarnIfStoredValueCut(Compiler& c, int first, int end, int width, std::string_view room);

// The same for a word of a table file, at the token that names the file.
void WarnIfFileValueCut(Compiler& c, const TokenSpan& fileToken, std::string_view word, long long written,
                        std::uint16_t value, int width, std::string_view room);

// A FOR bound that is a lone constant, the expression starting at the index,
// beyond the BYTE or WORD counter.
void WarnIfForBoundDoesNotFit(Compiler& c, int index, std::string_view counter);

// A plain number where a statement expects a predefined code (BAUD 9600
// instead of BAUD R9600); the index is on the number.
void WarnIfPlainNumberForCode(Compiler& c, int index, std::string_view keyword);

}  // namespace velco
