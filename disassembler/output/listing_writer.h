// KORV.OUT: the disassembly from one address up to another as a text file.
#pragma once

#include <cstdint>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date_time.h"
#include "instruction_decoder.h"
#include "memory_image.h"
#include "program_file.h"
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

// The first line of KORV.OUT: the file, the origin, the date and the time.
std::string ListingHeader(const ListingRequest& request);

// Writes the header and one line per instruction (CR LF line ends), with an
// empty line after each flow break and, with names, a line "name:" before an
// instruction whose address has one (each counts as a line written). At least one instruction is written; the
// listing ends when the address is no longer below end, or when it wraps past
// 0xffff (else a listing whose end lies beyond the wrap would never end).
// Gives the number of lines written after the header.
std::uint32_t WriteListing(std::ostream& out, const InstructionDecoder& decoder, const MemoryImage& memory,
                           const ListingRequest& request);

// The lines of such a listing from start on, each followed by lineEnd, up
// to end (which may be 0x10000: through the instruction at 0xffff). Gives
// the number of lines.
std::uint32_t AppendListingLines(std::string& text, const InstructionDecoder& decoder, const MemoryImage& memory,
                                 std::uint16_t start, std::uint32_t end, const SymbolTable* names,
                                 std::string_view lineEnd);

// korv --list: the listing's lines with LF line ends: only loaded bytes,
// region by region in address order with one empty line between regions,
// from start (or the first loaded byte) up to end (or through the last
// loaded byte). A start in no region begins with the next region.

std::string ProgramListing(const InstructionDecoder& decoder, const MemoryImage& memory, const LoadedFile& file,
                           std::optional<std::uint16_t> start, std::optional<std::uint16_t> end,
                           const SymbolTable* names = nullptr);

// What korv --list lists of each region: from first up to end (0x10000:
// through the instruction at 0xffff). The first piece is listed even when
// its end is not above first (one instruction, as every listing).
struct ListedPiece {
    std::uint16_t first;
    std::uint32_t end;
};
std::vector<ListedPiece> ListedPieces(const std::vector<Region>& regions, std::optional<std::uint16_t> start,
                                      std::optional<std::uint16_t> end);

}  // namespace korv
