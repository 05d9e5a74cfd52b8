// Turns the instruction at an address into one line of text, driven only by
// the templates of KORV.MNE.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "memory_image.h"
#include "mnemonic_file.h"
#include "symbol_table.h"

namespace korv {

// Opcodes after which the flow of control does not simply go on (BRA, RTI,
// RTS, JMP): windows and listings leave an empty line after them.
bool IsFlowBreak(std::uint8_t opcode);

// (column of the first blank - 1) div 2; 0 when the line has no blank.
int TemplateLength(std::string_view entry);

// An entry is compiled (its placeholders found) the first time its opcode is
// decoded or its length asked: a window needs a few dozen of the 512 entries,
// a listing of all memory compiles each of them once. As decoding fills
// these caches, one decoder is not to be used by two threads at once.
class InstructionDecoder {
public:
    explicit InstructionDecoder(const Mnemonics& mnemonics);

    // The line for the instruction at address ("fd01 : " + filled-in entry);
    // address advances past it, modulo 65536. An entry of length 0 advances
    // one byte (and the branch target counts from there), so that no window
    // or listing can get stuck on it. With the prefix page, the prefix and
    // the byte after it are one instruction: "9e" and the page's entry for
    // that byte, one byte longer than the entry says (an entry of length 0
    // is the prefix alone).
    std::string DecodeInstruction(const MemoryImage& memory, std::uint16_t& address) const;

    // The same line appended to out, for callers that produce many lines.
    // With names, an address operand that has one is followed by " <name>".
    // With inPlace, the name takes the place of the number and its "$"
    // (the analysed form: "jsr sub_E100").
    void AppendInstruction(const MemoryImage& memory, std::uint16_t& address, std::string& out,
                           const SymbolTable* names = nullptr, bool inPlace = false) const;

    // Where the instruction at address goes: the target of a branch (every
    // entry with a branch target), or the direct or extended address of a
    // JMP or JSR. Nothing for an indexed jump or any other instruction.
    std::optional<std::uint16_t> JumpTarget(const MemoryImage& memory, std::uint16_t address) const;

    int Length(std::uint8_t opcode) const { return Compiled(templates_[opcode]).length; }
    bool HasStackPage() const { return !stackTemplates_.empty(); }

private:
    // Where a value goes into the text. The placement does not depend on the
    // bytes decoded (hex digits are lower case, placeholders upper case), so
    // it is worked out once per entry.
    struct Slot {
        enum class Value : std::uint8_t { Byte, Word, BranchTarget };
        std::uint32_t position;
        std::uint32_t byteIndex;
        Value value;
        // The text shows the value as an address (a branch target, or a
        // direct or extended operand, not an immediate or an index offset).
        bool address = false;
    };
    // The texts of all entries lie one after another in text_, as the file
    // has them (with the prefix's digits before an entry of the prefix page),
    // their slots in slots_: a decoder is built with a handful of
    // allocations, not two for each of its 512 entries. Text and prefix are
    // set when the decoder is built, the rest when the entry is compiled.
    struct CompiledTemplate {
        std::uint32_t textStart = 0;
        std::uint32_t textLength = 0;  // the prefix's digits included
        std::uint32_t slotStart = 0;
        std::uint32_t slotCount = 0;
        int length = 0;
        std::uint16_t step = 1;         // how far the address moves
        std::uint8_t prefixLength = 0;  // 0, or 2 for "9e"
        bool compiled = false;
    };

    // Puts the entry's text after the prefix, the text of the bytes before
    // the entry's own ("" or "9e"), into text_.
    CompiledTemplate Keep(const std::string& entry, std::string_view prefix = {});
    const CompiledTemplate& Compiled(CompiledTemplate& entry) const {
        if (!entry.compiled) Compile(entry);
        return entry;
    }
    void Compile(CompiledTemplate& compiled) const;
    const CompiledTemplate& TemplateAt(const MemoryImage& memory, std::uint16_t address) const;
    std::span<const Slot> SlotsOf(const CompiledTemplate& entry) const {
        return std::span<const Slot>(slots_).subspan(entry.slotStart, entry.slotCount);
    }
    static std::uint16_t SlotValue(const MemoryImage& memory, std::uint16_t start, std::uint16_t next,
                                   const Slot& slot);

    std::string text_;
    mutable std::string marked_;  // the entry being compiled, its filled placeholders marked
    mutable std::vector<Slot> slots_;
    mutable std::array<CompiledTemplate, 256> templates_;
    mutable std::vector<CompiledTemplate> stackTemplates_;  // 256 with the prefix page, else none
};

}  // namespace korv
