// Assembler lines: a "!" followed by a 68HC08 instruction or a data list.
#pragma once

namespace velco {

struct Compiler;

// Compiles the assembler statement whose "!" is at the index into machine
// code at the emission address; leaves the index where the statement should
// end, for the dispatcher's end check.
void AssembleStatement(Compiler& c, int& index);

}  // namespace velco
