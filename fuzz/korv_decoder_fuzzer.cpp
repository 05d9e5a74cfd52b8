// KORV.MNE and the decoder: an arbitrary mnemonic file is read, and the
// instruction at every address of a window of a memory image is decoded
// with it.
//
// The input is the text of the file. It is read the way korv reads its
// KORV.MNE, from a file by its path; the file is held in memory (memfd), so
// that fuzzing writes nothing to the disk. The image holds the input's bytes
// over and over, so that the file's own bytes also serve as opcodes and
// operands. A file that the reader refuses is decoded all the same, its lines
// taken as entries one by one (those that the window's opcodes use; the
// others are left empty): the decoder must cope with any entry.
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
#include <bitset>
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

// The reader's messages stand on a line of their own after an empty one.
bool IsReaderMessage(std::string_view failure) {
    if (!failure.starts_with('\n')) return false;
    failure.remove_prefix(1);
    for (std::string_view text : {korv::text::kTooManyEntries, korv::text::kTooFewEntries, korv::text::kBadLineHeading,
                                  korv::text::kStackPageTooManyEntries, korv::text::kStackPageTooFewEntries})
        if (failure.starts_with(text) && failure.substr(text.size()).starts_with('\n')) return true;
    return false;
}

constexpr std::uint32_t kWindow = 64;

// Where the window starts: at a place that the input's size picks, and for
// every input of odd size across 0xffff.
std::uint32_t WindowStart(std::string_view input) {
    return input.size() % 2 == 1 ? korv::MemoryImage::kSize - kWindow / 2 : (input.size() * 0x9E37u) & 0xFFFFu;
}

// Puts the input's bytes, over and over, at the addresses from the window's
// start + from up to start + to.
void Fill(korv::MemoryImage& memory, std::string_view input, std::uint32_t start, std::size_t from, std::size_t to) {
    if (input.empty()) return;
    for (std::size_t i = from; i < to; ++i) {
        const std::uint32_t a = (start + i) & 0xFFFF;
        memory.Set(a, static_cast<std::uint8_t>(input[a % input.size()]));
    }
}

std::bitset<256> WindowOpcodes(const korv::MemoryImage& memory, std::uint32_t start) {
    std::bitset<256> opcodes;
    for (std::uint32_t i = 0; i < kWindow; ++i) opcodes.set(memory.At(start + i));
    return opcodes;
}

// The lines of the text as entries, the way the reader would take them
// were it not to check them. Only the entries of the given opcodes are
// copied, the others left empty: what the decoder makes of an address
// depends on its entry alone, and copying all 256 lines would take much of
// the time of a refused input.
korv::Mnemonics RawEntries(std::string_view text, const std::bitset<256>& opcodes) {
    korv::Mnemonics raw;
    korv::MnemonicTable& table = raw.table;
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size() && count < table.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (opcodes[count]) table[count] = std::string(text.substr(start, end - start));
        ++count;
        start = end + 1;
    }
    return raw;
}

// How far the entry moves the address: its length, and one byte for the
// prefix before an entry of the prefix page; never 0.
std::uint16_t Step(const std::string& entry, int prefixBytes) {
    const auto step = static_cast<std::uint16_t>((korv::TemplateLength(entry) + prefixBytes) & 0xFFFF);
    return step == 0 ? 1 : step;
}

// The entry of the instruction at an address. With the page, the prefix and
// the byte after it take the page's entry, shown after "9e".
struct Entry {
    const std::string& text;
    int prefixBytes;
};

Entry EntryAt(const korv::Mnemonics& mnemonics, const korv::MemoryImage& memory, std::uint32_t address) {
    const std::uint8_t opcode = memory.At(address);
    if (opcode == korv::kStackPrefix && mnemonics.stackPage) return {(*mnemonics.stackPage)[memory.At(address + 1)], 1};
    return {mnemonics.table[opcode], 0};
}

// The window's opcodes, and the byte after the last (the byte after a
// prefix there), are in the image already.
void DecodeWindow(const korv::Mnemonics& mnemonics, korv::MemoryImage& memory, std::string_view input,
                  std::uint32_t start) {
    const korv::InstructionDecoder decoder(mnemonics);
    // An entry reads no byte beyond half its line (and one more for a
    // word, one more after the prefix): beyond the reach of the window's
    // entries the image is never read, and it is kept from input to input.
    std::size_t longest = 0;
    for (std::uint32_t i = 0; i < kWindow; ++i)
        longest = std::max(longest, EntryAt(mnemonics, memory, start + i).text.size());
    const std::size_t reach = std::min<std::size_t>(kWindow + longest / 2 + 3, korv::MemoryImage::kSize);
    Fill(memory, input, start, kWindow + 1, reach);

    std::string line;
    std::string prefix;
    for (std::uint32_t i = 0; i < kWindow; ++i) {
        const std::uint32_t a = (start + i) & 0xFFFF;
        const Entry entry = EntryAt(mnemonics, memory, a);
        auto address = static_cast<std::uint16_t>(a);
        line.clear();
        decoder.AppendInstruction(memory, address, line);
        Require(address == static_cast<std::uint16_t>(a + Step(entry.text, entry.prefixBytes)),
                "the address moves by the entry's length", entry.text);
        Require(line.size() == 7 + 2 * entry.prefixBytes + entry.text.size(),
                "placeholders are filled at their own width", line);
        Require(entry.prefixBytes == 0 || line.compare(7, 2, "9e") == 0, "a prefixed line shows the prefix", line);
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
    static korv::MemoryImage memory;
    const std::uint32_t start = WindowStart(input);
    Fill(memory, input, start, 0, kWindow + 1);
    if (load) {
        DecodeWindow(*load, memory, input, start);
    } else {
        Require(IsReaderMessage(load.Failure()), "a refused file gets one of the reader's messages", load.Failure());
        DecodeWindow(RawEntries(input, WindowOpcodes(memory, start)), memory, input, start);
    }
    return 0;
}
