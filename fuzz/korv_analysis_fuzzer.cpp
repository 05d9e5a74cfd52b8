// korv's info file reader and code analysis fed arbitrary input.
//
// The input is two bytes of the info file's length, the info file, two
// bytes of the address the rest loads at, and the rest: the bytes of the
// program (up to $ffff). The reader gives an info file or one message that
// names the file and a line. The analysis then lays out the loaded bytes as
// items that tile every region exactly, decodes as code only what the
// instruction table defines (every byte of it loaded), names every address
// it calls or jumps to, and both its written forms come out whole.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "analysed_listing.h"
#include "assembler_source.h"
#include "code_analysis.h"
#include "fuzz_check.h"
#include "info_file.h"
#include "mnemonic_file.h"

namespace {

using fuzzing::Require;

const korv::InstructionDecoder& Decoder() {
    static const korv::Result<korv::Mnemonics> mnemonics = korv::LoadMnemonicFile(KORV_MNE_PATH, KORV_MNE_PATH);
    Require(mnemonics.HasValue(), "KORV.MNE loads", mnemonics.Failure());
    static const korv::InstructionDecoder decoder(*mnemonics);
    return decoder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t infoSize = std::min<std::size_t>(size - 2, std::size_t{data[0]} << 8 | data[1]);
    std::istringstream infoText(std::string(reinterpret_cast<const char*>(data + 2), infoSize));
    korv::Result<korv::InfoFile> info = korv::ReadInfoFile(infoText, "p.info");
    if (!info) {
        Require(info.Failure().starts_with("\nFehler in der Info-Datei p.info, Zeile "), "a refusal names the file",
                info.Failure());
        info = korv::InfoFile{};
    }
    const std::size_t rest = 2 + infoSize;
    if (size < rest + 3) return 0;
    const std::uint32_t origin = std::uint32_t{data[rest]} << 8 | data[rest + 1];
    const std::size_t count = std::min<std::size_t>(size - rest - 2, korv::MemoryImage::kSize - origin);
    korv::MemoryImage memory;
    for (std::size_t i = 0; i < count; ++i) memory.Set(origin + static_cast<std::uint32_t>(i), data[rest + 2 + i]);
    korv::LoadedFile file;
    file.origin = origin;
    file.span = count;
    file.regions.push_back({static_cast<std::uint16_t>(origin), static_cast<std::uint16_t>(origin + count - 1)});

    korv::AnalysisInput input;
    input.memory = &memory;
    input.regions = file.regions;
    input.entries.push_back(static_cast<std::uint16_t>(origin + data[0] % 8));
    input.info = &*info;
    const korv::CodeAnalysis analysis(input);

    const std::uint32_t end = origin + static_cast<std::uint32_t>(count);
    for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; ++a)
        Require((analysis.Role(static_cast<std::uint16_t>(a)) == korv::ByteRole::Unloaded) == (a < origin || a >= end),
                "exactly the loaded bytes have a role");
    for (std::uint32_t a = origin; a < end;) {
        const auto at = static_cast<std::uint16_t>(a);
        Require(analysis.StartsItem(at), "the items tile the region");
        const int length = analysis.ItemLength(at);
        if (analysis.Role(at) == korv::ByteRole::Instruction) {
            const korv::Instruction& instruction = korv::InstructionAt(memory.At(a), memory.At(a + 1));
            Require(instruction.Defined(), "code is defined instructions");
            Require(length == instruction.length, "an instruction item is as long as its instruction");
        }
        a += static_cast<std::uint32_t>(length);
        Require(a <= end, "no item runs past the loaded bytes");
    }
    for (const korv::CrossReference& reference : analysis.References())
        Require(analysis.NameAt(reference.to) != nullptr, "every target has a name");

    const korv::AnalysedListing listing(analysis, Decoder(), memory);
    const std::string analysed = korv::AnalysedProgramListing(listing, file, std::nullopt, std::nullopt);
    Require(!analysed.empty() && analysed.back() == '\n', "the analysed listing ends its last line");
    const std::string source = korv::AssemblerSource(analysis, memory, file, "p.bin");
    Require(source.find("\t.org\t") != std::string::npos, "the source places its region");
    Require(listing.Rows(static_cast<std::uint16_t>(origin + data[1]), 30).size() <= 30, "a window holds its rows");
    return 0;
}
