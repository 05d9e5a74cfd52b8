// KORV.MNE and the decoder: an arbitrary mnemonic file is read, and the
// instruction at every address of a window of a memory image is decoded
// with it.
//
// The input is the text of the file. It is read the way korv reads its
// KORV.MNE, from a file by its path; the file is held in memory (memfd), so
// that fuzzing writes nothing to the disk. The image holds the input's bytes
// over and over, so that the file's own bytes also serve as opcodes and
// operands. A file that the reader refuses is decoded all the same, its lines
// taken as entries one by one: the decoder must cope with any entry.
//
// The window is 64 addresses, at a place that the input's size picks; every
// input of odd size puts it across 0xffff, where operands and branch targets
// wrap. Decoding all 65536 addresses would try a hundred times fewer inputs
// a minute: apart from that wrap, what an entry does does not depend on
// where it stands.
//
// Whatever the file holds, the reader gives a table or one of its messages,
// and each decoded line is the address, " : " and the entry with every
// placeholder filled in at its own width, while the address moves by the
// entry's length (at least one byte); after the prefix 0x9e of a file with
// its page, by one byte more, and the line shows "9e" before the entry.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "hex_text.h"
#include "instruction_decoder.h"
#include "messages.h"
#include "mnemonic_file.h"

namespace {

using fuzzing::InputFile;
using fuzzing::Require;

bool IsReaderMessage(const std::string& failure) {
    for (std::string_view text : {korv::text::kTooManyEntries, korv::text::kTooFewEntries, korv::text::kBadLineHeading,
                                  korv::text::kStackPageTooManyEntries, korv::text::kStackPageTooFewEntries})
        if (failure.starts_with("\n" + std::string(text) + "\n")) return true;
    return false;
}

// The lines of the text as entries, the way the reader would take them
// were it not to check them.
korv::MnemonicTable RawEntries(std::string_view text) {
    korv::MnemonicTable table;
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size() && count < table.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        table[count++] = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return table;
}

constexpr std::uint32_t kWindow = 64;

// How far the entry moves the address: its length, and one byte for the
// prefix before an entry of the prefix page; never 0.
std::uint16_t Step(const std::string& entry, int prefixBytes) {
    const auto step = static_cast<std::uint16_t>((korv::TemplateLength(entry) + prefixBytes) & 0xFFFF);
    return step == 0 ? 1 : step;
}

void DecodeWindow(const korv::Mnemonics& mnemonics, std::string_view input) {
    const korv::InstructionDecoder decoder(mnemonics);
    const std::uint32_t start =
        input.size() % 2 == 1 ? korv::MemoryImage::kSize - kWindow / 2 : (input.size() * 0x9E37u) & 0xFFFFu;
    // An entry reads no byte beyond half its line (and one more for a
    // word, one more after the prefix): beyond that reach the image is never
    // read, and it is kept from input to input.
    std::size_t longest = 0;
    for (const std::string& entry : mnemonics.table) longest = std::max(longest, entry.size());
    if (mnemonics.stackPage)
        for (const std::string& entry : *mnemonics.stackPage) longest = std::max(longest, entry.size());
    const std::size_t reach = std::min<std::size_t>(kWindow + longest / 2 + 3, korv::MemoryImage::kSize);
    static korv::MemoryImage memory;
    if (!input.empty())
        for (std::uint32_t i = 0; i < reach; ++i) {
            const std::uint32_t a = (start + i) & 0xFFFF;
            memory.Set(a, static_cast<std::uint8_t>(input[a % input.size()]));
        }

    std::string line;
    std::string prefix;
    for (std::uint32_t i = 0; i < kWindow; ++i) {
        const std::uint32_t a = (start + i) & 0xFFFF;
        const std::uint8_t opcode = memory.At(a);
        // With the page, the prefix and the byte after it take the page's
        // entry, shown after "9e".
        const bool prefixed = opcode == korv::kStackPrefix && mnemonics.stackPage;
        const std::string& entry = prefixed ? (*mnemonics.stackPage)[memory.At(a + 1)] : mnemonics.table[opcode];
        const int prefixBytes = prefixed ? 1 : 0;
        auto address = static_cast<std::uint16_t>(a);
        line.clear();
        decoder.AppendInstruction(memory, address, line);
        Require(address == static_cast<std::uint16_t>(a + Step(entry, prefixBytes)),
                "the address moves by the entry's length", entry);
        Require(line.size() == 7 + 2 * prefixBytes + entry.size(), "placeholders are filled at their own width", line);
        Require(!prefixed || line.compare(7, 2, "9e") == 0, "a prefixed line shows the prefix", line);
        prefix.clear();
        korv::AppendLowerHex(prefix, a, 4);
        prefix += " : ";
        Require(line.compare(0, prefix.size(), prefix) == 0, "a line starts with its address", line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const korv::Result<korv::Mnemonics> load = korv::LoadMnemonicFile(InputFile(input), "KORV.MNE");
    Require(load.HasValue() != !load.Failure().empty(), "the reader gives a table or a message");
    if (load) {
        DecodeWindow(*load, input);
    } else {
        Require(IsReaderMessage(load.Failure()), "a refused file gets one of the reader's messages", load.Failure());
        DecodeWindow(RawEntries(input), input);
    }
    return 0;
}
