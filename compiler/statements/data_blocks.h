// Rows of constants and strings, shared by TABLE and the assembler's data
// directives.
#pragma once

namespace velco {

struct Compiler;

// Emits constants (as their low byte for width 1, high byte first for width
// 2) and strings (padded to an even length for width 2) until a token is
// neither; commas between elements are optional.
void TableRow(Compiler& c, int& index, int width);

}  // namespace velco
