// 68HC08 machine code back as text, read with the assembler's own
// instruction table: what the listing shows beside the bytes of an
// assembler line.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace velco {

struct MachineInstruction {
    std::size_t length = 0;  // bytes taken; 0 when the bytes are no instruction the assembler writes
    std::string text;        // mnemonic and operands, as an assembler line writes them
};

// Names the target of a relative branch, given as the offset from the
// instruction's first byte; an empty text leaves it as "*+n" / "*-n".
using BranchTargetName = std::function<std::string(int offset)>;

// Decodes the instruction at the start of the bytes. An opcode the assembler
// never emits, or too few bytes for its operands, gives length 0.
MachineInstruction DecodeMachineInstruction(std::span<const std::uint8_t> bytes,
                                            const BranchTargetName& targetName = {});

}  // namespace velco
