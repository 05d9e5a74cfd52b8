#include "asm/instruction_table.h"

#include <array>
#include <optional>

namespace velco {
namespace {

constexpr int kNo = -1;  // the instruction lacks this mode

constexpr AsmModeOpcodes Modes(int imm, int dir, int ext, int ix2, int sp2, int ix1, int sp1, int ix) {
    AsmModeOpcodes modes;
    const int opcodes[] = {imm, dir, ext, ix2, sp2, ix1, sp1, ix};
    const AsmMode order[] = {AsmMode::kImm, AsmMode::kDir, AsmMode::kExt, AsmMode::kIx2,
                             AsmMode::kSp2, AsmMode::kIx1, AsmMode::kSp1, AsmMode::kIx};
    for (std::size_t i = 0; i < kAsmModeCount; ++i)
        if (opcodes[i] != kNo) modes.Set(order[i], static_cast<std::uint8_t>(opcodes[i]));
    return modes;
}

constexpr AsmInstruction Inherent(std::string_view mnemonic, std::uint8_t opcode) {
    return {mnemonic, AsmClass::kInherent, opcode, {}};
}

constexpr AsmInstruction Branch(std::string_view mnemonic, std::uint8_t opcode) {
    return {mnemonic, AsmClass::kRelative, opcode, {}};
}

// Operand columns in the order of the processor's opcode map.
constexpr AsmInstruction General(std::string_view mnemonic, int imm, int dir, int ext, int ix2, int sp2, int ix1,
                                 int sp1, int ix) {
    return {mnemonic, AsmClass::kModes, 0, Modes(imm, dir, ext, ix2, sp2, ix1, sp1, ix)};
}

// Read-modify-write on memory: only the short address forms exist.
constexpr AsmInstruction ReadModifyWrite(std::string_view mnemonic, int dir, int ix1, int sp1, int ix) {
    return General(mnemonic, kNo, dir, kNo, kNo, kNo, ix1, sp1, ix);
}

constexpr AsmInstruction Composite(std::string_view mnemonic, AsmClass instructionClass, AsmModeOpcodes modes,
                                   std::uint8_t opcode = 0) {
    return {mnemonic, instructionClass, opcode, modes};
}

// Rows laid out as in the opcode map.
// clang-format off
constexpr AsmInstruction kInstructions[] = {
    // Inherent
    Inherent("RTI", 0x80), Inherent("RTS", 0x81), Inherent("NEGA", 0x40), Inherent("MUL", 0x42),
    Inherent("COMA", 0x43), Inherent("LSRA", 0x44), Inherent("RORA", 0x46), Inherent("ASRA", 0x47),
    Inherent("LSLA", 0x48), Inherent("ROLA", 0x49), Inherent("DECA", 0x4A), Inherent("INCA", 0x4C),
    Inherent("TSTA", 0x4D), Inherent("CLRA", 0x4F), Inherent("SWI", 0x83), Inherent("CLI", 0x9A),
    Inherent("NOP", 0x9D), Inherent("NEGX", 0x50), Inherent("DIV", 0x52), Inherent("COMX", 0x53),
    Inherent("LSRX", 0x54), Inherent("RORX", 0x56), Inherent("ASRX", 0x57), Inherent("LSLX", 0x58),
    Inherent("ROLX", 0x59), Inherent("DECX", 0x5A), Inherent("INCX", 0x5C), Inherent("TSTX", 0x5D),
    Inherent("CLRX", 0x5F), Inherent("NSA", 0x62), Inherent("DAA", 0x72), Inherent("CLC", 0x98),
    Inherent("SEI", 0x9B), Inherent("TXA", 0x9F), Inherent("TAP", 0x84), Inherent("TPA", 0x85),
    Inherent("PULA", 0x86), Inherent("PSHA", 0x87), Inherent("PULX", 0x88), Inherent("PSHX", 0x89),
    Inherent("PULH", 0x8A), Inherent("PSHH", 0x8B), Inherent("CLRH", 0x8C), Inherent("STOP", 0x8E),
    Inherent("WAIT", 0x8F), Inherent("TXS", 0x94), Inherent("TSX", 0x95), Inherent("TAX", 0x97),
    Inherent("SEC", 0x99), Inherent("RSP", 0x9C),

    // Relative branches
    Branch("BRA", 0x20), Branch("BRN", 0x21), Branch("BHI", 0x22), Branch("BLS", 0x23), Branch("BCC", 0x24),
    Branch("BCS", 0x25), Branch("BNE", 0x26), Branch("BEQ", 0x27), Branch("BHCC", 0x28), Branch("BHCS", 0x29),
    Branch("BPL", 0x2A), Branch("BMI", 0x2B), Branch("BMC", 0x2C), Branch("BMS", 0x2D), Branch("BIL", 0x2E),
    Branch("BIH", 0x2F), Branch("DBNZA", 0x4B), Branch("DBNZX", 0x5B), Branch("BSR", 0xAD), Branch("BGE", 0x90),
    Branch("BLT", 0x91), Branch("BGT", 0x92), Branch("BLE", 0x93),

    // General:                IMM   DIR   EXT   IX2   SP2   IX1   SP1   IX
    General("SUB", 0xA0, 0xB0, 0xC0, 0xD0, 0xD0, 0xE0, 0xE0, 0xF0),
    General("CMP", 0xA1, 0xB1, 0xC1, 0xD1, 0xD1, 0xE1, 0xE1, 0xF1),
    General("SBC", 0xA2, 0xB2, 0xC2, 0xD2, 0xD2, 0xE2, 0xE2, 0xF2),
    General("CPX", 0xA3, 0xB3, 0xC3, 0xD3, 0xD3, 0xE3, 0xE3, 0xF3),
    General("AND", 0xA4, 0xB4, 0xC4, 0xD4, 0xD4, 0xE4, 0xE4, 0xF4),
    General("BIT", 0xA5, 0xB5, 0xC5, 0xD5, 0xD5, 0xE5, 0xE5, 0xF5),
    General("LDA", 0xA6, 0xB6, 0xC6, 0xD6, 0xD6, 0xE6, 0xE6, 0xF6),
    General("STA", kNo, 0xB7, 0xC7, 0xD7, 0xD7, 0xE7, 0xE7, 0xF7),
    General("EOR", 0xA8, 0xB8, 0xC8, 0xD8, 0xD8, 0xE8, 0xE8, 0xF8),
    General("ADC", 0xA9, 0xB9, 0xC9, 0xD9, 0xD9, 0xE9, 0xE9, 0xF9),
    General("ORA", 0xAA, 0xBA, 0xCA, 0xDA, 0xDA, 0xEA, 0xEA, 0xFA),
    General("ADD", 0xAB, 0xBB, 0xCB, 0xDB, 0xDB, 0xEB, 0xEB, 0xFB),
    General("JMP", kNo, 0xBC, 0xCC, 0xDC, kNo, 0xEC, kNo, 0xFC),
    General("JSR", kNo, 0xBD, 0xCD, 0xDD, kNo, 0xED, kNo, 0xFD),
    General("LDX", 0xAE, 0xBE, 0xCE, 0xDE, 0xDE, 0xEE, 0xEE, 0xFE),
    General("STX", kNo, 0xBF, 0xCF, 0xDF, 0xDF, 0xEF, 0xEF, 0xFF),

    // Read-modify-write:              DIR   IX1   SP1   IX
    ReadModifyWrite("NEG", 0x30, 0x60, 0x60, 0x70),
    ReadModifyWrite("COM", 0x33, 0x63, 0x63, 0x73),
    ReadModifyWrite("LSR", 0x34, 0x64, 0x64, 0x74),
    ReadModifyWrite("ROR", 0x36, 0x66, 0x66, 0x76),
    ReadModifyWrite("ASR", 0x37, 0x67, 0x67, 0x77),
    ReadModifyWrite("LSL", 0x38, 0x68, 0x68, 0x78),
    ReadModifyWrite("ROL", 0x39, 0x69, 0x69, 0x79),
    ReadModifyWrite("DEC", 0x3A, 0x6A, 0x6A, 0x7A),
    ReadModifyWrite("INC", 0x3C, 0x6C, 0x6C, 0x7C),
    ReadModifyWrite("TST", 0x3D, 0x6D, 0x6D, 0x7D),
    ReadModifyWrite("CLR", 0x3F, 0x6F, 0x6F, 0x7F),

    // Restricted mode sets
    General("AIS", 0xA7, kNo, kNo, kNo, kNo, kNo, kNo, kNo),
    General("AIX", 0xAF, kNo, kNo, kNo, kNo, kNo, kNo, kNo),
    General("STHX", kNo, 0x35, kNo, kNo, kNo, kNo, kNo, kNo),
    Composite("LDHX", AsmClass::kWordImmediate, Modes(0x45, 0x55, kNo, kNo, kNo, kNo, kNo, kNo)),
    Composite("CPHX", AsmClass::kWordImmediate, Modes(0x65, 0x75, kNo, kNo, kNo, kNo, kNo, kNo)),

    // Bit operations and compare-and-branch; the bit opcodes are those of bit 0
    Composite("BSET", AsmClass::kBitSet, {}, 0x10),
    Composite("BCLR", AsmClass::kBitSet, {}, 0x11),
    Composite("BRSET", AsmClass::kBitBranch, {}, 0x00),
    Composite("BRCLR", AsmClass::kBitBranch, {}, 0x01),
    Composite("DBNZ", AsmClass::kDecrementBranch, Modes(kNo, 0x3B, kNo, kNo, kNo, 0x6B, kNo, 0x7B)),
    Composite("CBEQA", AsmClass::kCompareImmediate, Modes(0x41, kNo, kNo, kNo, kNo, kNo, kNo, kNo)),
    Composite("CBEQX", AsmClass::kCompareImmediate, Modes(0x51, kNo, kNo, kNo, kNo, kNo, kNo, kNo)),
    Composite("CBEQ", AsmClass::kCompareBranch, Modes(kNo, 0x31, kNo, kNo, kNo, 0x61, kNo, 0x71)),
    // MOV: the IX1 slot is direct to indexed with post-increment, IX the reverse
    Composite("MOV", AsmClass::kMove, Modes(0x6E, 0x4E, kNo, kNo, kNo, 0x5E, kNo, 0x7E)),

    // Data
    Composite("DB", AsmClass::kDataBytes, {}),
    Composite("DW", AsmClass::kDataWords, {}),
};
// clang-format on

constexpr AsmInstruction Alias(std::string_view alias, std::string_view of) {
    for (AsmInstruction row : kInstructions) {
        if (row.mnemonic == of) {
            row.mnemonic = alias;
            return row;
        }
    }
    throw "alias of an unknown mnemonic";  // stops the build
}

// clang-format off
constexpr AsmInstruction kAliases[] = {
    Alias("CMPA", "CMP"),   Alias("CMPX", "CPX"),   Alias("OR", "ORA"),     Alias("CMPHX", "CPHX"),
    Alias("POPA", "PULA"),  Alias("PUSHA", "PSHA"), Alias("POPX", "PULX"),  Alias("PUSHX", "PSHX"),
    Alias("POPH", "PULH"),  Alias("PUSHH", "PSHH"), Alias("BHS", "BCC"),    Alias("BLO", "BCS"),
    Alias("FCB", "DB"),     Alias("FCW", "DW"),
};
// clang-format on

constexpr std::size_t kRowCount = std::size(kInstructions) + std::size(kAliases);

constexpr std::array<AsmInstruction, kRowCount> JoinedRows() {
    std::array<AsmInstruction, kRowCount> rows{};
    std::size_t n = 0;
    for (const AsmInstruction& row : kInstructions) rows[n++] = row;
    for (const AsmInstruction& row : kAliases) rows[n++] = row;
    return rows;
}

constexpr std::array<AsmInstruction, kRowCount> kTable = JoinedRows();

constexpr bool MnemonicsAreUnique() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        for (std::size_t j = i + 1; j < kTable.size(); ++j)
            if (kTable[i].mnemonic == kTable[j].mnemonic) return false;
    return true;
}
static_assert(MnemonicsAreUnique(), "a mnemonic occurs twice in the instruction table");

// A name of up to seven characters as one number: its length in the top
// byte, its characters below. Different names give different numbers, so the
// lookup compares numbers instead of strings.
constexpr std::optional<std::uint64_t> MnemonicKey(std::string_view name) {
    if (name.size() > 7) return std::nullopt;
    std::uint64_t key = 0;
    for (const char ch : name) key = key << 8 | static_cast<unsigned char>(ch);
    return key | static_cast<std::uint64_t>(name.size()) << 56;
}

// The rows by key in a table of at least twice as many slots as rows: a key
// starts at the slot given by the top bits of the key times an odd constant
// and passes on to the next slot while that one is taken. No row has the
// key 0, which marks a free slot.
constexpr int kSlotBits = 9;
constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;
static_assert(kSlotCount >= 2 * kRowCount);

constexpr std::size_t FirstSlot(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
}

constexpr std::size_t NextSlot(std::size_t slot) { return (slot + 1) % kSlotCount; }

struct KeyedRow {
    std::uint64_t key = 0;
    std::uint8_t row = 0;  // the row's place in the table
};
static_assert(kRowCount <= 256);

constexpr std::array<KeyedRow, kSlotCount> RowsByKey() {
    std::array<KeyedRow, kSlotCount> slots{};
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const auto key = MnemonicKey(kTable[i].mnemonic);
        if (!key) throw "a mnemonic longer than seven characters";  // stops the build
        std::size_t slot = FirstSlot(*key);
        while (slots[slot].key != 0) slot = NextSlot(slot);
        slots[slot] = {*key, static_cast<std::uint8_t>(i)};
    }
    return slots;
}

constexpr std::array<KeyedRow, kSlotCount> kRowsByKey = RowsByKey();

}  // namespace

std::span<const AsmInstruction> AsmInstructionTable() { return kTable; }

const AsmInstruction* FindAsmInstruction(std::string_view mnemonic) {
    const auto key = MnemonicKey(mnemonic);
    if (!key) return nullptr;
    for (std::size_t slot = FirstSlot(*key);; slot = NextSlot(slot)) {
        const KeyedRow& entry = kRowsByKey[slot];
        if (entry.key == 0) return nullptr;
        if (entry.key == *key) return &kTable[entry.row];
    }
}

}  // namespace velco
