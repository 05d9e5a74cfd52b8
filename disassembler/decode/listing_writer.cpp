#include "listing_writer.h"

#include <cstdio>
#include <string>

#include "disassembly_window.h"
#include "hex_text.h"

namespace korv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Header(const ListingRequest& request) {
    char stamp[32];
    const DateTime& t = request.now;
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", t.month % 100, t.day % 100,
                  t.year % 10000, t.hour % 100, t.minute % 100, t.second % 100);
    std::string header = "KORV.EXE - ";
    header += request.binaryFile;
    header += " - ORG=$" + LowerHex(request.origin, 4) + " - " + stamp;
    return header;
}

}  // namespace

std::uint32_t WriteListing(std::ostream& out, const InstructionDecoder& decoder, const MemoryImage& memory,
                           const ListingRequest& request) {
    std::string text = Header(request);
    text += kLineEnd;
    text += kLineEnd;

    std::uint32_t count = 0;
    std::uint16_t address = request.start;
    for (;;) {
        const std::uint16_t before = address;
        if (const std::string* name = request.names != nullptr ? request.names->NameAt(address) : nullptr) {
            text += NameLine(*name);
            text += kLineEnd;
            ++count;
        }
        const std::uint8_t opcode = memory.At(address);
        decoder.AppendInstruction(memory, address, text, request.names);
        text += kLineEnd;
        ++count;
        if (IsFlowBreak(opcode)) {
            text += kLineEnd;
            ++count;
        }
        const bool wrapped = address < before;
        if (address >= request.end || wrapped) break;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return count;
}

}  // namespace korv
