// The texts the CPU core's users show: why a run ended, and the state line.
#pragma once

#include <cstdint>
#include <string>

#include "cpu.h"
#include "machine.h"

namespace korv::text {

// "PC=E00A A=0C H:X=0080 SP=00FF CCR=68": upper-case hexadecimal, CCR as
// the byte the CPU pushes.
std::string StateLine(const Registers& registers);
void AppendStateLine(std::string& out, const Registers& registers);

// Why a run ended at address (the instruction that halted it, or PC), for
// every halt but None, Count and Arrived; "" for those.
std::string HaltReason(Halt halt, std::uint16_t address, const Cpu& cpu);

// The viewer's message row while the core runs: "A=0C H:X=0080 SP=00FF
// PC=E00A --I--- 12 Takte".
std::string RegisterSummary(const Registers& registers, std::uint64_t cycles);

// A word for why a run ended, shown after the summary ("WAIT",
// "Haltepunkt"); "" where it simply ended.
std::string HaltWord(Halt halt);

}  // namespace korv::text
