// korv's instruction table against the two independent descriptions of the
// same opcodes: the shipped KORV.MNE (which opcodes exist, their lengths and
// names, where a branch goes) and the sdas6808 assembler (the bytes each
// mnemonic and mode assembles to, and where the displacement or address
// lies in them).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "instruction_decoder.h"
#include "instruction_set.h"
#include "test_support.h"

namespace korv {
namespace {

struct PageEntry {
    bool prefixed;
    int opcode;
    const Instruction& instruction;
};

std::vector<PageEntry> AllEntries() {
    std::vector<PageEntry> entries;
    for (int opcode = 0; opcode < 256; ++opcode) entries.push_back({false, opcode, OpcodeTable()[opcode]});
    for (int opcode = 0; opcode < 256; ++opcode) entries.push_back({true, opcode, PrefixedTable()[opcode]});
    return entries;
}

std::string Name(const PageEntry& entry) {
    char text[8];
    std::snprintf(text, sizeof text, entry.prefixed ? "9e%02x" : "%02x", entry.opcode);
    return text;
}

// The instruction's bytes with these operand bytes after the opcode.
MemoryImage Placed(const PageEntry& entry, std::uint16_t address, const std::vector<std::uint8_t>& operands) {
    std::vector<std::uint8_t> bytes;
    if (entry.prefixed) bytes.push_back(kPrefixOpcode);
    bytes.push_back(static_cast<std::uint8_t>(entry.opcode));
    bytes.insert(bytes.end(), operands.begin(), operands.end());
    return testing::MemoryWith(address, bytes);
}

TEST(InstructionSet, DefinesExactlyTheOpcodesOfKorvMneWithTheirLengthsAndNames) {
    const InstructionDecoder decoder(testing::ShippedMnemonics());
    int defined = 0;
    for (const PageEntry& entry : AllEntries()) {
        SCOPED_TRACE(Name(entry));
        if (!entry.prefixed && entry.opcode == kPrefixOpcode) {
            EXPECT_EQ(entry.instruction.operation, Operation::Prefix);
            continue;
        }
        const MemoryImage memory = Placed(entry, 0x2000, {0x12, 0x34, 0x56});
        std::uint16_t address = 0x2000;
        const std::string line = decoder.DecodeInstruction(memory, address);
        std::istringstream words(line.substr(7));
        std::string bytes, mnemonic;
        words >> bytes >> mnemonic;
        EXPECT_EQ(address - 0x2000, entry.instruction.length) << line;
        if (mnemonic == "db") {
            EXPECT_FALSE(entry.instruction.Defined()) << line;
            EXPECT_EQ(entry.instruction.operation, Operation::Undefined);
            continue;
        }
        ++defined;
        EXPECT_TRUE(entry.instruction.Defined()) << line;
        EXPECT_EQ(mnemonic, entry.instruction.mnemonic) << line;
        EXPECT_GT(entry.instruction.cycles, 0);
    }
    EXPECT_EQ(defined, 249 + 41);  // the CPU08 opcode map: 249 opcodes, 41 after the prefix
}

// Where a branch, BSR, JMP or JSR goes, as the table works it out from the
// bytes, is where KORV.MNE's templates show it going, also where the target
// wraps past 0xffff.
TEST(InstructionSet, StaticTargetsAreTheTargetsTheTemplatesShow) {
    const InstructionDecoder decoder(testing::ShippedMnemonics());
    int targets = 0;
    for (const PageEntry& entry : AllEntries()) {
        if (!entry.instruction.Defined()) continue;
        for (const std::uint16_t address : {0x1000, 0xFFF9, 0x0001})
            for (const std::vector<std::uint8_t>& operands :
                 {std::vector<std::uint8_t>{0x12, 0x34, 0x56}, {0x80, 0xFE, 0x7F}, {0xFC, 0x01, 0x90}}) {
                const MemoryImage memory = Placed(entry, address, operands);
                const auto ours =
                    StaticTarget(entry.instruction, address, [&](std::uint16_t a) { return memory.At(a); });
                EXPECT_EQ(ours, decoder.JumpTarget(memory, address)) << Name(entry) << " at " << address;
                targets += ours.has_value();
            }
        const bool hasTarget = entry.instruction.target != TargetSource::None;
        const bool flowWithTarget = entry.instruction.flow == Flow::ConditionalBranch ||
            entry.instruction.flow == Flow::Jump || entry.instruction.flow == Flow::Call ||
            entry.instruction.flow == Flow::IndexedJump || entry.instruction.flow == Flow::IndexedCall;
        EXPECT_EQ(hasTarget, flowWithTarget || entry.instruction.condition == Condition::Never) << Name(entry);
    }
    EXPECT_GT(targets, 0);
}

// The operand in sdas6808's syntax for the mode; "L" is the line's own label.
std::string SdasOperand(const Instruction& in) {
    const std::string bit = "#" + std::to_string(in.bit) + ",";
    const bool branches = in.target == TargetSource::Relative;
    std::string operand;
    switch (in.mode) {
        case AddressingMode::Inherent:
            operand = "";
            break;
        case AddressingMode::Immediate:
            operand = "#0x12";
            break;
        case AddressingMode::Immediate16:
            operand = "#0x1234";
            break;
        case AddressingMode::Direct:
            operand = "*0x12";
            break;
        case AddressingMode::Extended:
            operand = "0x1234";
            break;
        case AddressingMode::Indexed:
            operand = ",x";
            break;
        case AddressingMode::Indexed8:
            operand = "0x12,x";
            break;
        case AddressingMode::Indexed16:
            operand = "0x1234,x";
            break;
        case AddressingMode::Stack8:
            operand = "0x12,s";
            break;
        case AddressingMode::Stack16:
            operand = "0x1234,s";
            break;
        case AddressingMode::Relative:
            return "L";
        case AddressingMode::IndexedPostIncrement:
            operand = ",x+";
            break;
        case AddressingMode::Indexed8PostIncrement:
            operand = "0x12,x+";
            break;
        case AddressingMode::DirectToDirect:
            operand = "*0x12,*0x34";
            break;
        case AddressingMode::ImmediateToDirect:
            operand = "#0x12,*0x34";
            break;
        case AddressingMode::DirectToIndexedPostIncrement:
            operand = "*0x12,x+";
            break;
        case AddressingMode::IndexedPostIncrementToDirect:
            operand = ",x+,*0x34";
            break;
    }
    if (in.operation == Operation::Brset || in.operation == Operation::Brclr || in.operation == Operation::Bset ||
        in.operation == Operation::Bclr)
        operand = bit + operand;
    if (branches) operand += operand.empty() ? "L" : ",L";
    return operand;
}

// sdas6808's listing: "  ADDR BYTES...   LINE <source>"; error letters in
// the first columns.
std::map<int, std::vector<std::uint8_t>> AssembledLines(std::istream& listing, std::map<int, bool>& rejected) {
    std::map<int, std::vector<std::uint8_t>> bytes;
    for (std::string line; std::getline(listing, line);) {
        const auto tag = line.find("; T");
        if (tag == std::string::npos || line.size() < 26) continue;
        const int n = std::stoi(line.substr(tag + 3));
        rejected[n] = line.find_first_not_of(' ') < 3;
        std::istringstream words(line.substr(8, 18));
        for (std::string word; words >> word;)
            bytes[n].push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

TEST(InstructionSet, EveryInstructionAssemblesWithSdas6808ToItsOpcodeAndLength) {
    const std::vector<PageEntry> entries = AllEntries();
    const auto dir = std::filesystem::temp_directory_path() / ("korv-isa-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream source(dir / "isa.s");
        source << "\t.area CODE (ABS)\n\t.org 0x1000\n";
        for (std::size_t n = 0; n < entries.size(); ++n) {
            const Instruction& in = entries[n].instruction;
            if (!in.Defined()) continue;
            source << "L" << n << ":\t" << in.mnemonic << " ";
            std::string operand = SdasOperand(in);
            for (std::size_t at = operand.find('L'); at != std::string::npos; at = operand.find('L', at + 1))
                operand.replace(at, 1, "L" + std::to_string(n)), at += std::to_string(n).size();
            source << operand << "\t; T" << n << "\n";
        }
    }
    const std::string command = "cd '" + dir.string() + "' && sdas6808 -l -c -p isa.s >sdas.log 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "sdas6808 (Debian package sdcc) failed or is missing; see " << (dir / "sdas.log");
    std::ifstream listing(dir / "isa.lst");
    std::map<int, bool> rejected;
    const auto assembled = AssembledLines(listing, rejected);
    int compared = 0;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const Instruction& in = entries[n].instruction;
        if (!in.Defined()) continue;
        SCOPED_TRACE(Name(entries[n]) + " " + std::string(in.mnemonic) + " " + SdasOperand(in));
        ASSERT_TRUE(assembled.contains(static_cast<int>(n)));
        EXPECT_FALSE(rejected[static_cast<int>(n)]);
        const std::vector<std::uint8_t>& bytes = assembled.at(static_cast<int>(n));
        ASSERT_EQ(bytes.size(), in.length);
        std::size_t at = 0;
        if (entries[n].prefixed) {
            EXPECT_EQ(bytes[at], kPrefixOpcode);
            ++at;
        }
        EXPECT_EQ(bytes[at], entries[n].opcode);
        // A branch to its own first byte: the displacement is minus the length.
        if (in.target == TargetSource::Relative) {
            EXPECT_EQ(bytes[in.targetOffset], static_cast<std::uint8_t>(-in.length));
        } else if (in.target == TargetSource::Direct) {
            EXPECT_EQ(bytes[in.targetOffset], 0x12);
        } else if (in.target == TargetSource::Extended) {
            EXPECT_EQ(bytes[in.targetOffset] << 8 | bytes[in.targetOffset + 1], 0x1234);
        }
        ++compared;
    }
    EXPECT_EQ(compared, 249 + 41);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korv
