// The 68HC08 instructions that assembler lines ("!") accept: every mnemonic
// with its aliases, the operand syntax it takes and its opcodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velco {

// Decides which operand syntax a line reads after the mnemonic.
enum class AsmClass : std::uint8_t {
    kInherent,          // no operand: the opcode alone
    kRelative,          // a label: opcode and displacement
    kModes,             // one operand that selects an addressing mode
    kWordImmediate,     // LDHX, CPHX: a 16-bit immediate or a direct address
    kBitSet,            // BSET, BCLR: bit number, direct address
    kBitBranch,         // BRSET, BRCLR: bit number, direct address, label
    kDecrementBranch,   // DBNZ: operand, label
    kCompareImmediate,  // CBEQA, CBEQX: immediate, label
    kCompareBranch,     // CBEQ: operand with optional "+", label
    kMove,              // MOV: source, destination
    kDataBytes,         // DB, FCB: 8-bit values and strings
    kDataWords,         // DW, FCW: 16-bit values and strings
};

enum class AsmMode : std::uint8_t { kImm, kDir, kExt, kIx2, kSp2, kIx1, kSp1, kIx };
inline constexpr std::size_t kAsmModeCount = 8;

// One opcode per addressing mode. An empty slot means the instruction lacks
// the mode; it cannot be a byte value, because 0x00 is a real opcode.
class AsmModeOpcodes {
public:
    constexpr AsmModeOpcodes() = default;
    constexpr std::optional<std::uint8_t> operator[](AsmMode mode) const { return opcodes_[Slot(mode)]; }
    constexpr bool Has(AsmMode mode) const { return opcodes_[Slot(mode)].has_value(); }
    constexpr AsmModeOpcodes& Set(AsmMode mode, std::uint8_t opcode) {
        opcodes_[Slot(mode)] = opcode;
        return *this;
    }
    constexpr bool HasIndexed() const {
        return Has(AsmMode::kIx) || Has(AsmMode::kIx1) || Has(AsmMode::kIx2) || Has(AsmMode::kSp1) ||
            Has(AsmMode::kSp2);
    }
    // A set with a single mode, for the operands of the composite instructions.
    static constexpr AsmModeOpcodes Only(AsmMode mode, std::uint8_t opcode) {
        return AsmModeOpcodes().Set(mode, opcode);
    }

private:
    static constexpr std::size_t Slot(AsmMode mode) { return static_cast<std::size_t>(mode); }
    std::array<std::optional<std::uint8_t>, kAsmModeCount> opcodes_{};
};

struct AsmInstruction {
    std::string_view mnemonic;  // upper case, as the lexer delivers words
    AsmClass instructionClass;
    // The one opcode of inherent and relative instructions; the opcode for
    // bit 0 of BSET, BCLR, BRSET and BRCLR.
    std::uint8_t opcode = 0;
    AsmModeOpcodes modes;  // for the classes that read an addressing mode
};

// Every accepted mnemonic, aliases included (an alias is a row of its own
// with the opcodes of the mnemonic it stands for).
std::span<const AsmInstruction> AsmInstructionTable();

// The row of an upper-case mnemonic, or null when it is no instruction.
const AsmInstruction* FindAsmInstruction(std::string_view mnemonic);

}  // namespace velco
