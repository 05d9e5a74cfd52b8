// The CPU core as korv runs it, in the viewer and in the batch trace: the
// core, which addresses hold something (loaded from the file or written by
// the program) and the breakpoints. Execution stops before an instruction
// at an address that holds nothing and before an opcode the 68HC08 does not
// define, and after STOP and WAIT.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

#include "cpu.h"
#include "memory_image.h"
#include "program_file.h"

namespace korv {

enum class Halt : std::uint8_t {
    None,        // the instruction ran; the next one may follow
    Count,       // as many instructions ran as asked for
    Breakpoint,  // PC is on a breakpoint
    Stop,        // STOP ran
    Wait,        // WAIT ran
    Undefined,   // PC is on an opcode the 68HC08 does not define
    NotLoaded,   // PC is on an address nothing was loaded to or written
    Interrupted, // the caller asked to stop (a key in the viewer)
};

// Whether the run ended because of a fault of the program (exit code 255
// in the trace) rather than by its own doing or the user's.
bool IsFault(Halt halt);

class Machine {
public:
    Machine(MemoryImage& memory, const std::vector<Region>& loaded);

    Cpu& Core() { return cpu_; }
    const Cpu& Core() const { return cpu_; }
    const Registers& State() const { return cpu_.State(); }

    bool Holds(std::uint16_t address) const { return known_[address]; }

    bool IsBreakpoint(std::uint16_t address) const { return breakpoints_[address]; }
    // Sets or clears it; gives whether it is set now.
    bool ToggleBreakpoint(std::uint16_t address);

    // Why the instruction at PC cannot run (NotLoaded, Undefined), or None.
    Halt Check() const;
    // Runs the instruction at PC unless Check forbids it: None, Stop, Wait or
    // Check's answer.
    Halt Step();
    // Steps until count instructions ran, or a breakpoint is reached (one
    // at the starting PC does not count), or a step halts, or interrupted()
    // says so (asked every 65536 instructions).
    Halt Run(std::uint64_t count, const std::function<bool()>& interrupted = {});

private:
    Cpu cpu_;
    std::bitset<MemoryImage::kSize> known_;
    std::bitset<MemoryImage::kSize> breakpoints_;
};

}  // namespace korv
