#include "listing_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "disassembly_window.h"
#include "hex_text.h"

namespace korv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string ListingHeader(const ListingRequest& request) {
    char stamp[32];
    const DateTime& t = request.now;
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", t.month % 100, t.day % 100, t.year % 10000,
                  t.hour % 100, t.minute % 100, t.second % 100);
    std::string header = "KORV.EXE - ";
    header += request.binaryFile;
    header += " - ORG=$" + LowerHex(request.origin, 4) + " - " + stamp;
    return header;
}

std::uint32_t AppendListingLines(std::string& text, const InstructionDecoder& decoder, const MemoryImage& memory,
                                 std::uint16_t start, std::uint32_t end, const SymbolTable* names,
                                 std::string_view lineEnd) {
    std::uint32_t count = 0;
    std::uint16_t address = start;
    for (;;) {
        const std::uint16_t before = address;
        if (const std::string* name = names != nullptr ? names->NameAt(address) : nullptr) {
            text += NameLine(*name);
            text += lineEnd;
            ++count;
        }
        const std::uint8_t opcode = memory.At(address);
        decoder.AppendInstruction(memory, address, text, names);
        text += lineEnd;
        ++count;
        if (IsFlowBreak(opcode)) {
            text += lineEnd;
            ++count;
        }
        const bool wrapped = address < before;
        if (address >= end || wrapped) break;
    }
    return count;
}

std::uint32_t WriteListing(std::ostream& out, const InstructionDecoder& decoder, const MemoryImage& memory,
                           const ListingRequest& request) {
    std::string text = ListingHeader(request);
    text += kLineEnd;
    text += kLineEnd;
    const std::uint32_t count =
        AppendListingLines(text, decoder, memory, request.start, request.end, request.names, kLineEnd);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return count;
}

std::string ProgramListing(const InstructionDecoder& decoder, const MemoryImage& memory, const LoadedFile& file,
                           std::optional<std::uint16_t> start, std::optional<std::uint16_t> end,
                           const SymbolTable* names) {
    constexpr std::string_view kEnd = "\n";
    std::string text;
    if (file.regions.empty()) {  // an empty file: the one instruction at its origin
        const auto origin = static_cast<std::uint16_t>(file.origin);
        AppendListingLines(text, decoder, memory, start.value_or(origin), start.value_or(origin), names, kEnd);
        return text;
    }
    for (const ListedPiece& piece : ListedPieces(file.regions, start, end)) {
        // One empty line between regions, also after a flow break's own.
        if (!text.empty() && !text.ends_with("\n\n")) text += kEnd;
        AppendListingLines(text, decoder, memory, piece.first, piece.end, names, kEnd);
    }
    return text;
}

std::vector<ListedPiece> ListedPieces(const std::vector<Region>& regions, std::optional<std::uint16_t> start,
                                      std::optional<std::uint16_t> end) {
    std::vector<ListedPiece> pieces;
    for (const Region& region : regions) {
        if (start && region.last < *start) continue;
        const std::uint16_t first = start ? std::max(region.first, *start) : region.first;
        // The first piece holds at least one instruction, as every listing.
        if (!pieces.empty() && end && first >= *end) break;
        std::uint32_t upTo = std::uint32_t{region.last} + 1;
        if (end) upTo = std::min<std::uint32_t>(upTo, *end);
        pieces.push_back({first, upTo});
    }
    return pieces;
}

}  // namespace korv
