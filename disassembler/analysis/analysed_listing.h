// korv's own listing form with the analysis: code as KORV.MNE shows it with
// its operands by name, data as db and dw lines, a line "name:" before the
// first line of a named address, who jumps or calls there as a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "code_analysis.h"
#include "disassembly_window.h"
#include "instruction_decoder.h"
#include "program_file.h"

namespace korv {

class AnalysedListing {
public:
    AnalysedListing(const CodeAnalysis& analysis, const InstructionDecoder& decoder, const MemoryImage& memory)
        : analysis_(analysis), decoder_(decoder), memory_(memory) {}

    // The lines of the item at address (and of the data bytes after it that
    // share its line): its name line, its own line, the empty line after a
    // flow break. address moves past them; it must start an item.
    void AppendItem(std::uint32_t& address, std::vector<DisassemblyRow>& rows) const;

    // The rows of the viewer's analysed view from the item that holds
    // address on (from the next loaded byte when none is loaded there): an
    // empty row between regions; rowCount rows at most.
    std::vector<DisassemblyRow> Rows(std::uint16_t address, int rowCount) const;

    // The first byte of the item that holds address.
    std::uint16_t ItemStart(std::uint16_t address) const;

    // The viewer's output command in the analysed view: the lines from the
    // item that holds start on, up to end (at least one item; loaded bytes
    // only, an empty line between regions), each followed by lineEnd. Gives
    // the number of lines.
    std::uint32_t AppendLines(std::string& text, std::uint16_t start, std::uint16_t end,
                              std::string_view lineEnd) const;

    // korv --list --analyse's text (below).
    std::string ProgramText(const LoadedFile& file, std::optional<std::uint16_t> start,
                            std::optional<std::uint16_t> end) const;

private:
    // Hands each line to emit(text, the address of an item line or nothing).
    template <class Emit>
    void WriteItem(std::uint32_t& address, Emit emit) const;

    mutable std::string line_;  // the line being made
    const CodeAnalysis& analysis_;
    const InstructionDecoder& decoder_;
    const MemoryImage& memory_;
};

// korv --list --analyse: from start (or the first loaded byte) up to end
// (or through the last loaded byte), region by region, LF line ends.
std::string AnalysedProgramListing(const AnalysedListing& listing, const LoadedFile& file,
                                   std::optional<std::uint16_t> start, std::optional<std::uint16_t> end);

// The comment that says who jumps to or calls address ("" for nobody).
std::string CrossReferenceComment(const CodeAnalysis& analysis, std::uint16_t address);

}  // namespace korv
