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

std::string StateLine(const Registers& r) {
    return "PC=" + Hex(r.pc, 4) + " A=" + Hex(r.a, 2) + " H:X=" + Hex(r.hx, 4) + " SP=" + Hex(r.sp, 4) +
           " CCR=" + Hex(r.ccr, 2);
}

std::string HaltReason(Halt halt, std::uint16_t address, const Cpu& cpu) {
    const std::string at = "$" + Hex(address, 4);
    switch (halt) {
        case Halt::None:
        case Halt::Count: return "";
        case Halt::Breakpoint: return "Haltepunkt bei " + at;
        case Halt::Stop: return "STOP bei " + at + ": der Prozessor haelt an";
        case Halt::Wait: return "WAIT bei " + at + ": der Prozessor wartet auf einen Interrupt";
        case Halt::Interrupted: return "Lauf bei " + at + " unterbrochen";
        case Halt::NotLoaded: return "Abbruch: an der Adresse " + at + " ist nichts geladen";
        case Halt::Undefined: {
            const std::uint8_t opcode = cpu.Read(address);
            std::string bytes = "$" + Hex(opcode, 2);
            if (opcode == kPrefixOpcode) bytes += " $" + Hex(cpu.Read(static_cast<std::uint16_t>(address + 1)), 2);
            return "Abbruch: " + bytes + " an der Adresse " + at + " ist kein Befehl des 68HC08";
        }
    }
    return "";
}

}  // namespace korv::text
