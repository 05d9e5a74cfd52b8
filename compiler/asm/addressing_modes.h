// Choosing the addressing mode of an operand and emitting the instruction.
#pragma once

#include <string_view>

#include "asm/instruction_table.h"

namespace velco {

struct Compiler;

// Reads an operand and emits the opcode and operand bytes of the shortest
// mode that the value and the written index register allow. False (after
// reporting) when the operand fails or the instruction lacks the mode.
bool AssembleOperand(Compiler& c, const AsmModeOpcodes& modes, int& index, std::string_view context);

}  // namespace velco
