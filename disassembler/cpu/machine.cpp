#include "machine.h"

#include <algorithm>

namespace korv {

bool IsFault(Halt halt) { return halt == Halt::Undefined || halt == Halt::NotLoaded; }

Machine::Machine(MemoryImage& memory, const std::vector<Region>& loaded)
    : memory_(memory), original_(memory), cpu_(memory) {
    for (const Region& region : loaded)
        for (std::uint32_t a = region.first; a <= region.last; ++a) loaded_[a] = true;
    known_ = loaded_;
}

void Machine::Restart(std::uint16_t pc) {
    // Byte by byte into the same room: the core keeps a pointer to it.
    std::copy(original_.Bytes(), original_.Bytes() + MemoryImage::kSize, memory_.Bytes());
    known_ = loaded_;
    cpu_.State() = Registers{};
    cpu_.State().pc = pc;
    cpu_.SetCycles(0);
}

bool Machine::ToggleBreakpoint(std::uint16_t address) {
    breakpoints_.flip(address);
    return breakpoints_[address];
}

const Instruction& Machine::NextInstruction() const {
    const std::uint16_t pc = cpu_.State().pc;
    return InstructionAt(cpu_.Read(pc), cpu_.Read(static_cast<std::uint16_t>(pc + 1)));
}

Halt Machine::Check() const {
    if (!known_[cpu_.State().pc]) return Halt::NotLoaded;
    return NextInstruction().Defined() ? Halt::None : Halt::Undefined;
}

Halt Machine::Step() {
    if (!known_[cpu_.State().pc]) return Halt::NotLoaded;
    const StepOutcome outcome = cpu_.Step();
    for (int i = 0; i < cpu_.WriteCount(); ++i) known_[cpu_.WrittenAddress(i)] = true;
    switch (outcome) {
        case StepOutcome::Executed:
            return Halt::None;
        case StepOutcome::Stopped:
            return Halt::Stop;
        case StepOutcome::Waiting:
            return Halt::Wait;
        case StepOutcome::Undefined:
            return Halt::Undefined;
    }
    return Halt::None;
}

Halt Machine::Run(std::uint64_t count, const std::function<bool()>& interrupted) {
    return RunWhile(count, std::nullopt, interrupted);
}

Halt Machine::RunTo(std::uint16_t address, std::uint64_t count, const std::function<bool()>& interrupted) {
    return RunWhile(count, address, interrupted);
}

Halt Machine::RunWhile(std::uint64_t count, std::optional<std::uint16_t> destination,
                       const std::function<bool()>& interrupted) {
    for (std::uint64_t n = 0; n < count; ++n) {
        if (n > 0 && destination == cpu_.State().pc) return Halt::Arrived;
        if (n > 0 && breakpoints_[cpu_.State().pc]) return Halt::Breakpoint;
        if ((n & 0xFFFF) == 0xFFFF && interrupted && interrupted()) return Halt::Interrupted;
        const Halt halt = Step();
        if (halt != Halt::None) return halt;
    }
    return Halt::Count;
}

}  // namespace korv
