// What every 68HC08 (CPU08) opcode is and does, as data: its addressing mode,
// length, bus cycles, what it does to the flow of control and where a branch
// or jump target comes from, the operation that executes it and the
// condition-code bits it changes. The CPU core runs from this table and the
// flow analysis follows code with it; the text of an instruction still comes
// from KORV.MNE.
//
// Two pages: one entry per opcode byte, and one per byte after the prefix
// 0x9E (the stack-pointer forms). Lengths and target positions count the
// prefix. An opcode the 68HC08 does not define has Flow::Undefined; on the
// prefix page such an entry has length 1, the prefix alone, as KORV.MNE shows
// it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korv {

inline constexpr std::uint8_t kPrefixOpcode = 0x9E;

// What the instruction does. Forms that differ only in their register (NEGA,
// NEGX) or in their addressing mode share an operation; Register and
// AddressingMode tell them apart.
enum class Operation : std::uint8_t {
    Undefined,  // not an instruction of the 68HC08
    Prefix,     // 0x9E on the first page: the entry after it is on the prefix page
    // bit manipulation and bit test
    Brset,
    Brclr,
    Bset,
    Bclr,
    // relative branches (Condition says when) and the call by displacement
    Branch,
    Bsr,
    // read-modify-write: memory, or A or X (Register)
    Neg,
    Com,
    Lsr,
    Ror,
    Asr,
    Lsl,
    Rol,
    Dec,
    Inc,
    Tst,
    Clr,
    Cbeq,
    Dbnz,
    // the rest of the read-modify-write block
    Mul,
    Div,
    Nsa,
    Daa,
    Ldhx,
    Sthx,
    Cphx,
    Mov,
    // control
    Rti,
    Rts,
    Swi,
    Tap,
    Tpa,
    Pul,
    Psh,
    Clrh,
    Stop,
    Wait,
    Txs,
    Tsx,
    Tax,
    Txa,
    Clc,
    Sec,
    Cli,
    Sei,
    Rsp,
    Nop,
    // register/memory
    Sub,
    Cmp,
    Sbc,
    Cpx,
    And,
    Bit,
    Lda,
    Sta,
    Eor,
    Adc,
    Ora,
    Add,
    Jmp,
    Jsr,
    Ldx,
    Stx,
    Ais,
    Aix,
};

// The CPU08 addressing modes, named for where the operand is.
enum class AddressingMode : std::uint8_t {
    Inherent,                      // INH: no operand byte (or only a displacement)
    Immediate,                     // IMM: one byte
    Immediate16,                   // IMM of LDHX and CPHX: two bytes, high first
    Direct,                        // DIR: one address byte, page 0
    Extended,                      // EXT: two address bytes
    Indexed,                       // IX: at H:X
    Indexed8,                      // IX1: H:X + unsigned byte
    Indexed16,                     // IX2: H:X + word
    Stack8,                        // SP1: SP + unsigned byte (after the prefix)
    Stack16,                       // SP2: SP + word (after the prefix)
    Relative,                      // REL: the signed displacement is the operand
    IndexedPostIncrement,          // IX+: at H:X, then H:X + 1 (CBEQ)
    Indexed8PostIncrement,         // IX1+: at H:X + byte, then H:X + 1 (CBEQ)
    DirectToDirect,                // DD: MOV from a direct address to a direct address
    ImmediateToDirect,             // IMD: MOV of a byte to a direct address
    DirectToIndexedPostIncrement,  // DIX+: MOV from a direct address to H:X, H:X + 1
    IndexedPostIncrementToDirect,  // IX+D: MOV from H:X to a direct address, H:X + 1
};

// The register an inherent read-modify-write form, CBEQA/CBEQX, DBNZA/DBNZX
// or a push or pull works on.
enum class Register : std::uint8_t { None, A, X, H };

// What comes after the instruction.
enum class Flow : std::uint8_t {
    FallThrough,          // the next instruction (BRN too: it never branches)
    ConditionalBranch,    // the target or the next instruction
    Jump,                 // the target only (BRA, JMP to a direct or extended address)
    IndexedJump,          // JMP through H:X: the target is known only at run time
    Call,                 // BSR, JSR to a direct or extended address: the target, then back
    IndexedCall,          // JSR through H:X
    Return,               // RTS
    ReturnFromInterrupt,  // RTI
    Stop,                 // STOP, WAIT: the CPU waits for an interrupt or a reset
    SoftwareInterrupt,    // SWI: through the vector at 0xFFFC, back after RTI
    Undefined,            // no instruction (and the prefix entry of the first page)
};

// Where a branch, jump or call target is, for the flows that have one.
enum class TargetSource : std::uint8_t {
    None,
    Relative,  // next instruction + the signed byte at targetOffset
    Direct,    // the byte at targetOffset, an address in page 0
    Extended,  // the word at targetOffset, high byte first
    Indexed,   // H:X plus the instruction's offset, at run time
};

// When a relative branch (Operation::Branch) is taken.
enum class Condition : std::uint8_t {
    None,
    Always,
    Never,
    Higher,
    LowerOrSame,  // BHI (C|Z) = 0, BLS (C|Z) = 1
    CarryClear,
    CarrySet,  // BCC/BHS, BCS/BLO
    NotEqual,
    Equal,  // Z
    HalfCarryClear,
    HalfCarrySet,  // H
    Plus,
    Minus,  // N
    InterruptMaskClear,
    InterruptMaskSet,  // BMC, BMS: I
    IrqLow,
    IrqHigh,  // BIL, BIH: the level of the IRQ pin
    GreaterOrEqual,
    Less,  // signed: N ^ V
    Greater,
    LessOrEqual,  // signed: Z | (N ^ V)
};

// The condition-code register's bits.
inline constexpr std::uint8_t kFlagV = 0x80;
inline constexpr std::uint8_t kFlagH = 0x10;
inline constexpr std::uint8_t kFlagI = 0x08;
inline constexpr std::uint8_t kFlagN = 0x04;
inline constexpr std::uint8_t kFlagZ = 0x02;
inline constexpr std::uint8_t kFlagC = 0x01;
inline constexpr std::uint8_t kCcrOnes = 0x60;  // bits 6 and 5 always read 1

struct Instruction {
    std::string_view mnemonic;  // the CPU08 name in lower case ("lda", "nega", "brset"); "" when undefined
    Operation operation;
    AddressingMode mode;
    Register reg;
    std::uint8_t bit;     // BSET, BCLR, BRSET, BRCLR: the bit number
    std::uint8_t length;  // bytes, the prefix included
    std::uint8_t cycles;  // bus cycles, the prefix included; 0 when undefined
    Flow flow;
    TargetSource target;
    std::uint8_t targetOffset;  // byte of the instruction that holds the displacement or address
    Condition condition;
    // The effect on V H I N Z C, one character each, as the CPU08 reference
    // lists it: '-' unchanged, '0' cleared, '1' set, 'x' set or cleared by the
    // result, 'u' undefined afterwards.
    std::string_view flags;

    constexpr bool Defined() const { return flow != Flow::Undefined; }
    // The CCR bits the instruction may change, and those of them the
    // reference leaves undefined.
    constexpr std::uint8_t ChangedFlags() const { return FlagMask("01xu"); }
    constexpr std::uint8_t UndefinedFlags() const { return FlagMask("u"); }

private:
    constexpr std::uint8_t FlagMask(std::string_view kinds) const {
        constexpr std::uint8_t kBits[] = {kFlagV, kFlagH, kFlagI, kFlagN, kFlagZ, kFlagC};
        std::uint8_t mask = 0;
        for (std::size_t i = 0; i < flags.size() && i < 6; ++i)
            if (kinds.find(flags[i]) != std::string_view::npos) mask |= kBits[i];
        return mask;
    }
};

// The entry for an opcode byte, and for the byte after the prefix.
const Instruction& OpcodeEntry(std::uint8_t opcode);
const Instruction& PrefixedEntry(std::uint8_t opcode);
const std::array<Instruction, 256>& OpcodeTable();
const std::array<Instruction, 256>& PrefixedTable();

// The instruction that starts with these two bytes (the second counts only
// after the prefix).
inline const Instruction& InstructionAt(std::uint8_t first, std::uint8_t second) {
    return first == kPrefixOpcode ? PrefixedEntry(second) : OpcodeEntry(first);
}

// The target of the instruction at address when its bytes alone give it
// (relative, direct and extended targets); nothing for an indexed jump or
// call and for instructions without a target. read(address) gives a byte of
// memory; addresses wrap modulo 65536.
template <class ReadByte>
std::optional<std::uint16_t> StaticTarget(const Instruction& instruction, std::uint16_t address, ReadByte read) {
    const auto at = [&](unsigned offset) {
        return static_cast<std::uint8_t>(read(static_cast<std::uint16_t>(address + offset)));
    };
    switch (instruction.target) {
        case TargetSource::Relative: {
            const auto next = static_cast<std::uint16_t>(address + instruction.length);
            return static_cast<std::uint16_t>(next + static_cast<std::int8_t>(at(instruction.targetOffset)));
        }
        case TargetSource::Direct:
            return at(instruction.targetOffset);
        case TargetSource::Extended:
            return static_cast<std::uint16_t>(at(instruction.targetOffset) << 8 | at(instruction.targetOffset + 1u));
        case TargetSource::None:
        case TargetSource::Indexed:
            break;
    }
    return std::nullopt;
}

}  // namespace korv
