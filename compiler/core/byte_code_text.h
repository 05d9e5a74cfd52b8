// Reading byte code back: the instructions of a span of byte code, by the
// instruction set's table, and their text for people (test failures, the
// listing).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_code.h"

namespace velco {

struct DecodedInstruction {
    std::uint32_t address = 0;
    std::uint32_t length = 0;                // bytes taken, opcode included
    const Instruction* instruction = nullptr;  // null for a byte that is no opcode
    bool complete = false;                   // every operand lies within the bytes
};

// The instructions of the bytes, the first at the start address. A byte
// that is no opcode is one instruction of length 1 without a row; the last
// instruction is incomplete when the bytes end inside its operands.
std::vector<DecodedInstruction> DecodeByteCode(std::span<const std::uint8_t> bytes, std::uint32_t start);

// Names the program gave to operands: the variable, port or channel that an
// index of the instruction stands for, and the label at an address. An empty
// text (or no function) keeps the number.
struct OperandNames {
    std::function<std::string_view(const Instruction& instruction, std::uint8_t index)> variable;
    std::function<std::string_view(std::uint16_t address)> address;
};

// Appends "LOAD.BYTE 0" to `text`: the instruction's name and operands; "?"
// for a byte that is no opcode, a trailing " ?" when operands are missing.
// The bytes are those of the decoded span, indexed from its start address.
void AppendOperationText(std::string& text, const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes,
                         std::uint32_t start, const OperandNames& names = {});

// "0006  16 00     LOAD.BYTE 0": address, bytes, name and operands.
std::string InstructionText(const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes,
                            std::uint32_t start);

// One line per instruction.
std::string ByteCodeText(std::span<const std::uint8_t> bytes, std::uint32_t start);

}  // namespace velco
