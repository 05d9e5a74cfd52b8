// The rows of the disassembly window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instruction_decoder.h"
#include "memory_image.h"
#include "symbol_table.h"

namespace korv {

// A row holds an instruction, the name of the address of the instruction
// below it ("name:"), or nothing (the gap after a flow break).
struct DisassemblyRow {
    std::string text;
    std::optional<std::uint16_t> address;  // the address an instruction row shows
};

// rowCount rows from address on; after a flow break the next row stays empty,
// unless the flow break is on the last row. With names, an instruction whose
// address has one gets a name row above it.
std::vector<DisassemblyRow> DisassembleRows(const InstructionDecoder& decoder, const MemoryImage& memory,
                                            std::uint16_t address, int rowCount, const SymbolTable* names = nullptr);

// The text of a name row, in the window and in listings.
std::string NameLine(const std::string& name);

}  // namespace korv
