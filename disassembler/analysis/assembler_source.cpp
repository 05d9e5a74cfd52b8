#include "assembler_source.h"

#include <map>
#include <set>
#include <unordered_map>

#include "analysed_listing.h"
#include "ascii_text.h"
#include "hex_text.h"
#include "messages.h"

namespace korv {
namespace {

constexpr int kBytesPerLine = 8;
constexpr std::size_t kCommentColumn = 40;
constexpr std::size_t kLongestName = 48;

std::string Hex(std::uint32_t value, int digits) { return "0x" + LowerHex(value, digits); }

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Words the assembler reads as something else than a name: registers and
// mnemonics, in any case.
const std::set<std::string>& ReservedWords() {
    static const std::set<std::string> kReserved = [] {
        std::set<std::string> words = {"a", "x", "s", "h", "hx", "sp", "pc", "ccr"};
        for (const auto* table : {&OpcodeTable(), &PrefixedTable()})
            for (const Instruction& instruction : *table)
                if (!instruction.mnemonic.empty()) words.insert(std::string(instruction.mnemonic));
        // The other spellings the assembler knows for some mnemonics.
        for (const char* alias : {"bhs", "blo", "asla", "aslx", "asl", "lsla", "lslx", "lsl", "bgnd"})
            words.insert(alias);
        return words;
    }();
    return kReserved;
}

// Names as the assembler takes them: letters, digits and "_", not a digit
// first, not a reserved word; each name its own.
class AssemblerNames {
public:
    explicit AssemblerNames(const CodeAnalysis& analysis) {
        std::set<std::string> taken;
        analysis.Names().ForEach([&](std::uint16_t address, const std::string& name) {
            std::string written;
            for (char c : name) written += NameCharacter(c) ? c : '_';
            if (written.empty() || (written[0] >= '0' && written[0] <= '9')) written.insert(0, "_");
            // The assembler tells names apart by their first 60-odd characters.
            if (written.size() > kLongestName) written.resize(kLongestName);
            if (ReservedWords().contains(ascii::Lowered(written))) written += '_';
            std::string unique = written;
            for (int n = 2; taken.contains(unique); ++n) unique = written + "_" + std::to_string(n);
            taken.insert(unique);
            byAddress_.emplace(address, Name{unique, unique != name ? name : std::string()});
        });
    }
    struct Name {
        std::string written;
        std::string original;  // when it had to change
    };
    const Name* At(std::uint16_t address) const {
        const auto found = byAddress_.find(address);
        return found == byAddress_.end() ? nullptr : &found->second;
    }
    const std::map<std::uint16_t, Name>& All() const { return byAddress_; }

private:
    std::map<std::uint16_t, Name> byAddress_;
};

class SourceWriter {
public:
    SourceWriter(const CodeAnalysis& analysis, const MemoryImage& memory)
        : analysis_(analysis), memory_(memory), names_(analysis) {}

    std::string Write(const LoadedFile& file, std::string_view fileName) {
        out_ += "; " + std::string(fileName) + std::string(text::kSourceHeading) + "\n";
        // Names that start no line of their own are equates.
        out_ += "\t.area\t" + std::string("CODE (ABS)") + "\n";
        bool any = false;
        for (const auto& [address, name] : names_.All()) {
            if (analysis_.Loaded(address) && analysis_.StartsItem(address)) continue;
            if (!any) out_ += '\n';
            any = true;
            std::string line = name.written + " = " + Hex(address, 4);
            Comment(line, name.original.empty() ? "" : name.original);
            out_ += line + '\n';
        }
        // One absolute area per region, and two for a region of more than
        // 32 KB: the linker counts an area's size in 16 bits, and writes
        // nothing for an area of all 64 KB.
        int area = 0;  // CODE is open already for the equates
        auto open = [&](std::uint32_t at) {
            if (area > 0)
                out_ += "\n\t.area\tCODE" + std::to_string(area) + " (ABS)\n";
            else
                out_ += '\n';
            out_ += "\t.org\t" + Hex(at, 4) + "\n";
            ++area;
        };
        for (const Region& region : file.regions) {
            open(region.first);
            const std::uint32_t half = std::uint32_t{region.first} + 0x8000;
            bool split = false;
            for (std::uint32_t at = region.first; at <= region.last;) {
                if (!split && at >= half) {
                    open(at);
                    split = true;
                }
                at = Item(static_cast<std::uint16_t>(at), region.last);
            }
        }
        return out_;
    }

private:
    void Comment(std::string& line, std::string_view comment) {
        if (comment.empty()) return;
        std::size_t width = 0;
        for (char c : line) width = c == '\t' ? (width / 8 + 1) * 8 : width + 1;
        if (width + 1 < kCommentColumn) line.append(kCommentColumn - 1 - width, ' ');
        line += " ; ";
        line += comment;
    }

    // A target or address operand: its name, or the number.
    std::string Address(std::uint16_t value, int digits) const {
        if (const AssemblerNames::Name* name = names_.At(value)) return name->written;
        return Hex(value, digits);
    }

    std::uint8_t Byte(std::uint32_t at) const { return memory_.At(at); }

    // The operand text, or nothing when the assembler would choose other
    // bytes for it.
    // shown: for the comment of an instruction written as data, the text
    // it stands for, numbers and all.
    std::optional<std::string> Operands(const Instruction& instruction, std::uint16_t at, bool shown = false) const {
        const int opcodeBytes = Byte(at) == kPrefixOpcode ? 2 : 1;
        const std::uint32_t p = at + static_cast<std::uint32_t>(opcodeBytes);
        const auto read = [this](std::uint16_t address) { return memory_.At(address); };
        const std::optional<std::uint16_t> target = StaticTarget(instruction, at, read);
        const bool branchTarget = instruction.target == TargetSource::Relative;
        // A branch that wraps round the address space has no displacement
        // the assembler could work out.
        if (branchTarget) {
            const std::int32_t reach = std::int32_t{at} + instruction.length +
                static_cast<std::int8_t>(Byte(at + std::uint32_t{instruction.targetOffset}));
            if ((reach < 0 || reach > 0xFFFF) && !shown) return std::nullopt;
        }
        const std::string targetText = !branchTarget ? std::string() : shown ? Hex(*target, 4) : Address(*target, 4);
        auto withTarget = [&](std::string operand) {
            if (!branchTarget) return operand;
            return operand.empty() ? targetText : operand + "," + targetText;
        };
        const std::uint16_t word = memory_.WordAt(p);
        switch (instruction.operation) {
            case Operation::Bset:
            case Operation::Bclr:
            case Operation::Brset:
            case Operation::Brclr:
                return withTarget("#" + std::to_string(instruction.bit) + ",*" + Address(Byte(p), 2));
            case Operation::Mov:
                switch (instruction.mode) {
                    case AddressingMode::DirectToDirect:
                        return "*" + Address(Byte(p), 2) + ",*" + Address(Byte(p + 1), 2);
                    case AddressingMode::ImmediateToDirect:
                        return "#" + Hex(Byte(p), 2) + ",*" + Address(Byte(p + 1), 2);
                    case AddressingMode::DirectToIndexedPostIncrement:
                        return "*" + Address(Byte(p), 2) + ",x+";
                    case AddressingMode::IndexedPostIncrementToDirect:
                        return ",x+,*" + Address(Byte(p), 2);
                    default:
                        return std::nullopt;
                }
            default:
                break;
        }
        switch (instruction.mode) {
            case AddressingMode::Inherent:
            case AddressingMode::Relative:
                return withTarget("");
            case AddressingMode::Immediate:
                if (instruction.operation == Operation::Ais || instruction.operation == Operation::Aix)
                    return "#" + std::to_string(static_cast<std::int8_t>(Byte(p)));
                return withTarget("#" + Hex(Byte(p), 2));
            case AddressingMode::Immediate16:
                return "#" + Hex(word, 4);
            case AddressingMode::Direct:
                return withTarget("*" + Address(Byte(p), 2));
            case AddressingMode::Extended:
                return Address(word, 4);
            case AddressingMode::Indexed:
                return withTarget(",x");
            case AddressingMode::IndexedPostIncrement:
                return withTarget(",x+");
            case AddressingMode::Indexed8:
                return withTarget(Hex(Byte(p), 2) + ",x");
            case AddressingMode::Indexed8PostIncrement:
                return withTarget(Hex(Byte(p), 2) + ",x+");
            case AddressingMode::Stack8:
                return withTarget(Hex(Byte(p), 2) + ",s");
            case AddressingMode::Indexed16:
            case AddressingMode::Stack16:
                // The assembler shortens an offset below $100 to one byte.
                if (word < 0x100 && !shown) return std::nullopt;
                return Hex(word, 4) + (instruction.mode == AddressingMode::Indexed16 ? ",x" : ",s");
            default:
                return std::nullopt;
        }
    }

    // The label, with the name as given where it had to change and who
    // calls or jumps here.
    void Label(std::uint16_t at) {
        if (const AssemblerNames::Name* name = names_.At(at)) {
            std::string line = name->written + ":";
            std::string comment = name->original;
            const std::string references = CrossReferenceComment(analysis_, at);
            if (!references.empty()) comment += (comment.empty() ? "" : " - ") + references;
            Comment(line, comment);
            out_ += line + '\n';
        }
    }

    std::string Bytes(std::uint16_t at, int count) const {
        std::string text = "\t.db\t";
        for (int i = 0; i < count; ++i) text += (i > 0 ? "," : "") + Hex(Byte(at + static_cast<std::uint32_t>(i)), 2);
        return text;
    }

    std::string InstructionText(const Instruction& instruction, const std::string& operands) const {
        return "\t" + std::string(instruction.mnemonic) + (operands.empty() ? "" : "\t" + operands);
    }

    // Writes the item at at; gives the address after it.
    std::uint32_t Item(std::uint16_t at, std::uint16_t last) {
        Label(at);
        const int length = std::max(1, analysis_.ItemLength(at));
        std::string line;
        std::string comment;
        if (const std::string* note = analysis_.CommentAt(at)) comment = *note;
        std::uint32_t next = at + static_cast<std::uint32_t>(length);
        switch (analysis_.Role(at)) {
            case ByteRole::Instruction: {
                const Instruction& instruction = InstructionAt(Byte(at), Byte(at + 1u));
                if (const std::optional<std::string> operands = Operands(instruction, at)) {
                    line = InstructionText(instruction, *operands);
                } else {
                    line = Bytes(at, length);
                    // The instruction it stands for, with numbers.
                    const std::string shown =
                        std::string(instruction.mnemonic) + " " + Operands(instruction, at, true).value_or("");
                    comment = shown + (comment.empty() ? "" : " - " + comment);
                }
                break;
            }
            case ByteRole::Word: {
                const auto value = memory_.WordAt(at);
                line = "\t.dw\t" + Address(value, 4);
                break;
            }
            case ByteRole::Text: {
                line = "\t.ascii\t\"";
                for (int i = 0; i < length; ++i) line += static_cast<char>(Byte(at + static_cast<std::uint32_t>(i)));
                line += '"';
                break;
            }
            default: {
                // Single bytes share a line up to the next name or item.
                int count = 1;
                while (count < kBytesPerLine && std::uint32_t{at} + count <= last) {
                    const auto b = static_cast<std::uint16_t>(at + count);
                    if (analysis_.Role(b) != ByteRole::Byte || names_.At(b) != nullptr ||
                        analysis_.CommentAt(b) != nullptr)
                        break;
                    ++count;
                }
                line = Bytes(at, count);
                next = at + static_cast<std::uint32_t>(count);
                break;
            }
        }
        Comment(line, comment);
        out_ += line + '\n';
        return next;
    }

    const CodeAnalysis& analysis_;
    const MemoryImage& memory_;
    AssemblerNames names_;
    std::string out_;
};

}  // namespace

std::string AssemblerSource(const CodeAnalysis& analysis, const MemoryImage& memory, const LoadedFile& file,
                            std::string_view fileName) {
    return SourceWriter(analysis, memory).Write(file, fileName);
}

}  // namespace korv
