#include "instruction_decoder.h"

#include <algorithm>
#include <string_view>

#include "ascii_text.h"
#include "hex_text.h"

namespace korv {
namespace {

constexpr std::array<std::uint8_t, 8> kFlowBreakOpcodes = {0x20, 0x80, 0x81, 0xBC, 0xCC, 0xDC, 0xEC, 0xFC};

// JMP and JSR with a direct or an extended address: the jumps whose target
// stands in the instruction (the indexed ones take it from H:X).
constexpr std::array<std::uint8_t, 4> kAddressedJumpOpcodes = {0xBC, 0xBD, 0xCC, 0xCD};

// A filled-in placeholder is marked with this byte while an entry is
// compiled.
constexpr char kFilled = '\0';

using ascii::ToLower;

// After an operand, ",x" or ",sp" makes it an offset from an index register.
// MOV's "$AA,x+" is the exception: there x+ is a second operand of its own
// (an offset with x+ is followed by the branch target of CBEQ).
bool IndexRegisterFollows(std::string_view entry, std::size_t at) {
    auto lowerAt = [&](std::size_t i) { return i < entry.size() ? ToLower(entry[i]) : '\0'; };
    if (lowerAt(at) != ',') return false;
    if (lowerAt(at + 1) == 's' && lowerAt(at + 2) == 'p') return true;
    if (lowerAt(at + 1) != 'x') return false;
    return lowerAt(at + 2) != '+' || lowerAt(at + 3) == ',';
}

// A placeholder written "$AA" shows an address; "#$AA" is an immediate.
bool ShowsAddress(std::string_view entry, std::size_t position, std::size_t width) {
    if (position == 0 || entry[position - 1] != '$') return false;
    if (position >= 2 && entry[position - 2] == '#') return false;
    return !IndexRegisterFollows(entry, position + width);
}

}  // namespace

bool IsFlowBreak(std::uint8_t opcode) {
    // Asked once per listed line: a table of all 256 answers.
    static const std::array<bool, 256> kBreaks = [] {
        std::array<bool, 256> breaks{};
        for (std::uint8_t op : kFlowBreakOpcodes) breaks[op] = true;
        return breaks;
    }();
    return kBreaks[opcode];
}

int TemplateLength(std::string_view entry) {
    const std::size_t blank = entry.find(' ');
    if (blank == std::string_view::npos) return 0;
    return static_cast<int>(std::min<std::size_t>(blank / 2, 0x7FFFFFFF));
}

InstructionDecoder::InstructionDecoder(const Mnemonics& mnemonics) {
    const std::string prefix = LowerHex(kStackPrefix, 2);
    // All texts in one piece, its room taken at once.
    std::size_t textSize = 0;
    for (const std::string& entry : mnemonics.table) textSize += entry.size();
    if (mnemonics.stackPage)
        for (const std::string& entry : *mnemonics.stackPage) textSize += prefix.size() + entry.size();
    text_.reserve(textSize);
    for (std::size_t opcode = 0; opcode < mnemonics.table.size(); ++opcode)
        templates_[opcode] = Keep(mnemonics.table[opcode]);
    if (mnemonics.stackPage) {
        stackTemplates_.reserve(mnemonics.stackPage->size());
        for (const std::string& entry : *mnemonics.stackPage) stackTemplates_.push_back(Keep(entry, prefix));
    }
}

InstructionDecoder::CompiledTemplate InstructionDecoder::Keep(const std::string& entry, std::string_view prefix) {
    CompiledTemplate kept;
    kept.textStart = static_cast<std::uint32_t>(text_.size());
    kept.textLength = static_cast<std::uint32_t>(prefix.size() + entry.size());
    kept.prefixLength = static_cast<std::uint8_t>(prefix.size());
    text_ += prefix;
    text_ += entry;
    return kept;
}

void InstructionDecoder::Compile(CompiledTemplate& compiled) const {
    const std::string_view entry(text_.data() + compiled.textStart + compiled.prefixLength,
                                 compiled.textLength - compiled.prefixLength);
    const std::size_t prefixBytes = compiled.prefixLength / 2u;
    compiled.length = TemplateLength(entry);
    // A step of 0 (length 0, or a multiple of 65536 in a damaged file) would
    // leave the address where it is.
    compiled.step = static_cast<std::uint16_t>((compiled.length + prefixBytes) & 0xFFFF);
    if (compiled.step == 0) compiled.step = 1;
    compiled.slotStart = static_cast<std::uint32_t>(slots_.size());
    // The placeholders are marked in a copy as they are filled, so that later
    // searches cannot see them again; the text itself keeps them, and the
    // digits are written over them.
    marked_.assign(entry);
    const std::string_view work(marked_);  // sees the marks as they are made
    auto byteIndexAt = [&](std::size_t position) {
        return static_cast<std::uint32_t>((position / 2 + prefixBytes) & 0xFFFF);
    };
    auto fill = [&](std::size_t position, std::size_t width, Slot::Value value, std::uint32_t byteIndex) {
        const bool address = value == Slot::Value::BranchTarget || ShowsAddress(entry, position, width);
        slots_.push_back({static_cast<std::uint32_t>(position + compiled.prefixLength), byteIndex, value, address});
        std::fill_n(marked_.data() + position, width, kFilled);
    };
    // Every occurrence of a placeholder takes its byte from the first one.
    auto fillAll = [&](std::string_view placeholder, Slot::Value value) {
        const std::size_t first = work.find(placeholder);
        if (first == std::string_view::npos) return;
        const std::uint32_t byteIndex = byteIndexAt(first);
        for (std::size_t at = first; at != std::string_view::npos; at = work.find(placeholder, at + placeholder.size()))
            fill(at, placeholder.size(), value, byteIndex);
    };

    // The order matters: NB before BB, four-letter forms before two-letter ones.
    fillAll("AA", Slot::Value::Byte);
    if (const std::size_t nb = work.find("NB"); nb != std::string_view::npos) {
        const std::uint32_t byteIndex = byteIndexAt(nb);
        fill(nb, 2, Slot::Value::Byte, byteIndex);  // the raw displacement
        for (std::size_t at = work.find("NBNB"); at != std::string_view::npos; at = work.find("NBNB", at + 4))
            fill(at, 4, Slot::Value::BranchTarget, byteIndex);
    }
    fillAll("BBBB", Slot::Value::Word);
    fillAll("BB", Slot::Value::Byte);
    // A CCCC value is signed, but its low 16 bits give the same four digits.
    fillAll("CCCC", Slot::Value::Word);
    fillAll("CC", Slot::Value::Byte);

    compiled.slotCount = static_cast<std::uint32_t>(slots_.size() - compiled.slotStart);
    std::sort(slots_.begin() + compiled.slotStart, slots_.end(),
              [](const Slot& a, const Slot& b) { return a.position < b.position; });
    compiled.compiled = true;
}

const InstructionDecoder::CompiledTemplate& InstructionDecoder::TemplateAt(const MemoryImage& memory,
                                                                           std::uint16_t address) const {
    const std::uint8_t opcode = memory.At(address);
    if (opcode == kStackPrefix && !stackTemplates_.empty()) return Compiled(stackTemplates_[memory.At(address + 1u)]);
    return Compiled(templates_[opcode]);
}

std::uint16_t InstructionDecoder::SlotValue(const MemoryImage& memory, std::uint16_t start, std::uint16_t next,
                                            const Slot& slot) {
    const std::uint32_t at = start + slot.byteIndex;
    switch (slot.value) {
        case Slot::Value::Byte:
            return memory.At(at);
        case Slot::Value::Word:
            return memory.WordAt(at);
        case Slot::Value::BranchTarget:
            break;
    }
    return static_cast<std::uint16_t>(next + static_cast<std::int8_t>(memory.At(at)));
}

void InstructionDecoder::AppendInstruction(const MemoryImage& memory, std::uint16_t& address, std::string& out,
                                           const SymbolTable* names, bool inPlace) const {
    const std::uint16_t start = address;
    const CompiledTemplate& entry = TemplateAt(memory, start);
    const auto next = static_cast<std::uint16_t>(start + entry.step);

    AppendLowerHex(out, start, 4);
    out += " : ";
    const std::size_t base = out.size();
    out.append(text_, entry.textStart, entry.textLength);
    const std::span<const Slot> slots = SlotsOf(entry);
    // The digits take the place of the placeholder, which has their width.
    for (const Slot& slot : slots)
        WriteLowerHex(out.data() + base + slot.position, SlotValue(memory, start, next, slot),
                      slot.value == Slot::Value::Byte ? 2 : 4);
    if (names != nullptr && !names->Empty()) {
        // From the end of the line, so that the positions before stay put.
        for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
            if (!slot->address) continue;
            const std::string* name = names->NameAt(SlotValue(memory, start, next, *slot));
            if (name == nullptr) continue;
            const std::size_t width = slot->value == Slot::Value::Byte ? 2 : 4;
            const std::size_t at = base + slot->position;
            if (!inPlace) {
                out.insert(at + width, " <" + *name + ">");
            } else if (at > base && out[at - 1] == '$') {
                out.replace(at - 1, width + 1, *name);
            } else {
                out.replace(at, width, *name);
            }
        }
    }
    address = next;
}

std::optional<std::uint16_t> InstructionDecoder::JumpTarget(const MemoryImage& memory, std::uint16_t address) const {
    const std::uint8_t opcode = memory.At(address);
    const CompiledTemplate& entry = TemplateAt(memory, address);
    const auto next = static_cast<std::uint16_t>(address + entry.step);
    const bool addressedJump =
        std::find(kAddressedJumpOpcodes.begin(), kAddressedJumpOpcodes.end(), opcode) != kAddressedJumpOpcodes.end();
    for (const Slot& slot : SlotsOf(entry))
        if (slot.value == Slot::Value::BranchTarget) return SlotValue(memory, address, next, slot);
    if (addressedJump)
        for (const Slot& slot : SlotsOf(entry))
            if (slot.address) return SlotValue(memory, address, next, slot);
    return std::nullopt;
}

std::string InstructionDecoder::DecodeInstruction(const MemoryImage& memory, std::uint16_t& address) const {
    std::string line;
    AppendInstruction(memory, address, line);
    return line;
}

}  // namespace korv
