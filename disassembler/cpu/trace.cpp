#include "trace.h"

#include <charconv>
#include <string>

#include "cpu_messages.h"

namespace korv {
namespace {

// The registers start in this column, after the widest instruction.
constexpr std::size_t kStateColumn = 40;

}  // namespace

int RunTrace(const TraceOptions& options, const InstructionDecoder& decoder, MemoryImage& memory,
             const std::vector<Region>& loaded, std::ostream& out, std::ostream& errors, const SymbolTable* names) {
    Machine machine(memory, loaded);
    Cpu& cpu = machine.Core();
    if (options.fromReset)
        cpu.Reset();
    else
        cpu.State().pc = options.start;
    for (const std::uint16_t address : options.breakpoints)
        if (!machine.IsBreakpoint(address)) machine.ToggleBreakpoint(address);

    std::string text;
    Halt halt = Halt::Count;
    std::uint16_t at = cpu.State().pc;
    if (options.quiet) {
        halt = machine.Run(options.count);
        // The instruction that halted the run is the one before PC after
        // STOP and WAIT (both one byte long).
        at = cpu.State().pc;
        if (halt == Halt::Stop || halt == Halt::Wait) --at;
    }
    for (std::uint64_t n = 0; n < (options.quiet ? 0 : options.count); ++n) {
        at = cpu.State().pc;
        if (n > 0 && machine.IsBreakpoint(at)) {
            halt = Halt::Breakpoint;
            break;
        }
        halt = machine.Check();
        if (halt != Halt::None) break;
        // The line shows the bytes as they were before the instruction ran.
        const std::size_t lineStart = text.size();
        std::uint16_t next = at;
        decoder.AppendInstruction(memory, next, text, names);
        halt = machine.Step();
        if (text.size() - lineStart < kStateColumn)
            text.append(kStateColumn - (text.size() - lineStart), ' ');
        else
            text += ' ';
        text::AppendStateLine(text, cpu.State());
        text += ' ';
        text += FlagLetters(cpu.State().ccr);
        text += " Takte=";
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, cpu.Cycles());
        text.append(digits, written.ptr);
        text += '\n';
        if (text.size() > 60000) {
            out << text;
            text.clear();
        }
        if (halt != Halt::None) break;
        halt = Halt::Count;
    }
    out << text << text::StateLine(cpu.State()) << '\n';
    out.flush();
    const std::string reason = text::HaltReason(halt, at, cpu);
    if (!reason.empty()) {
        errors << reason << '\n';
        errors.flush();
    }
    return IsFault(halt) ? 255 : 0;
}

}  // namespace korv
