#include "cpu_messages.h"

#include <cstdio>

namespace korv::text {
namespace {

std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

void AppendStateLine(std::string& out, const Registers& r) {
    // Written into a copy of the line's form, digit by digit: a trace writes
    // one for every instruction.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char line[] = "PC=0000 A=00 H:X=0000 SP=0000 CCR=00";
    auto put = [&](std::size_t at, unsigned value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value >>= 4)
            line[at + static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    };
    put(3, r.pc, 4);
    put(10, r.a, 2);
    put(17, r.hx, 4);
    put(25, r.sp, 4);
    put(34, r.ccr, 2);
    out.append(line, sizeof line - 1);
}

std::string StateLine(const Registers& r) {
    std::string line;
    AppendStateLine(line, r);
    return line;
}

std::string HaltReason(Halt halt, std::uint16_t address, const Cpu& cpu) {
    const std::string at = "$" + Hex(address, 4);
    switch (halt) {
        case Halt::None:
        case Halt::Count:
            return "";
        case Halt::Breakpoint:
            return "Haltepunkt bei " + at;
        case Halt::Stop:
            return "STOP bei " + at + ": der Prozessor haelt an";
        case Halt::Wait:
            return "WAIT bei " + at + ": der Prozessor wartet auf einen Interrupt";
        case Halt::Interrupted:
            return "Lauf bei " + at + " unterbrochen";
        case Halt::Arrived:
            return "";
        case Halt::NotLoaded:
            return "Abbruch: an der Adresse " + at + " ist nichts geladen";
        case Halt::Undefined: {
            const std::uint8_t opcode = cpu.Read(address);
            std::string bytes = "$" + Hex(opcode, 2);
            if (opcode == kPrefixOpcode) bytes += " $" + Hex(cpu.Read(static_cast<std::uint16_t>(address + 1)), 2);
            return "Abbruch: " + bytes + " an der Adresse " + at + " ist kein Befehl des 68HC08";
        }
    }
    return "";
}

std::string RegisterSummary(const Registers& r, std::uint64_t cycles) {
    return "A=" + Hex(r.a, 2) + " H:X=" + Hex(r.hx, 4) + " SP=" + Hex(r.sp, 4) + " PC=" + Hex(r.pc, 4) + " " +
        FlagLetters(r.ccr) + " " + std::to_string(cycles) + " Takte";
}

std::string HaltWord(Halt halt) {
    switch (halt) {
        case Halt::None:
        case Halt::Count:
        case Halt::Arrived:
            return "";
        case Halt::Breakpoint:
            return "Haltepunkt";
        case Halt::Stop:
            return "STOP";
        case Halt::Wait:
            return "WAIT";
        case Halt::Undefined:
            return "kein Befehl";
        case Halt::NotLoaded:
            return "nichts geladen";
        case Halt::Interrupted:
            return "unterbrochen";
    }
    return "";
}

}  // namespace korv::text
