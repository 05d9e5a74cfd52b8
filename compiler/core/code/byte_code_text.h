// Reading byte code back: the instructions of a span of byte code, by the
// instruction set's table, and their text for people (test failures, the
// listing).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/code/byte_code.h"
#include "core/text/text_writer.h"

namespace velco {

struct DecodedInstruction {
    std::uint32_t address = 0;
    std::uint32_t length = 0;                  // bytes taken, opcode included
    const Instruction* instruction = nullptr;  // null for a byte that is no opcode
    bool complete = false;                     // every operand lies within the bytes
};

// The instruction at the offset into the bytes, the first of which lies at
// the start address; `previous` is the row of the instruction before it
// (null for the first). A byte that is no opcode is one instruction of
// length 1 without a row; the instruction is incomplete when the bytes end
// inside its operands.
DecodedInstruction DecodeInstruction(std::span<const std::uint8_t> bytes, std::uint32_t start, std::size_t offset,
                                     const Instruction* previous);

// The instructions of the bytes, the first at the start address.
std::vector<DecodedInstruction> DecodeByteCode(std::span<const std::uint8_t> bytes, std::uint32_t start);

// Names the program gave to operands: the variable, port or channel that an
// index of the instruction stands for, and the label at an address. An empty
// text keeps the number.
class OperandNames {
public:
    virtual std::string_view VariableName(const Instruction& instruction, std::uint8_t index) const = 0;
    virtual std::string_view LabelAt(std::uint16_t address) const = 0;
    // The label of the address operand at that place of the program; by
    // default the one at the address the operand holds.
    virtual std::string_view LabelOfOperand(std::uint32_t /*operandAddress*/, std::uint16_t target) const {
        return LabelAt(target);
    }

protected:
    ~OperandNames() = default;
};

// Writes "LOAD.BYTE 0": the instruction's name and operands; "?" for a byte
// that is no opcode, a trailing " ?" when operands are missing. The bytes
// are those of the decoded span, indexed from its start address; without
// names every operand shows its number.
void WriteOperationText(TextWriter& out, const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes,
                        std::uint32_t start, const OperandNames* names = nullptr);

// "0006  16 00     LOAD.BYTE 0": address, bytes, name and operands.
std::string InstructionText(const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes,
                            std::uint32_t start);

// One line per instruction.
std::string ByteCodeText(std::span<const std::uint8_t> bytes, std::uint32_t start);

}  // namespace velco
