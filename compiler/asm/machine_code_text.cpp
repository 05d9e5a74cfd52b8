#include "asm/machine_code_text.h"

#include <array>

#include "asm/instruction_table.h"
#include "core/text/hex_digits.h"

namespace velco {
namespace {

constexpr std::uint8_t kStackPrefix = 0x9E;  // the SP modes are the IX modes behind this byte

struct Decoding {
    const AsmInstruction* row = nullptr;
    AsmMode mode = AsmMode::kImm;
    int bit = 0;  // BSET, BCLR, BRSET, BRCLR
};

struct OpcodeMap {
    std::array<Decoding, 256> plain{};
    std::array<Decoding, 256> prefixed{};
};

void Put(std::array<Decoding, 256>& slots, std::uint8_t opcode, const Decoding& d) {
    if (slots[opcode].row == nullptr) slots[opcode] = d;  // the first row is the name, aliases follow it
}

// Every opcode the assembler can write, found from the table it writes them with.
const OpcodeMap& Map() {
    static const OpcodeMap* map = [] {
        auto* m = new OpcodeMap();
        constexpr AsmMode kModes[] = {AsmMode::kImm, AsmMode::kDir, AsmMode::kExt, AsmMode::kIx2,
                                      AsmMode::kSp2, AsmMode::kIx1, AsmMode::kSp1, AsmMode::kIx};
        for (const AsmInstruction& row : AsmInstructionTable()) {
            switch (row.instructionClass) {
                case AsmClass::kInherent:
                case AsmClass::kRelative:
                    Put(m->plain, row.opcode, {&row});
                    break;
                case AsmClass::kBitSet:
                case AsmClass::kBitBranch:
                    for (int n = 0; n < 8; ++n)
                        Put(m->plain, static_cast<std::uint8_t>(row.opcode + 2 * n), {&row, AsmMode::kDir, n});
                    break;
                case AsmClass::kDataBytes:
                case AsmClass::kDataWords:
                    break;
                default:
                    for (AsmMode mode : kModes) {
                        if (!row.modes.Has(mode)) continue;
                        const bool stack = mode == AsmMode::kSp1 || mode == AsmMode::kSp2;
                        Put(stack ? m->prefixed : m->plain, *row.modes[mode], {&row, mode});
                    }
            }
        }
        return m;
    }();
    return *map;
}

// Operand bytes after the opcode for a mode of the general instructions.
std::size_t OperandLength(AsmMode mode) {
    switch (mode) {
        case AsmMode::kExt:
        case AsmMode::kIx2:
        case AsmMode::kSp2:
            return 2;
        case AsmMode::kIx:
            return 0;
        default:
            return 1;
    }
}

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}
    bool Has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    unsigned Byte() { return bytes_[at_++]; }
    unsigned Word() {
        const unsigned high = Byte();
        return high << 8 | Byte();
    }
    std::size_t at() const { return at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
};

// Appends the operand of a general instruction in the mode, as an assembler
// line writes it.
void AppendModeOperand(std::string& text, AsmMode mode, Reader& r, bool wordImmediate) {
    switch (mode) {
        case AsmMode::kImm:
            text += '#';
            if (wordImmediate)
                AppendDollarHex(text, r.Word(), 4);
            else
                AppendDollarHex(text, r.Byte(), 2);
            return;
        case AsmMode::kDir:
            AppendDollarHex(text, r.Byte(), 2);
            return;
        case AsmMode::kExt:
            AppendDollarHex(text, r.Word(), 4);
            return;
        case AsmMode::kIx2:
            AppendDollarHex(text, r.Word(), 4);
            text += ",X";
            return;
        case AsmMode::kSp2:
            AppendDollarHex(text, r.Word(), 4);
            text += ",SP";
            return;
        case AsmMode::kIx1:
            AppendDollarHex(text, r.Byte(), 2);
            text += ",X";
            return;
        case AsmMode::kSp1:
            AppendDollarHex(text, r.Byte(), 2);
            text += ",SP";
            return;
        case AsmMode::kIx:
            text += ",X";
            return;
    }
}

}  // namespace

MachineInstruction DecodeMachineInstruction(std::span<const std::uint8_t> bytes, const BranchTargetName& targetName) {
    if (bytes.empty()) return {};
    const bool prefixed = bytes[0] == kStackPrefix && bytes.size() > 1 && Map().prefixed[bytes[1]].row != nullptr;
    const std::size_t opcodeAt = prefixed ? 1 : 0;
    const Decoding& d = (prefixed ? Map().prefixed : Map().plain)[bytes[opcodeAt]];
    if (d.row == nullptr) return {};
    Reader r(bytes, opcodeAt + 1);
    const AsmClass cls = d.row->instructionClass;
    const bool wordImmediate = cls == AsmClass::kWordImmediate && d.mode == AsmMode::kImm;

    // Operand bytes before a trailing displacement, by class and mode.
    std::size_t needed = 0;
    bool branch = false;
    switch (cls) {
        case AsmClass::kInherent:
            break;
        case AsmClass::kRelative:
            branch = true;
            break;
        case AsmClass::kBitSet:
            needed = 1;
            break;
        case AsmClass::kBitBranch:
            needed = 1;
            branch = true;
            break;
        case AsmClass::kDecrementBranch:
        case AsmClass::kCompareImmediate:
        case AsmClass::kCompareBranch:
            needed = OperandLength(d.mode);
            branch = true;
            break;
        case AsmClass::kMove:
            // Source and destination; the two post-increment forms have one address only.
            needed = d.mode == AsmMode::kIx1 || d.mode == AsmMode::kIx ? 1 : 2;
            break;
        default:
            needed = wordImmediate ? 2 : OperandLength(d.mode);
    }
    if (!r.Has(needed + (branch ? 1 : 0))) return {};

    // The mnemonic, and the operands after a space; only inherent
    // instructions have none.
    MachineInstruction out;
    std::string& text = out.text;
    text = d.row->mnemonic;
    if (cls != AsmClass::kInherent) text += ' ';
    switch (cls) {
        case AsmClass::kInherent:
        case AsmClass::kRelative:
            break;
        case AsmClass::kBitSet:
        case AsmClass::kBitBranch:
            text += static_cast<char>('0' + d.bit);
            text += ',';
            AppendDollarHex(text, r.Byte(), 2);
            break;
        case AsmClass::kCompareBranch:
            AppendModeOperand(text, d.mode, r, false);
            if (d.mode != AsmMode::kDir) text += '+';
            break;
        case AsmClass::kMove:
            switch (d.mode) {
                case AsmMode::kImm:
                case AsmMode::kDir:
                    AppendModeOperand(text, d.mode, r, false);
                    text += ',';
                    AppendDollarHex(text, r.Byte(), 2);
                    break;
                case AsmMode::kIx1:
                    AppendDollarHex(text, r.Byte(), 2);
                    text += ",X+";
                    break;
                default:
                    text += ",X+,";
                    AppendDollarHex(text, r.Byte(), 2);
            }
            break;
        default:
            AppendModeOperand(text, d.mode, r, wordImmediate);
    }
    if (branch) {
        const auto displacement = static_cast<std::int8_t>(r.Byte());
        const int offset = static_cast<int>(r.at()) + displacement;
        if (cls != AsmClass::kRelative) text += ',';  // after the operands before the label
        const std::string target = targetName ? targetName(offset) : "";
        if (!target.empty())
            text += target;
        else
            text += (offset >= 0 ? "*+" : "*-") + std::to_string(offset >= 0 ? offset : -offset);
    }
    out.length = r.at();
    return out;
}

}  // namespace velco
