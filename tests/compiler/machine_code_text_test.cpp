// The listing shows the bytes of assembler lines as instructions. Every
// mnemonic in every addressing mode it has is assembled, decoded and the
// decoded text assembled again: it must give the same bytes, so the text
// names the same instruction, mode and operands. Branch targets are named by
// the label the line jumps to. A table of literal decodings holds the
// written form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/instruction_table.h"
#include "asm/machine_code_text.h"
#include "asm_line_helpers.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

// The label every branch of a case jumps to stands at the code start.
constexpr std::uint32_t kLabelAddress = 4;

std::vector<std::string> OperandsOf(const AsmInstruction& row) {
    const bool word = row.instructionClass == AsmClass::kWordImmediate;
    const std::pair<AsmMode, std::string> kForms[] = {
        {AsmMode::kImm, word ? "#$1234" : "#$12"},
        {AsmMode::kDir, "$12"},
        {AsmMode::kExt, "$1234"},
        {AsmMode::kIx2, "$1234,X"},
        {AsmMode::kSp2, "$1234,SP"},
        {AsmMode::kIx1, "$12,X"},
        {AsmMode::kSp1, "$12,SP"},
        {AsmMode::kIx, ",X"},
    };
    std::vector<std::string> operands;
    switch (row.instructionClass) {
        case AsmClass::kInherent:
            return {""};
        case AsmClass::kRelative:
            return {"L"};
        case AsmClass::kBitSet:
            return {"0,$12", "7,$12"};
        case AsmClass::kBitBranch:
            return {"0,$12,L", "7,$12,L"};
        case AsmClass::kMove:
            return {"#$12,$34", "$12,$34", "$12,X+", ",X+,$34"};
        case AsmClass::kDataBytes:
        case AsmClass::kDataWords:
            return {};
        default:
            break;
    }
    const bool branches = row.instructionClass == AsmClass::kDecrementBranch ||
        row.instructionClass == AsmClass::kCompareImmediate || row.instructionClass == AsmClass::kCompareBranch;
    for (const auto& [mode, text] : kForms) {
        if (!row.modes.Has(mode)) continue;
        std::string operand = text;
        if (row.instructionClass == AsmClass::kCompareBranch && mode != AsmMode::kDir) operand += "+";
        if (branches) operand += ",L";
        operands.push_back(operand);
    }
    return operands;
}

std::vector<std::uint8_t> Assemble(const std::string& line) {
    const EmittedLines emitted = EmitLines("#L\n" + line);
    EXPECT_TRUE(emitted.messages.empty()) << line << ": " << (emitted.messages.empty() ? "" : emitted.messages[0]);
    return emitted.bytes;
}

std::string Decoded(const std::vector<std::uint8_t>& bytes, std::size_t* length = nullptr) {
    const MachineInstruction decoded = DecodeMachineInstruction(
        bytes, [](int offset) { return kLabelAddress + offset == kLabelAddress ? std::string("L") : std::string(); });
    if (length != nullptr) *length = decoded.length;
    return decoded.text;
}

TEST(MachineCodeText, EveryInstructionDecodesToALineThatAssemblesToTheSameBytes) {
    int cases = 0;
    for (const AsmInstruction& row : AsmInstructionTable()) {
        for (const std::string& operand : OperandsOf(row)) {
            const std::string line = "! " + std::string(row.mnemonic) + (operand.empty() ? "" : " " + operand);
            const std::vector<std::uint8_t> bytes = Assemble(line);
            ASSERT_FALSE(bytes.empty()) << line;
            std::size_t length = 0;
            const std::string text = Decoded(bytes, &length);
            EXPECT_EQ(length, bytes.size()) << line << " -> " << text;
            EXPECT_EQ(Assemble("! " + text), bytes) << line << " -> " << text;
            ++cases;
        }
    }
    EXPECT_GT(cases, 250);
}

struct Decoding {
    std::string hex;
    std::string text;    // empty: no instruction the assembler writes
    std::size_t length;  // 0: none
};

TEST(MachineCodeText, ShowsOperandsInTheAssemblersOwnForm) {
    const Decoding kCases[] = {
        {"A6 10", "LDA #$10", 2},
        {"C6 12 34", "LDA $1234", 3},
        {"F6", "LDA ,X", 1},
        {"9E E6 00", "LDA $00,SP", 3},
        {"9E D6 01 00", "LDA $0100,SP", 4},
        {"45 12 34", "LDHX #$1234", 3},
        {"1E 80", "BSET 7,$80", 2},
        {"00 80 F3", "BRSET 0,$80,*-10", 3},
        {"20 FE", "BRA L", 2},  // back to itself, where the label stands
        {"20 03", "BRA *+5", 2},
        {"71 FE", "CBEQ ,X+,L", 2},
        {"5E 10", "MOV $10,X+", 2},
        {"7E 20", "MOV ,X+,$20", 2},
        {"6E 00 80", "MOV #$00,$80", 3},
        {"C6 12", "", 0},  // the operand is cut short
        {"32", "", 0},     // no instruction the assembler writes
        {"9E 9E", "", 0},
    };
    for (const Decoding& d : kCases) {
        std::size_t length = 0;
        EXPECT_EQ(Decoded(Hex(d.hex), &length), d.text) << d.hex;
        EXPECT_EQ(length, d.length) << d.hex;
    }
}

}  // namespace
}  // namespace velco::testing
