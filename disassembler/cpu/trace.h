// korv --trace: runs the program from its start for a number of
// instructions and writes what each did.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "instruction_decoder.h"
#include "machine.h"
#include "memory_image.h"
#include "program_file.h"
#include "symbol_table.h"

namespace korv {

struct TraceOptions {
    std::uint64_t count = 0;
    std::uint16_t start = 0;
    bool fromReset = false;  // PC from the reset vector instead of start
    bool quiet = false;      // the state line alone, no line per instruction
    std::vector<std::uint16_t> breakpoints;
};

// One line per instruction on out: the instruction as the listing shows it
// (address, bytes, text), then the state after it, its flags and the bus
// cycles so far; last the state line. Why the run ended early goes to
// errors. Gives the exit code: 0, or 255 when PC came to an address that
// holds nothing or to an undefined opcode.
int RunTrace(const TraceOptions& options, const InstructionDecoder& decoder, MemoryImage& memory,
             const std::vector<Region>& loaded, std::ostream& out, std::ostream& errors,
             const SymbolTable* names = nullptr);

}  // namespace korv
