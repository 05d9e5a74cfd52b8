// The rows of the disassembly window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instruction_decoder.h"
#include "memory_image.h"

namespace korv {

struct DisassemblyRow {
    std::string text;                      // empty for the gap after a flow break
    std::optional<std::uint16_t> address;  // the address the row shows
};

// rowCount rows from address on; after a flow break the next row stays empty,
// unless the flow break is on the last row.
std::vector<DisassemblyRow> DisassembleRows(const InstructionDecoder& decoder, const MemoryImage& memory,
                                            std::uint16_t address, int rowCount);

}  // namespace korv
