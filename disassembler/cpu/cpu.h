// The 68HC08 CPU core: executes the instructions of the memory image one at a
// time, as the instruction table describes them, with the condition codes and
// bus cycles of the CPU08 reference. There are no peripherals: memory is the
// plain 64 KB of the image, writable everywhere, and the IRQ pin is high
// (inactive), so BIH branches and BIL does not.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "instruction_set.h"
#include "memory_image.h"

namespace korv {

struct Registers {
    std::uint8_t a = 0;
    std::uint16_t hx = 0;  // H is the high byte
    std::uint16_t sp = 0x00FF;
    std::uint16_t pc = 0;
    std::uint8_t ccr = kCcrOnes | kFlagI;  // bits 6 and 5 always 1

    std::uint8_t H() const { return static_cast<std::uint8_t>(hx >> 8); }
    std::uint8_t X() const { return static_cast<std::uint8_t>(hx); }
    void SetH(std::uint8_t value) { hx = static_cast<std::uint16_t>(value << 8 | X()); }
    void SetX(std::uint8_t value) { hx = static_cast<std::uint16_t>((hx & 0xFF00) | value); }
    bool operator==(const Registers&) const = default;
};

// Why a step did not simply go on to the next instruction.
enum class StepOutcome : std::uint8_t {
    Executed,   // the next instruction is at PC
    Stopped,    // STOP executed; PC is after it
    Waiting,    // WAIT executed; PC is after it
    Undefined,  // the opcode at PC is none of the 68HC08's; nothing changed
};

class Cpu {
public:
    // The most bytes one instruction writes (SWI pushes five).
    static constexpr int kMaxWrites = 5;

    // Runs on memory, which it changes as the program writes; starts in the
    // state the viewer and the trace pin down (A=00, H:X=0000, SP=00FF,
    // CCR=68: I set) with PC at 0.
    explicit Cpu(MemoryImage& memory) : memory_(memory.Bytes()) {}

    Registers& State() { return registers_; }
    const Registers& State() const { return registers_; }
    // Bus cycles since the start or the last Reset.
    std::uint64_t Cycles() const { return cycles_; }
    void SetCycles(std::uint64_t cycles) { cycles_ = cycles; }

    // The start state with PC from the reset vector at 0xFFFE.
    void Reset();

    // Executes one instruction.
    StepOutcome Step();

    // The addresses the last step wrote, in the order written.
    int WriteCount() const { return writeCount_; }
    std::uint16_t WrittenAddress(int i) const { return writes_[static_cast<std::size_t>(i)]; }

    std::uint8_t Read(std::uint16_t address) const { return memory_[address]; }

private:
    void Write(std::uint16_t address, std::uint8_t value) {
        memory_[address] = value;
        writes_[static_cast<std::size_t>(writeCount_++)] = address;
    }
    std::uint8_t Fetch() { return memory_[registers_.pc++]; }
    std::uint16_t FetchWord() {
        const std::uint16_t high = Fetch();
        return static_cast<std::uint16_t>(high << 8 | Fetch());
    }
    std::uint16_t ReadWord(std::uint16_t address) const {
        return static_cast<std::uint16_t>(Read(address) << 8 | Read(static_cast<std::uint16_t>(address + 1)));
    }
    void Push(std::uint8_t value) { Write(registers_.sp--, value); }
    std::uint8_t Pull() { return Read(++registers_.sp); }
    void PushReturn(std::uint16_t address) {
        Push(static_cast<std::uint8_t>(address));
        Push(static_cast<std::uint8_t>(address >> 8));
    }
    std::uint16_t PullReturn() {
        const std::uint16_t high = Pull();
        return static_cast<std::uint16_t>(high << 8 | Pull());
    }
    void Branch(bool taken);  // reads the displacement at PC

    // Where an instruction's operand is (ea) and, for MOV, where it goes.
    struct Operands {
        std::uint16_t ea = 0;
        std::uint16_t destination = 0;
    };
    Operands FetchOperands(const Instruction& in);
    // Each executes the operations of its group and says whether it did.
    bool ExecuteAccumulatorForm(const Instruction& in, std::uint16_t ea);
    bool ExecuteReadModifyWrite(const Instruction& in, std::uint16_t ea);
    bool ExecuteBranchOrArithmetic(const Instruction& in, Operands at);
    StepOutcome ExecuteStackAndRegisters(const Instruction& in);

    void SetFlags(std::uint8_t mask, std::uint8_t values);
    std::uint8_t OperandOf(const Instruction& in, std::uint16_t ea) const;
    void Store(const Instruction& in, std::uint16_t ea, std::uint8_t value);
    void StoreShifted(const Instruction& in, std::uint16_t ea, std::uint8_t value, bool carry);
    std::uint8_t Subtract(std::uint8_t left, std::uint8_t right, bool borrow);
    void Add(std::uint8_t right, bool carry);
    std::uint8_t Logical(std::uint8_t value);
    void Logical16(std::uint16_t value);

    std::uint8_t* memory_;
    Registers registers_;
    std::uint64_t cycles_ = 0;
    std::array<std::uint16_t, kMaxWrites> writes_{};
    int writeCount_ = 0;
};

// Whether a relative branch with this condition is taken under these flags
// (and the IRQ pin high).
bool BranchTaken(Condition condition, std::uint8_t ccr);

// The flags V H I N Z C as letters, "-" for a clear one: "VHINZC" with every
// flag set, "--I---" after reset.
std::string FlagLetters(std::uint8_t ccr);

}  // namespace korv
