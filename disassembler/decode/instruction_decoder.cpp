#include "instruction_decoder.h"

#include <algorithm>
#include <string_view>

#include "hex_text.h"

namespace korv {
namespace {

constexpr std::array<std::uint8_t, 8> kFlowBreakOpcodes = {0x20, 0x80, 0x81, 0xBC, 0xCC, 0xDC, 0xEC, 0xFC};

// A filled-in placeholder is marked with this byte while an entry is
// compiled, so later searches cannot see it again.
constexpr char kFilled = '\0';

}  // namespace

bool IsFlowBreak(std::uint8_t opcode) {
    return std::find(kFlowBreakOpcodes.begin(), kFlowBreakOpcodes.end(), opcode) != kFlowBreakOpcodes.end();
}

int TemplateLength(const std::string& entry) {
    const std::size_t blank = entry.find(' ');
    if (blank == std::string::npos) return 0;
    return static_cast<int>(std::min<std::size_t>(blank / 2, 0x7FFFFFFF));
}

InstructionDecoder::CompiledTemplate InstructionDecoder::Compile(const std::string& entry) {
    CompiledTemplate compiled;
    compiled.length = TemplateLength(entry);
    // A step of 0 (length 0, or a multiple of 65536 in a damaged file) would
    // leave the address where it is.
    compiled.step = static_cast<std::uint16_t>(compiled.length & 0xFFFF);
    if (compiled.step == 0) compiled.step = 1;
    std::string work = entry;
    compiled.slots.reserve(4);  // room for the few an entry has, in one allocation
    auto byteIndexAt = [](std::size_t position) { return static_cast<std::uint32_t>((position / 2) & 0xFFFF); };
    auto fill = [&](std::size_t position, std::size_t width, Slot::Value value, std::uint32_t byteIndex) {
        compiled.slots.push_back({static_cast<std::uint32_t>(position), byteIndex, value});
        std::fill_n(work.begin() + static_cast<std::ptrdiff_t>(position), width, kFilled);
    };
    // Every occurrence of a placeholder takes its byte from the first one.
    auto fillAll = [&](std::string_view placeholder, Slot::Value value) {
        const std::size_t first = work.find(placeholder);
        if (first == std::string::npos) return;
        const std::uint32_t byteIndex = byteIndexAt(first);
        for (std::size_t at = first; at != std::string::npos; at = work.find(placeholder, at + placeholder.size()))
            fill(at, placeholder.size(), value, byteIndex);
    };

    // The order matters: NB before BB, four-letter forms before two-letter ones.
    fillAll("AA", Slot::Value::Byte);
    if (const std::size_t nb = work.find("NB"); nb != std::string::npos) {
        const std::uint32_t byteIndex = byteIndexAt(nb);
        fill(nb, 2, Slot::Value::Byte, byteIndex);  // the raw displacement
        for (std::size_t at = work.find("NBNB"); at != std::string::npos; at = work.find("NBNB", at + 4))
            fill(at, 4, Slot::Value::BranchTarget, byteIndex);
    }
    fillAll("BBBB", Slot::Value::Word);
    fillAll("BB", Slot::Value::Byte);
    // A CCCC value is signed, but its low 16 bits give the same four digits.
    fillAll("CCCC", Slot::Value::Word);
    fillAll("CC", Slot::Value::Byte);

    compiled.text = std::move(work);
    return compiled;
}

InstructionDecoder::InstructionDecoder(const MnemonicTable& table) {
    for (std::size_t opcode = 0; opcode < table.size(); ++opcode) templates_[opcode] = Compile(table[opcode]);
}

void InstructionDecoder::AppendInstruction(const MemoryImage& memory, std::uint16_t& address,
                                           std::string& out) const {
    const std::uint16_t start = address;
    const CompiledTemplate& entry = templates_[memory.At(start)];
    const auto next = static_cast<std::uint16_t>(start + entry.step);

    AppendLowerHex(out, start, 4);
    out += " : ";
    const std::size_t base = out.size();
    out += entry.text;
    std::string digits;
    for (const Slot& slot : entry.slots) {
        const std::uint32_t at = start + slot.byteIndex;
        digits.clear();
        switch (slot.value) {
            case Slot::Value::Byte:
                AppendLowerHex(digits, memory.At(at), 2);
                break;
            case Slot::Value::Word:
                AppendLowerHex(digits, memory.At(at) << 8 | memory.At(at + 1), 4);
                break;
            case Slot::Value::BranchTarget:
                AppendLowerHex(digits, (next + static_cast<std::int8_t>(memory.At(at))) & 0xFFFF, 4);
                break;
        }
        out.replace(base + slot.position, digits.size(), digits);
    }
    address = next;
}

std::string InstructionDecoder::DecodeInstruction(const MemoryImage& memory, std::uint16_t& address) const {
    std::string line;
    AppendInstruction(memory, address, line);
    return line;
}

}  // namespace korv
