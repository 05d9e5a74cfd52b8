// korv --list --asm: the loaded bytes as source for sdas6808, which with
// sdld6808 gives exactly these bytes at their addresses again.
#pragma once

#include <string>

#include "code_analysis.h"
#include "program_file.h"

namespace korv {

// One absolute area, an .org per region; code in the assembler's syntax
// with its operands by label; data as .db, .dw and .ascii. Where the
// assembler would choose other bytes for an instruction (an IX2 or SP2
// offset below $100, which it shortens) or cannot write it (a branch whose
// target wraps round $ffff), the instruction is written as .db
// with its text in a comment. Names the assembler cannot take are changed
// (the name given in a comment), names that start no line are equates;
// a label's comment says who calls or jumps there.
// fileName is shown in the first comment line.
std::string AssemblerSource(const CodeAnalysis& analysis, const MemoryImage& memory, const LoadedFile& file,
                            std::string_view fileName);

}  // namespace korv
