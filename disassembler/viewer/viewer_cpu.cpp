// The CPU core in the viewer: stepping, running, breakpoints, registers and
// reset. Until one of these is used the screen is as it always was.
#include <string>
#include <string_view>

#include "cpu_messages.h"
#include "hex_text.h"
#include "messages.h"
#include "number_parsing.h"
#include "viewer.h"

namespace korv {
namespace {

// How many instructions g and t run at most: without a key to stop them
// (korv --trace, tests) an endless loop ends all the same, after about a
// second.
constexpr std::uint64_t kRunLimit = 50'000'000;

std::string_view NextWord(std::string_view& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(first);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

}  // namespace

bool Viewer::HasCore() {
    if (setup_.machine != nullptr) return true;
    message_ = text::kNoCore;
    return false;
}

void Viewer::ShowCore(Halt halt) {
    const Registers& r = setup_.machine->State();
    disassemblyAddress_ = r.pc;
    DrawDisassemblyWindow();
    DrawDumpWindow();
    message_ = text::RegisterSummary(r, setup_.machine->Core().Cycles());
    const std::string word = text::HaltWord(halt);
    if (!word.empty()) message_ += "  " + word;
}

Viewer::Outcome Viewer::StepInto(int) {
    if (!HasCore()) return Outcome::Running;
    ShowCore(setup_.machine->Run(1));
    return Outcome::Running;
}

// A call runs until it is back at the instruction after it; anything else
// is one step.
Viewer::Outcome Viewer::StepOver(int) {
    if (!HasCore()) return Outcome::Running;
    Machine& machine = *setup_.machine;
    const std::uint16_t pc = machine.State().pc;
    const Instruction& in = machine.NextInstruction();
    if (in.flow != Flow::Call && in.flow != Flow::IndexedCall) return StepInto(0);
    ShowCore(machine.RunTo(static_cast<std::uint16_t>(pc + in.length), kRunLimit, services_.keyPressed));
    return Outcome::Running;
}

Viewer::Outcome Viewer::Trace(std::string_view argument) {
    if (!HasCore()) return Outcome::Running;
    std::uint64_t count = 1;
    if (!argument.empty()) {
        const std::optional<std::uint16_t> n = ParseCommandAddress(argument);
        if (!n) {
            message_ = text::InvalidAddress(argument);
            return Outcome::Running;
        }
        count = *n;
    }
    ShowCore(setup_.machine->Run(count, services_.keyPressed));
    return Outcome::Running;
}

Viewer::Outcome Viewer::Go(std::string_view argument) {
    if (!HasCore()) return Outcome::Running;
    Machine& machine = *setup_.machine;
    if (argument.empty()) {
        ShowCore(machine.Run(kRunLimit, services_.keyPressed));
        return Outcome::Running;
    }
    const std::optional<std::uint16_t> address = ArgumentAddress(argument);
    if (!address) return Outcome::Running;
    ShowCore(machine.RunTo(*address, kRunLimit, services_.keyPressed));
    return Outcome::Running;
}

Viewer::Outcome Viewer::Breakpoint(std::string_view argument) {
    if (!HasCore()) return Outcome::Running;
    Machine& machine = *setup_.machine;
    if (argument.empty()) {
        std::string list;
        for (std::uint32_t a = 0; a < MemoryImage::kSize && list.size() < ScreenModel::kColumns; ++a)
            if (machine.IsBreakpoint(static_cast<std::uint16_t>(a))) list += " $" + LowerHex(a, 4);
        message_ = list.empty() ? std::string(text::kNoBreakpoints) : std::string(text::kBreakpointsHeading) + list;
        return Outcome::Running;
    }
    const std::optional<std::uint16_t> address = ArgumentAddress(argument);
    if (!address) return Outcome::Running;
    const bool set = machine.ToggleBreakpoint(*address);
    message_ = std::string(text::kBreakpointSetBefore) + LowerHex(*address, 4) +
        std::string(set ? text::kBreakpointSetAfter : text::kBreakpointClearedAfter);
    return Outcome::Running;
}

// "reg" alone shows the registers; "reg a=12 hx=80" sets them, each value
// in the notation of the viewer's addresses.
Viewer::Outcome Viewer::SetRegisters(std::string_view argument) {
    if (!HasCore()) return Outcome::Running;
    Registers& r = setup_.machine->Core().State();
    Registers changed = r;
    for (std::string_view rest = argument;;) {
        const std::string_view assignment = NextWord(rest);
        if (assignment.empty()) break;
        const std::size_t equals = assignment.find('=');
        const std::string_view name = assignment.substr(0, equals);
        const std::optional<std::uint16_t> value =
            equals == std::string_view::npos ? std::nullopt : ParseCommandAddress(assignment.substr(equals + 1));
        if (!value) {
            message_ =
                text::InvalidAddress(equals == std::string_view::npos ? assignment : assignment.substr(equals + 1));
            return Outcome::Running;
        }
        const auto byte = static_cast<std::uint8_t>(*value);
        if (name == "a")
            changed.a = byte;
        else if (name == "x")
            changed.SetX(byte);
        else if (name == "h")
            changed.SetH(byte);
        else if (name == "hx" || name == "h:x")
            changed.hx = *value;
        else if (name == "sp")
            changed.sp = *value;
        else if (name == "pc")
            changed.pc = *value;
        else if (name == "ccr" || name == "cc")
            changed.ccr = static_cast<std::uint8_t>(byte | kCcrOnes);
        else {
            message_ = std::string(text::kUnknownRegister) + std::string(name);
            return Outcome::Running;
        }
    }
    r = changed;
    ShowCore(Halt::None);
    return Outcome::Running;
}

Viewer::Outcome Viewer::ResetCore(std::string_view) {
    if (!HasCore()) return Outcome::Running;
    setup_.machine->Restart(setup_.cpuStart);
    ShowCore(Halt::None);
    return Outcome::Running;
}

}  // namespace korv
