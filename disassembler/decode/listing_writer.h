// KORV.OUT: the disassembly from one address up to another as a text file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "date_time.h"
#include "instruction_decoder.h"
#include "memory_image.h"
#include "symbol_table.h"

namespace korv {

struct ListingRequest {
    std::string_view binaryFile;  // as shown in the header
    std::uint16_t origin = 0;
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    DateTime now;
    const SymbolTable* names = nullptr;  // name lines and names after operands, or none
};

// Writes the header and one line per instruction (CR LF line ends), with an
// empty line after each flow break and, with names, a line "name:" before an
// instruction whose address has one (each counts as a line written). At least one instruction is written; the
// listing ends when the address is no longer below end, or when it wraps past
// 0xffff (else a listing whose end lies beyond the wrap would never end).
// Gives the number of lines written after the header.
std::uint32_t WriteListing(std::ostream& out, const InstructionDecoder& decoder, const MemoryImage& memory,
                           const ListingRequest& request);

}  // namespace korv
