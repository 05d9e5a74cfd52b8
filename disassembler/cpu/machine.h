// The CPU core as korv runs it, in the viewer and in the batch trace: the
// core, which addresses hold something (loaded from the file or written by
// the program) and the breakpoints. Execution stops before an instruction
// at an address that holds nothing and before an opcode the 68HC08 does not
// define, and after STOP and WAIT.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cpu.h"
#include "memory_image.h"
#include "program_file.h"

namespace korv {

enum class Halt : std::uint8_t {
    None,         // the instruction ran; the next one may follow
    Count,        // as many instructions ran as asked for
    Breakpoint,   // PC is on a breakpoint
    Stop,         // STOP ran
    Wait,         // WAIT ran
    Undefined,    // PC is on an opcode the 68HC08 does not define
    NotLoaded,    // PC is on an address nothing was loaded to or written
    Interrupted,  // the caller asked to stop (a key in the viewer)
    Arrived,      // PC is on the address the run was to go to
};

// Whether the run ended because of a fault of the program (exit code 255
// in the trace) rather than by its own doing or the user's.
bool IsFault(Halt halt);

class Machine {
public:
    // Keeps a copy of the memory as it is now, for Restart.
    Machine(MemoryImage& memory, const std::vector<Region>& loaded);

    Cpu& Core() { return cpu_; }
    const Cpu& Core() const { return cpu_; }
    const Registers& State() const { return cpu_.State(); }

    bool Holds(std::uint16_t address) const { return known_[address]; }

    bool IsBreakpoint(std::uint16_t address) const { return breakpoints_[address]; }
    // Sets or clears it; gives whether it is set now.
    bool ToggleBreakpoint(std::uint16_t address);

    // The instruction at PC, as the table gives it for the bytes there now.
    const Instruction& NextInstruction() const;
    // Why the instruction at PC cannot run (NotLoaded, Undefined), or None.
    Halt Check() const;
    // Runs the instruction at PC unless Check forbids it: None, Stop, Wait or
    // Check's answer.
    Halt Step();
    // Steps until count instructions ran, or a breakpoint is reached (one
    // at the starting PC does not count), or a step halts, or interrupted()
    // says so (asked every 65536 instructions).
    Halt Run(std::uint64_t count, const std::function<bool()>& interrupted = {});
    // As Run, and ends with Arrived when PC comes to address.
    Halt RunTo(std::uint16_t address, std::uint64_t count, const std::function<bool()>& interrupted = {});

    // Memory as it was when the machine was made, the start state with PC
    // at pc, no cycles; the breakpoints stay.
    void Restart(std::uint16_t pc);

private:
    Halt RunWhile(std::uint64_t count, std::optional<std::uint16_t> destination,
                  const std::function<bool()>& interrupted);

    MemoryImage& memory_;
    MemoryImage original_;
    Cpu cpu_;
    std::bitset<MemoryImage::kSize> loaded_;
    std::bitset<MemoryImage::kSize> known_;
    std::bitset<MemoryImage::kSize> breakpoints_;
};

}  // namespace korv
