// Rows of constants and strings, shared by TABLE and the assembler's data
// directives.
#pragma once

#include <string_view>

namespace velco {

struct Compiler;

// Emits constants (as their low byte for width 1, high byte first for width
// 2) and strings (padded to an even length for width 2) until a token is
// neither; commas between elements are optional. `room` names where the
// values go, for the -W warning about a constant that does not fit.
void TableRow(Compiler& c, int& index, int width, std::string_view room);

}  // namespace velco
