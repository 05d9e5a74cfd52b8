// The shipped KORV.MNE checked opcode by opcode against Capstone's 68HC08
// decoder: the same length, the same mnemonic, and operand values shown from
// the right bytes.
#include <gtest/gtest.h>
#include <capstone/capstone.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hex_text.h"
#include "instruction_decoder.h"
#include "symbol_table.h"
#include "test_support.h"

namespace korv {
namespace {

constexpr std::uint8_t kPrefix = 0x9E;

// One operand as a value the two disassemblers can agree on.
struct Operand {
    enum class Kind { Immediate, Direct, Address, Indexed, Constant };
    Kind kind;
    std::uint32_t value = 0;  // immediate, address, offset or constant
    int offsetBits = 0;       // indexed: 0, 8 or 16
    bool postIncrement = false;
    bool stack = false;  // indexed from SP instead of H:X
    bool operator==(const Operand&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Operand& op) {
    static const char* const kNames[] = {"imm", "dir", "addr", "idx", "const"};
    out << kNames[static_cast<int>(op.kind)] << ':' << std::hex << op.value;
    if (op.kind == Operand::Kind::Indexed)
        out << '/' << std::dec << op.offsetBits << (op.postIncrement ? "+" : "") << (op.stack ? ",sp" : "");
    return out;
}

struct Instruction {
    std::string mnemonic;
    std::vector<Operand> operands;
    int length = 0;
    // Capstone's only: the direct, extended and relative operands' addresses
    // in their order, and where a jump, branch or call goes when the
    // instruction itself says so (not through an index register).
    std::vector<std::uint16_t> addresses;
    std::optional<std::uint16_t> jumpTarget;
};

// The compiler's mnemonic aliases and its data directive, each mapped to one
// name.
std::string Canonical(std::string name) {
    static const std::map<std::string, std::string> kAliases = {
        {"cmpa", "cmp"},   {"cmpx", "cpx"},  {"or", "ora"},     {"cmphx", "cphx"}, {"popa", "pula"},
        {"pusha", "psha"}, {"popx", "pulx"}, {"pushx", "pshx"}, {"poph", "pulh"},  {"pushh", "pshh"},
        {"bhs", "bcc"},    {"blo", "bcs"},   {"fcb", "db"},
    };
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto alias = kAliases.find(name);
    return alias == kAliases.end() ? name : alias->second;
}

// Our line: "aaaa : " + bytes + blanks + mnemonic + " " + operands, with an
// optional comment from column 28 of the entry on.
Instruction ParseOurs(const std::string& line, int length) {
    std::string entry = line.substr(7);
    if (entry.size() >= 27 && entry[27] == ';') entry.resize(27);
    std::istringstream words(entry.substr(entry.find(' ')));
    Instruction ours;
    ours.length = length;
    std::string operands;
    words >> ours.mnemonic >> operands;
    ours.mnemonic = Canonical(ours.mnemonic);

    // "x" and "x+" after a comma index the operand before them ("$12,x",
    // ",x+"); only MOV has "x+" as an operand of its own.
    std::vector<std::string> parts;
    std::stringstream split(operands);
    for (std::string part; std::getline(split, part, ',');) parts.push_back(part);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool standaloneIndex = ours.mnemonic == "mov" && part == "x+";
        if ((part == "x" || part == "x+" || part == "sp") && !standaloneIndex) {
            if (ours.operands.empty() || parts[i - 1].empty()) ours.operands.push_back({Operand::Kind::Indexed});
            Operand& indexed = ours.operands.back();
            if (indexed.kind != Operand::Kind::Indexed) {
                indexed.offsetBits = indexed.kind == Operand::Kind::Direct ? 8 : 16;
                indexed.kind = Operand::Kind::Indexed;
            }
            indexed.postIncrement = part == "x+";
            indexed.stack = part == "sp";
        } else if (standaloneIndex) {
            ours.operands.push_back({Operand::Kind::Indexed, 0, 0, true});
        } else if (part.starts_with("#$")) {
            ours.operands.push_back(
                {Operand::Kind::Immediate, static_cast<std::uint32_t>(std::stoul(part.substr(2), nullptr, 16))});
        } else if (part.starts_with('$')) {
            const auto kind = part.size() == 3 ? Operand::Kind::Direct : Operand::Kind::Address;
            ours.operands.push_back({kind, static_cast<std::uint32_t>(std::stoul(part.substr(1), nullptr, 16))});
        } else if (part.size() == 1 && std::isdigit(static_cast<unsigned char>(part[0]))) {
            ours.operands.push_back({Operand::Kind::Constant, static_cast<std::uint32_t>(part[0] - '0')});
        } else if (!part.empty()) {
            ADD_FAILURE() << "unreadable operand '" << part << "' in " << line;
        }
    }
    return ours;
}

class Capstone {
public:
    Capstone() {
        if (cs_open(CS_ARCH_M680X, CS_MODE_M680X_6808, &handle_) != CS_ERR_OK) handle_ = 0;
        if (handle_ != 0) cs_option(handle_, CS_OPT_DETAIL, CS_OPT_ON);
    }
    ~Capstone() {
        if (handle_ != 0) cs_close(&handle_);
    }
    bool Ready() const { return handle_ != 0; }

    // Nothing for bytes Capstone calls an illegal opcode.
    std::optional<Instruction> Decode(const std::vector<std::uint8_t>& bytes, std::uint16_t address) const {
        cs_insn* insn = nullptr;
        const std::size_t count = cs_disasm(handle_, bytes.data(), bytes.size(), address, 1, &insn);
        if (count == 0) return std::nullopt;
        std::optional<Instruction> result;
        if (insn->id != M680X_INS_ILLGL && insn->id != M680X_INS_INVLD) {
            result = Convert(*insn, bytes[0]);
            const bool jumps =
                cs_insn_group(handle_, insn, M680X_GRP_JUMP) || cs_insn_group(handle_, insn, M680X_GRP_CALL);
            const bool indexed = std::any_of(result->operands.begin(), result->operands.end(),
                                             [](const Operand& op) { return op.kind == Operand::Kind::Indexed; });
            if (jumps && !result->addresses.empty() && (!indexed || HasRelative(*insn)))
                result->jumpTarget = result->addresses.back();
        }
        cs_free(insn, count);
        return result;
    }

private:
    static bool HasRelative(const cs_insn& insn) {
        const cs_m680x& detail = insn.detail->m680x;
        for (int i = 0; i < detail.op_count; ++i)
            if (detail.operands[i].type == M680X_OP_RELATIVE) return true;
        return false;
    }

    static Instruction Convert(const cs_insn& insn, std::uint8_t opcode) {
        Instruction theirs;
        theirs.length = insn.size;
        theirs.mnemonic = Canonical(insn.mnemonic);
        // Capstone 4.0.2 swaps these two names: the CPU08 reference, the
        // sdas6808 assembler and the compiler's table agree that 0x10 + 2n is
        // BSET and 0x11 + 2n is BCLR.
        if (opcode >= 0x10 && opcode <= 0x1F) theirs.mnemonic = opcode % 2 == 0 ? "bset" : "bclr";
        const cs_m680x& detail = insn.detail->m680x;
        for (int i = 0; i < detail.op_count; ++i) {
            const cs_m680x_op& op = detail.operands[i];
            const std::uint32_t mask = op.size == 2 ? 0xFFFF : 0xFF;
            switch (op.type) {
                case M680X_OP_IMMEDIATE:
                    theirs.operands.push_back({Operand::Kind::Immediate, static_cast<std::uint32_t>(op.imm) & mask});
                    break;
                case M680X_OP_DIRECT:
                    theirs.operands.push_back({Operand::Kind::Direct, op.direct_addr});
                    theirs.addresses.push_back(op.direct_addr);
                    break;
                case M680X_OP_EXTENDED:
                    theirs.operands.push_back({Operand::Kind::Address, op.ext.address});
                    theirs.addresses.push_back(op.ext.address);
                    break;
                case M680X_OP_RELATIVE:
                    theirs.operands.push_back({Operand::Kind::Address, op.rel.address});
                    theirs.addresses.push_back(op.rel.address);
                    break;
                case M680X_OP_INDEXED: {
                    const std::uint32_t offsetMask = op.idx.offset_bits == 16 ? 0xFFFF : 0xFF;
                    theirs.operands.push_back({Operand::Kind::Indexed,
                                               static_cast<std::uint32_t>(op.idx.offset) & offsetMask,
                                               op.idx.offset_bits, (op.idx.flags & M680X_IDX_POST_INC_DEC) != 0,
                                               op.idx.base_reg == M680X_REG_S});
                    break;
                }
                case M680X_OP_CONSTANT:
                    theirs.operands.push_back({Operand::Kind::Constant, op.const_val});
                    break;
                default:  // registers are part of the mnemonic in our syntax
                    break;
            }
        }
        return theirs;
    }

    csh handle_ = 0;
};

// Operand bytes chosen to tell the bytes apart and to make branches go both
// ways, at addresses where branch targets wrap past 0xffff and below 0
// (Capstone decodes no instruction that runs past the end of memory).
const std::vector<std::vector<std::uint8_t>> kOperandSamples = {
    {0x12, 0x34, 0x56, 0x78}, {0xFE, 0x80, 0xFF, 0x01}, {0x00, 0x7F, 0x81, 0xC3}};
const std::uint16_t kAddresses[] = {0x1000, 0xFFF8, 0x0002};

struct Sample {
    std::vector<std::uint8_t> bytes;
    std::uint16_t address;
};

std::vector<Sample> SamplesFor(std::vector<std::uint8_t> prefix) {
    std::vector<Sample> samples;
    for (const auto& operands : kOperandSamples)
        for (std::uint16_t address : kAddresses) {
            std::vector<std::uint8_t> bytes = prefix;
            bytes.insert(bytes.end(), operands.begin(), operands.end());
            samples.push_back({bytes, address});
        }
    return samples;
}

std::string Ours(const InstructionDecoder& decoder, const Sample& sample, std::uint16_t& address) {
    MemoryImage memory;
    for (std::size_t i = 0; i < sample.bytes.size(); ++i) memory.Set(sample.address + i, sample.bytes[i]);
    return decoder.DecodeInstruction(memory, address);
}

class CapstoneOracle : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capstone_.Ready()) << "Capstone has no M680X 6808 mode"; }
    Capstone capstone_;
    InstructionDecoder decoder_{testing::ShippedMnemonics()};
};

TEST_F(CapstoneOracle, EveryOpcodeHasTheSameLengthMnemonicAndOperands) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        if (opcode == kPrefix) continue;
        for (const Sample& sample : SamplesFor({static_cast<std::uint8_t>(opcode)})) {
            std::uint16_t address = sample.address;
            const std::string line = Ours(decoder_, sample, address);
            const Instruction ours = ParseOurs(line, decoder_.Length(static_cast<std::uint8_t>(opcode)));
            const std::optional<Instruction> theirs = capstone_.Decode(sample.bytes, sample.address);
            SCOPED_TRACE(line);
            if (!theirs) {
                // Not an instruction: shown as one data byte with its value.
                EXPECT_EQ(ours.length, 1);
                EXPECT_EQ(ours.mnemonic, "db");
                EXPECT_EQ(ours.operands,
                          (std::vector<Operand>{{Operand::Kind::Direct, static_cast<std::uint32_t>(opcode)}}));
                continue;
            }
            EXPECT_EQ(ours.length, theirs->length);
            EXPECT_EQ(static_cast<std::uint16_t>(address - sample.address), theirs->length);
            EXPECT_EQ(ours.mnemonic, theirs->mnemonic);
            EXPECT_EQ(ours.operands, theirs->operands);
        }
    }
}

// The empty line after an instruction marks where the flow of control does
// not simply go on: exactly after the instructions Capstone names BRA, JMP,
// RTS and RTI (not after BSR, JSR, SWI or a conditional branch).
TEST_F(CapstoneOracle, FlowBreaksAreTheUnconditionalJumpsAndReturns) {
    const std::set<std::string> kUnconditional = {"bra", "jmp", "rts", "rti"};
    int breaks = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        if (opcode == kPrefix) continue;
        const Sample sample = SamplesFor({static_cast<std::uint8_t>(opcode)}).front();
        const std::optional<Instruction> theirs = capstone_.Decode(sample.bytes, sample.address);
        const bool flowBreak = theirs && kUnconditional.contains(theirs->mnemonic);
        EXPECT_EQ(IsFlowBreak(static_cast<std::uint8_t>(opcode)), flowBreak)
            << LowerHex(static_cast<std::uint32_t>(opcode), 2) << (theirs ? " " + theirs->mnemonic : "");
        breaks += flowBreak;
    }
    EXPECT_FALSE(IsFlowBreak(kPrefix));
    EXPECT_EQ(breaks, 8);  // BRA, RTI, RTS and JMP in five modes
}

// With the prefix page, 0x9e and the byte after it are one instruction with
// the length, mnemonic and operands (SP in place of X) Capstone gives it,
// a branch target where it has one (CBEQ and DBNZ); a byte after the
// prefix that makes no instruction leaves the prefix as one data byte, as
// Capstone does.
TEST_F(CapstoneOracle, EveryPrefixedByteHasTheSameLengthMnemonicAndOperands) {
    ASSERT_TRUE(decoder_.HasStackPage());
    SymbolTable everywhere;
    for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a)
        everywhere.Add({"n" + LowerHex(a, 4), static_cast<std::uint16_t>(a)});
    int prefixed = 0;
    int targets = 0;
    for (int second = 0; second < 256; ++second) {
        for (const Sample& sample : SamplesFor({kPrefix, static_cast<std::uint8_t>(second)})) {
            std::uint16_t address = sample.address;
            const std::string line = Ours(decoder_, sample, address);
            SCOPED_TRACE(line);
            const int length = static_cast<std::uint16_t>(address - sample.address);
            ASSERT_EQ(line.substr(7, 2), "9e");
            const Instruction ours = ParseOurs(line, length);
            const std::optional<Instruction> theirs = capstone_.Decode(sample.bytes, sample.address);
            MemoryImage memory;
            for (std::size_t i = 0; i < sample.bytes.size(); ++i) memory.Set(sample.address + i, sample.bytes[i]);
            const std::optional<std::uint16_t> target = decoder_.JumpTarget(memory, sample.address);
            if (!theirs) {
                EXPECT_EQ(length, 1);
                EXPECT_EQ(ours.mnemonic, "db");
                EXPECT_EQ(ours.operands, (std::vector<Operand>{{Operand::Kind::Direct, kPrefix}}));
                EXPECT_EQ(target, std::nullopt);
                continue;
            }
            ++prefixed;
            EXPECT_EQ(length, theirs->length);
            EXPECT_EQ(ours.mnemonic, theirs->mnemonic);
            EXPECT_EQ(ours.operands, theirs->operands);
            EXPECT_EQ(target, theirs->jumpTarget);
            targets += target.has_value();
            // A name follows the branch target, never an offset from SP.
            std::uint16_t named = sample.address;
            std::string namedLine;
            decoder_.AppendInstruction(memory, named, namedLine, &everywhere);
            std::vector<std::string> names;
            for (std::size_t open = namedLine.find(" <"); open != std::string::npos;
                 open = namedLine.find(" <", open + 1))
                names.push_back(namedLine.substr(open + 2, namedLine.find('>', open) - open - 2));
            std::vector<std::string> expected;
            for (std::uint16_t a : theirs->addresses) expected.push_back("n" + LowerHex(a, 4));
            EXPECT_EQ(names, expected) << namedLine;
        }
    }
    // SP1 and SP2 forms: 14 general instructions (no JMP, JSR) in two
    // modes, 11 read-modify-write instructions, CBEQ and DBNZ; each in
    // every sample.
    const int samples = static_cast<int>(SamplesFor({}).size());
    EXPECT_EQ(prefixed, (14 * 2 + 11 + 2) * samples);
    EXPECT_EQ(targets, 2 * samples);
}

// Names: with every address named, a name follows exactly the operands
// Capstone calls direct, extended or relative (never an immediate or an
// index offset), and f follows exactly the jumps, branches and calls whose
// target the instruction holds.
TEST_F(CapstoneOracle, NamesFollowAddressOperandsAndFollowTakesTheJumpTarget) {
    SymbolTable everywhere;
    for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a)
        everywhere.Add({"n" + LowerHex(a, 4), static_cast<std::uint16_t>(a)});
    int targets = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        if (opcode == kPrefix) continue;
        for (const Sample& sample : SamplesFor({static_cast<std::uint8_t>(opcode)})) {
            const std::optional<Instruction> theirs = capstone_.Decode(sample.bytes, sample.address);
            MemoryImage memory;
            for (std::size_t i = 0; i < sample.bytes.size(); ++i) memory.Set(sample.address + i, sample.bytes[i]);
            std::uint16_t address = sample.address;
            std::string line;
            decoder_.AppendInstruction(memory, address, line, &everywhere);
            SCOPED_TRACE(line);
            std::vector<std::string> names;
            for (std::size_t open = line.find(" <"); open != std::string::npos; open = line.find(" <", open + 1))
                names.push_back(line.substr(open + 2, line.find('>', open) - open - 2));
            std::vector<std::string> expected;
            if (theirs)
                for (std::uint16_t a : theirs->addresses) expected.push_back("n" + LowerHex(a, 4));
            EXPECT_EQ(names, expected);
            const std::optional<std::uint16_t> target = decoder_.JumpTarget(memory, sample.address);
            EXPECT_EQ(target, theirs ? theirs->jumpTarget : std::nullopt);
            targets += target.has_value();
        }
    }
    // 16 BRSET/BRCLR, 16 branches, 4 more (BGE..BLE), BSR, 5 CBEQ, 5 DBNZ,
    // JMP and JSR direct and extended; each in every sample.
    EXPECT_EQ(targets, (16 + 16 + 4 + 1 + 5 + 5 + 4) * static_cast<int>(SamplesFor({}).size()));
}

TEST_F(CapstoneOracle, PrefixedLinesAsTheyAreShown) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* line;
    };
    const Case cases[] = {
        {{kPrefix, 0xE6, 0x05}, "1000 : 9ee605   lda $05,sp"},
        {{kPrefix, 0xD7, 0x01, 0x02}, "1000 : 9ed70102 sta $0102,sp"},
        {{kPrefix, 0x61, 0x03, 0xFB}, "1000 : 9e6103fb cbeq $03,sp,$0fff"},
        {{kPrefix, 0x6B, 0x02, 0x10}, "1000 : 9e6b0210 dbnz $02,sp,$1014"},
        {{kPrefix, 0x6F, 0x04}, "1000 : 9e6f04   clr $04,sp"},
        {{kPrefix, 0xF6}, "1000 : 9e       db $9e              ; kein Befehl nach 9e"},
    };
    for (const Case& c : cases) {
        std::uint16_t address = 0x1000;
        EXPECT_EQ(Ours(decoder_, {c.bytes, 0x1000}, address), c.line);
    }
}

}  // namespace
}  // namespace korv
