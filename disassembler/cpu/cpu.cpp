#include "cpu.h"

#include <string>

namespace korv {
namespace {

constexpr std::uint8_t Bit(bool set, std::uint8_t flag) { return set ? flag : 0; }

// N and Z of an 8-bit result.
constexpr std::uint8_t NegativeZero(std::uint8_t value) {
    return Bit((value & 0x80) != 0, kFlagN) | Bit(value == 0, kFlagZ);
}

}  // namespace

bool BranchTaken(Condition condition, std::uint8_t ccr) {
    const bool c = (ccr & kFlagC) != 0;
    const bool z = (ccr & kFlagZ) != 0;
    const bool n = (ccr & kFlagN) != 0;
    const bool v = (ccr & kFlagV) != 0;
    const bool h = (ccr & kFlagH) != 0;
    const bool i = (ccr & kFlagI) != 0;
    constexpr bool kIrqHigh = true;  // no peripheral pulls the pin low
    switch (condition) {
        case Condition::None:
        case Condition::Never:
            return false;
        case Condition::Always:
            return true;
        case Condition::Higher:
            return !(c || z);
        case Condition::LowerOrSame:
            return c || z;
        case Condition::CarryClear:
            return !c;
        case Condition::CarrySet:
            return c;
        case Condition::NotEqual:
            return !z;
        case Condition::Equal:
            return z;
        case Condition::HalfCarryClear:
            return !h;
        case Condition::HalfCarrySet:
            return h;
        case Condition::Plus:
            return !n;
        case Condition::Minus:
            return n;
        case Condition::InterruptMaskClear:
            return !i;
        case Condition::InterruptMaskSet:
            return i;
        case Condition::IrqLow:
            return !kIrqHigh;
        case Condition::IrqHigh:
            return kIrqHigh;
        case Condition::GreaterOrEqual:
            return n == v;
        case Condition::Less:
            return n != v;
        case Condition::Greater:
            return !z && n == v;
        case Condition::LessOrEqual:
            return z || n != v;
    }
    return false;
}

std::string FlagLetters(std::uint8_t ccr) {
    static constexpr struct {
        std::uint8_t flag;
        char letter;
    } kLetters[] = {{kFlagV, 'V'}, {kFlagH, 'H'}, {kFlagI, 'I'}, {kFlagN, 'N'}, {kFlagZ, 'Z'}, {kFlagC, 'C'}};
    std::string text(6, '-');
    for (std::size_t i = 0; i < 6; ++i)
        if ((ccr & kLetters[i].flag) != 0) text[i] = kLetters[i].letter;
    return text;
}

void Cpu::Reset() {
    registers_ = Registers{};
    registers_.pc = ReadWord(0xFFFE);
    cycles_ = 0;
    writeCount_ = 0;
}

void Cpu::Branch(bool taken) {
    const auto displacement = static_cast<std::int8_t>(Fetch());
    if (taken) registers_.pc = static_cast<std::uint16_t>(registers_.pc + displacement);
}

StepOutcome Cpu::Step() {
    writeCount_ = 0;
    const std::uint16_t start = registers_.pc;
    const Instruction* in = &OpcodeEntry(Fetch());
    if (in->operation == Operation::Prefix) in = &PrefixedEntry(Fetch());
    if (!in->Defined()) {
        registers_.pc = start;
        return StepOutcome::Undefined;
    }
    cycles_ += in->cycles;
    const Operands at = FetchOperands(*in);
    if (ExecuteAccumulatorForm(*in, at.ea) || ExecuteReadModifyWrite(*in, at.ea) || ExecuteBranchOrArithmetic(*in, at))
        return StepOutcome::Executed;
    return ExecuteStackAndRegisters(*in);
}

// Where the operand is. An immediate operand is read where it stands in the
// instruction, so that every operation reads its operand from ea.
Cpu::Operands Cpu::FetchOperands(const Instruction& in) {
    Registers& r = registers_;
    Operands at;
    switch (in.mode) {
        case AddressingMode::Inherent:
        case AddressingMode::Relative:
            break;
        case AddressingMode::Immediate:
            at.ea = r.pc++;
            break;
        case AddressingMode::Immediate16:
            at.ea = r.pc;
            r.pc = static_cast<std::uint16_t>(r.pc + 2);
            break;
        case AddressingMode::Direct:
            at.ea = Fetch();
            break;
        case AddressingMode::Extended:
            at.ea = FetchWord();
            break;
        case AddressingMode::Indexed:
        case AddressingMode::IndexedPostIncrement:
            at.ea = r.hx;
            break;
        case AddressingMode::Indexed8:
        case AddressingMode::Indexed8PostIncrement:
            at.ea = static_cast<std::uint16_t>(r.hx + Fetch());
            break;
        case AddressingMode::Indexed16:
            at.ea = static_cast<std::uint16_t>(r.hx + FetchWord());
            break;
        case AddressingMode::Stack8:
            at.ea = static_cast<std::uint16_t>(r.sp + Fetch());
            break;
        case AddressingMode::Stack16:
            at.ea = static_cast<std::uint16_t>(r.sp + FetchWord());
            break;
        case AddressingMode::DirectToDirect:
            at.ea = Fetch();
            at.destination = Fetch();
            break;
        case AddressingMode::ImmediateToDirect:
            at.ea = r.pc++;
            at.destination = Fetch();
            break;
        case AddressingMode::DirectToIndexedPostIncrement:
            at.ea = Fetch();
            at.destination = r.hx;
            break;
        case AddressingMode::IndexedPostIncrementToDirect:
            at.ea = r.hx;
            at.destination = Fetch();
            break;
    }
    return at;
}

void Cpu::SetFlags(std::uint8_t mask, std::uint8_t values) {
    registers_.ccr = static_cast<std::uint8_t>((registers_.ccr & ~mask) | values);
}

// The operand of a read-modify-write form: A, X or memory at ea.
std::uint8_t Cpu::OperandOf(const Instruction& in, std::uint16_t ea) const {
    switch (in.reg) {
        case Register::A:
            return registers_.a;
        case Register::X:
            return registers_.X();
        default:
            return Read(ea);
    }
}

void Cpu::Store(const Instruction& in, std::uint16_t ea, std::uint8_t value) {
    switch (in.reg) {
        case Register::A:
            registers_.a = value;
            break;
        case Register::X:
            registers_.SetX(value);
            break;
        default:
            Write(ea, value);
            break;
    }
}

// V = N xor C after a shift or rotate.
void Cpu::StoreShifted(const Instruction& in, std::uint16_t ea, std::uint8_t value, bool carry) {
    const bool n = (value & 0x80) != 0;
    SetFlags(kFlagV | kFlagN | kFlagZ | kFlagC, Bit(n != carry, kFlagV) | NegativeZero(value) | Bit(carry, kFlagC));
    Store(in, ea, value);
}

// A or X minus the operand (and the borrow); V N Z C.
std::uint8_t Cpu::Subtract(std::uint8_t left, std::uint8_t right, bool borrow) {
    const unsigned result = left - right - (borrow ? 1u : 0u);
    const auto value = static_cast<std::uint8_t>(result);
    SetFlags(kFlagV | kFlagN | kFlagZ | kFlagC,
             Bit(((left ^ right) & (left ^ value) & 0x80) != 0, kFlagV) | NegativeZero(value) |
                 Bit((result & 0x100) != 0, kFlagC));
    return value;
}

void Cpu::Add(std::uint8_t right, bool carry) {
    const std::uint8_t left = registers_.a;
    const unsigned result = left + right + (carry ? 1u : 0u);
    const auto value = static_cast<std::uint8_t>(result);
    SetFlags(kFlagV | kFlagH | kFlagN | kFlagZ | kFlagC,
             Bit(((left ^ value) & (right ^ value) & 0x80) != 0, kFlagV) |
                 Bit(((left ^ right ^ value) & 0x10) != 0, kFlagH) | NegativeZero(value) | Bit(result > 0xFF, kFlagC));
    registers_.a = value;
}

// V = 0, N and Z of a loaded, stored or combined byte.
std::uint8_t Cpu::Logical(std::uint8_t value) {
    SetFlags(kFlagV | kFlagN | kFlagZ, NegativeZero(value));
    return value;
}

void Cpu::Logical16(std::uint16_t value) {
    SetFlags(kFlagV | kFlagN | kFlagZ, Bit((value & 0x8000) != 0, kFlagN) | Bit(value == 0, kFlagZ));
}

// The operations of the accumulator and index forms (opcodes $A0-$FF and
// their stack-pointer twins): false for any other.
bool Cpu::ExecuteAccumulatorForm(const Instruction& in, std::uint16_t ea) {
    Registers& r = registers_;
    const bool carry = (r.ccr & kFlagC) != 0;
    switch (in.operation) {
        case Operation::Sub:
            r.a = Subtract(r.a, Read(ea), false);
            return true;
        case Operation::Cmp:
            Subtract(r.a, Read(ea), false);
            return true;
        case Operation::Sbc:
            r.a = Subtract(r.a, Read(ea), carry);
            return true;
        case Operation::Cpx:
            Subtract(r.X(), Read(ea), false);
            return true;
        case Operation::And:
            r.a = Logical(r.a & Read(ea));
            return true;
        case Operation::Bit:
            Logical(r.a & Read(ea));
            return true;
        case Operation::Lda:
            r.a = Logical(Read(ea));
            return true;
        case Operation::Sta:
            Write(ea, Logical(r.a));
            return true;
        case Operation::Eor:
            r.a = Logical(r.a ^ Read(ea));
            return true;
        case Operation::Adc:
            Add(Read(ea), carry);
            return true;
        case Operation::Ora:
            r.a = Logical(r.a | Read(ea));
            return true;
        case Operation::Add:
            Add(Read(ea), false);
            return true;
        case Operation::Jmp:
            r.pc = ea;
            return true;
        case Operation::Jsr:
            PushReturn(r.pc);
            r.pc = ea;
            return true;
        case Operation::Ldx:
            r.SetX(Logical(Read(ea)));
            return true;
        case Operation::Stx:
            Write(ea, Logical(r.X()));
            return true;
        case Operation::Ais:
            r.sp = static_cast<std::uint16_t>(r.sp + static_cast<std::int8_t>(Read(ea)));
            return true;
        case Operation::Aix:
            r.hx = static_cast<std::uint16_t>(r.hx + static_cast<std::int8_t>(Read(ea)));
            return true;
        default:
            return false;
    }
}

// The read-modify-write operations on A, X or memory (opcodes $30-$7F and
// their stack-pointer twins): false for any other.
bool Cpu::ExecuteReadModifyWrite(const Instruction& in, std::uint16_t ea) {
    Registers& r = registers_;
    const bool carry = (r.ccr & kFlagC) != 0;
    switch (in.operation) {
        case Operation::Neg: {
            const auto value = static_cast<std::uint8_t>(-OperandOf(in, ea));
            SetFlags(kFlagV | kFlagN | kFlagZ | kFlagC,
                     Bit(value == 0x80, kFlagV) | NegativeZero(value) | Bit(value != 0, kFlagC));
            Store(in, ea, value);
            return true;
        }
        case Operation::Com: {
            const auto value = static_cast<std::uint8_t>(~OperandOf(in, ea));
            SetFlags(kFlagV | kFlagN | kFlagZ | kFlagC, NegativeZero(value) | kFlagC);
            Store(in, ea, value);
            return true;
        }
        case Operation::Lsr: {
            const std::uint8_t value = OperandOf(in, ea);
            StoreShifted(in, ea, static_cast<std::uint8_t>(value >> 1), (value & 1) != 0);
            return true;
        }
        case Operation::Ror: {
            const std::uint8_t value = OperandOf(in, ea);
            StoreShifted(in, ea, static_cast<std::uint8_t>(value >> 1 | (carry ? 0x80 : 0)), (value & 1) != 0);
            return true;
        }
        case Operation::Asr: {
            const std::uint8_t value = OperandOf(in, ea);
            StoreShifted(in, ea, static_cast<std::uint8_t>(value >> 1 | (value & 0x80)), (value & 1) != 0);
            return true;
        }
        case Operation::Lsl: {
            const std::uint8_t value = OperandOf(in, ea);
            StoreShifted(in, ea, static_cast<std::uint8_t>(value << 1), (value & 0x80) != 0);
            return true;
        }
        case Operation::Rol: {
            const std::uint8_t value = OperandOf(in, ea);
            StoreShifted(in, ea, static_cast<std::uint8_t>(value << 1 | (carry ? 1 : 0)), (value & 0x80) != 0);
            return true;
        }
        case Operation::Dec: {
            const std::uint8_t value = OperandOf(in, ea);
            const auto result = static_cast<std::uint8_t>(value - 1);
            SetFlags(kFlagV | kFlagN | kFlagZ, Bit(value == 0x80, kFlagV) | NegativeZero(result));
            Store(in, ea, result);
            return true;
        }
        case Operation::Inc: {
            const std::uint8_t value = OperandOf(in, ea);
            const auto result = static_cast<std::uint8_t>(value + 1);
            SetFlags(kFlagV | kFlagN | kFlagZ, Bit(value == 0x7F, kFlagV) | NegativeZero(result));
            Store(in, ea, result);
            return true;
        }
        case Operation::Tst:
            Logical(OperandOf(in, ea));
            return true;
        case Operation::Clr:
            SetFlags(kFlagV | kFlagN | kFlagZ, kFlagZ);
            Store(in, ea, 0);
            return true;
        case Operation::Cbeq: {
            const std::uint8_t value = Read(ea);
            const std::uint8_t compared = in.reg == Register::X ? r.X() : r.a;
            if (in.mode == AddressingMode::IndexedPostIncrement || in.mode == AddressingMode::Indexed8PostIncrement)
                ++r.hx;
            Branch(compared == value);
            return true;
        }
        case Operation::Dbnz: {
            const auto value = static_cast<std::uint8_t>(OperandOf(in, ea) - 1);
            Store(in, ea, value);
            Branch(value != 0);
            return true;
        }
        default:
            return false;
    }
}

// Branches, bit operations, multiplication and division, decimal
// correction and the 16-bit operations of H:X: false for any other.
bool Cpu::ExecuteBranchOrArithmetic(const Instruction& in, Operands at) {
    Registers& r = registers_;
    std::uint8_t& ccr = r.ccr;
    const bool carry = (ccr & kFlagC) != 0;
    const std::uint16_t ea = at.ea;
    switch (in.operation) {
        case Operation::Brset:
        case Operation::Brclr: {
            const bool set = (Read(ea) >> in.bit & 1) != 0;
            SetFlags(kFlagC, Bit(set, kFlagC));
            Branch(set == (in.operation == Operation::Brset));
            break;
        }
        case Operation::Bset:
            Write(ea, static_cast<std::uint8_t>(Read(ea) | 1u << in.bit));
            break;
        case Operation::Bclr:
            Write(ea, static_cast<std::uint8_t>(Read(ea) & ~(1u << in.bit)));
            break;

        case Operation::Branch:
            Branch(BranchTaken(in.condition, ccr));
            break;
        case Operation::Bsr: {
            const auto displacement = static_cast<std::int8_t>(Fetch());
            PushReturn(r.pc);
            r.pc = static_cast<std::uint16_t>(r.pc + displacement);
            break;
        }

        case Operation::Mul: {
            const unsigned product = r.X() * r.a;
            r.a = static_cast<std::uint8_t>(product);
            r.SetX(static_cast<std::uint8_t>(product >> 8));
            SetFlags(kFlagH | kFlagC, 0);
            break;
        }
        case Operation::Div: {
            // A = H:A / X, H = the remainder. A zero divisor or a quotient
            // beyond 8 bits sets C; the reference leaves the quotient and the
            // remainder undefined then: A, H and Z stay as they were.
            const unsigned dividend = static_cast<unsigned>(r.H()) << 8 | r.a;
            const unsigned divisor = r.X();
            const bool fails = divisor == 0 || dividend / divisor > 0xFF;
            if (fails) {
                SetFlags(kFlagC, kFlagC);
                break;
            }
            r.a = static_cast<std::uint8_t>(dividend / divisor);
            r.hx = static_cast<std::uint16_t>((dividend % divisor) << 8 | divisor);
            SetFlags(kFlagZ | kFlagC, Bit(r.a == 0, kFlagZ));
            break;
        }
        case Operation::Nsa:
            r.a = static_cast<std::uint8_t>(r.a << 4 | r.a >> 4);
            break;
        case Operation::Daa: {
            // The correction of the reference's table: 6 for the low digit
            // after a half carry or above 9, 60 for the high digit after a
            // carry or when the byte is above 99.
            const std::uint8_t value = r.a;
            std::uint8_t correction = 0;
            bool carryOut = carry;
            if ((ccr & kFlagH) != 0 || (value & 0x0F) > 9) correction |= 0x06;
            if (carry || value > 0x99) {
                correction |= 0x60;
                carryOut = true;
            }
            r.a = static_cast<std::uint8_t>(value + correction);
            SetFlags(kFlagN | kFlagZ | kFlagC, NegativeZero(r.a) | Bit(carryOut, kFlagC));
            break;
        }
        case Operation::Ldhx:
            r.hx = ReadWord(ea);
            Logical16(r.hx);
            break;
        case Operation::Sthx:
            Write(ea, r.H());
            Write(static_cast<std::uint16_t>(ea + 1), r.X());
            Logical16(r.hx);
            break;
        case Operation::Cphx: {
            const std::uint16_t right = ReadWord(ea);
            const std::uint16_t left = r.hx;
            const auto value = static_cast<std::uint16_t>(left - right);
            SetFlags(kFlagV | kFlagN | kFlagZ | kFlagC,
                     Bit(((left ^ right) & (left ^ value) & 0x8000) != 0, kFlagV) | Bit((value & 0x8000) != 0, kFlagN) |
                         Bit(value == 0, kFlagZ) | Bit(left < right, kFlagC));
            break;
        }
        case Operation::Mov:
            Write(at.destination, Logical(Read(ea)));
            if (in.mode == AddressingMode::DirectToIndexedPostIncrement ||
                in.mode == AddressingMode::IndexedPostIncrementToDirect)
                ++r.hx;
            break;

        default:
            return false;
    }
    return true;
}

// The stack, the transfers between registers, the CCR, STOP and WAIT.
StepOutcome Cpu::ExecuteStackAndRegisters(const Instruction& in) {
    Registers& r = registers_;
    std::uint8_t& ccr = r.ccr;
    switch (in.operation) {
        case Operation::Rti:
            ccr = static_cast<std::uint8_t>(Pull() | kCcrOnes);
            r.a = Pull();
            r.SetX(Pull());
            r.pc = PullReturn();
            break;
        case Operation::Rts:
            r.pc = PullReturn();
            break;
        case Operation::Swi:
            PushReturn(r.pc);
            Push(r.X());
            Push(r.a);
            Push(ccr);
            ccr |= kFlagI;
            r.pc = ReadWord(0xFFFC);
            break;
        case Operation::Tap:
            ccr = static_cast<std::uint8_t>(r.a | kCcrOnes);
            break;
        case Operation::Tpa:
            r.a = ccr;
            break;
        case Operation::Pul: {
            const std::uint8_t value = Pull();
            if (in.reg == Register::A)
                r.a = value;
            else if (in.reg == Register::X)
                r.SetX(value);
            else
                r.SetH(value);
            break;
        }
        case Operation::Psh:
            Push(in.reg == Register::A ? r.a : in.reg == Register::X ? r.X() : r.H());
            break;
        case Operation::Clrh:
            r.hx = r.X();
            break;
        case Operation::Stop:
            ccr &= static_cast<std::uint8_t>(~kFlagI);
            return StepOutcome::Stopped;
        case Operation::Wait:
            ccr &= static_cast<std::uint8_t>(~kFlagI);
            return StepOutcome::Waiting;
        case Operation::Txs:
            r.sp = static_cast<std::uint16_t>(r.hx - 1);
            break;
        case Operation::Tsx:
            r.hx = static_cast<std::uint16_t>(r.sp + 1);
            break;
        case Operation::Tax:
            r.SetX(r.a);
            break;
        case Operation::Txa:
            r.a = r.X();
            break;
        case Operation::Clc:
            ccr &= static_cast<std::uint8_t>(~kFlagC);
            break;
        case Operation::Sec:
            ccr |= kFlagC;
            break;
        case Operation::Cli:
            ccr &= static_cast<std::uint8_t>(~kFlagI);
            break;
        case Operation::Sei:
            ccr |= kFlagI;
            break;
        case Operation::Rsp:
            r.sp = static_cast<std::uint16_t>(r.sp | 0x00FF);
            break;
        default:
            break;  // NOP (an undefined opcode or the prefix never comes here)
    }
    return StepOutcome::Executed;
}

}  // namespace korv
