// The instruction table's rows. Which mnemonics it holds is checked against
// Capstone in asm_capstone_test.cpp, the opcodes of every row (second names
// included) against sdas6808 in asm_oracle_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "asm/instruction_table.h"

namespace velco::testing {
namespace {

TEST(AsmInstructionTable, FindsEveryRowByItsMnemonic) {
    for (const AsmInstruction& row : AsmInstructionTable()) {
        const AsmInstruction* found = FindAsmInstruction(row.mnemonic);
        ASSERT_NE(found, nullptr) << row.mnemonic;
        EXPECT_EQ(found->mnemonic, row.mnemonic);
    }
}

TEST(AsmInstructionTable, KnowsNoOtherNames) {
    // The arithmetic-shift-left names of the LSL opcodes are not accepted.
    for (const char* name : {"ASL", "ASLA", "ASLX", "FOO", "", "lda", "LDA ", "BRSET0", "INLASM", "PRINT"})
        EXPECT_EQ(FindAsmInstruction(name), nullptr) << name;
    // Neither a name that begins with the byte 0 nor one too long for a
    // single number stands for a mnemonic it contains.
    using namespace std::string_view_literals;
    for (const std::string_view name : {"\0RTS"sv, "\0\0\0\0BRA"sv, "RTSRTSRTS"sv, "LDALDALDA"sv})
        EXPECT_EQ(FindAsmInstruction(name), nullptr) << name.size();
}

TEST(AsmInstructionTable, AMissingModeIsNotTheOpcodeZero) {
    // BRSET 0 is the opcode 0x00; STA has no immediate form at all.
    EXPECT_EQ(FindAsmInstruction("BRSET")->opcode, 0x00);
    const AsmModeOpcodes sta = FindAsmInstruction("STA")->modes;
    EXPECT_FALSE(sta.Has(AsmMode::kImm));
    EXPECT_EQ(sta[AsmMode::kImm], std::nullopt);
    const AsmModeOpcodes zero = AsmModeOpcodes::Only(AsmMode::kDir, 0x00);
    EXPECT_TRUE(zero.Has(AsmMode::kDir));
    EXPECT_EQ(zero[AsmMode::kDir], std::optional<std::uint8_t>(0x00));
    EXPECT_FALSE(zero.HasIndexed());
}

TEST(AsmInstructionTable, ReadModifyWriteInstructionsHaveOnlyShortAddresses) {
    for (const char* name : {"NEG", "COM", "LSR", "ROR", "ASR", "LSL", "ROL", "DEC", "INC", "TST", "CLR"}) {
        const AsmModeOpcodes modes = FindAsmInstruction(name)->modes;
        for (AsmMode absent : {AsmMode::kImm, AsmMode::kExt, AsmMode::kIx2, AsmMode::kSp2})
            EXPECT_FALSE(modes.Has(absent)) << name;
        for (AsmMode present : {AsmMode::kDir, AsmMode::kIx1, AsmMode::kSp1, AsmMode::kIx})
            EXPECT_TRUE(modes.Has(present)) << name;
    }
}

}  // namespace
}  // namespace velco::testing
