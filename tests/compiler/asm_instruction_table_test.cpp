// The instruction table's rows and aliases. The opcodes themselves are
// checked against an independent assembler in asm_oracle_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "asm/instruction_table.h"
#include "asm_aliases.h"

namespace velco::testing {
namespace {

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char ch : text + " ") {
        if (ch == ' ') {
            if (!word.empty()) words.insert(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    return words;
}

struct ClassMembers {
    AsmClass instructionClass;
    const char* mnemonics;
};

const ClassMembers kExpectedClasses[] = {
    {AsmClass::kInherent,
     "RTI RTS NEGA MUL COMA LSRA RORA ASRA LSLA ROLA DECA INCA TSTA CLRA SWI CLI NOP NEGX DIV COMX LSRX RORX "
     "ASRX LSLX ROLX DECX INCX TSTX CLRX NSA DAA CLC SEI TXA TAP TPA PULA PSHA PULX PSHX PULH PSHH CLRH STOP "
     "WAIT TXS TSX TAX SEC RSP POPA PUSHA POPX PUSHX POPH PUSHH"},
    {AsmClass::kRelative,
     "BRA BRN BHI BLS BCC BCS BNE BEQ BHCC BHCS BPL BMI BMC BMS BIL BIH DBNZA DBNZX BSR BGE BLT BGT BLE BHS BLO"},
    {AsmClass::kModes,
     "SUB CMP SBC CPX AND BIT LDA STA EOR ADC ORA ADD JMP JSR LDX STX NEG COM LSR ROR ASR LSL ROL DEC INC TST "
     "CLR AIS AIX STHX CMPA CMPX OR"},
    {AsmClass::kWordImmediate, "LDHX CPHX CMPHX"},
    {AsmClass::kBitSet, "BSET BCLR"},
    {AsmClass::kBitBranch, "BRSET BRCLR"},
    {AsmClass::kDecrementBranch, "DBNZ"},
    {AsmClass::kCompareImmediate, "CBEQA CBEQX"},
    {AsmClass::kCompareBranch, "CBEQ"},
    {AsmClass::kMove, "MOV"},
    {AsmClass::kDataBytes, "DB FCB"},
    {AsmClass::kDataWords, "DW FCW"},
};

TEST(AsmInstructionTable, HoldsExactlyTheAcceptedMnemonicsInTheirClasses) {
    std::size_t expectedRows = 0;
    for (const ClassMembers& members : kExpectedClasses) {
        std::set<std::string> inTable;
        for (const AsmInstruction& row : AsmInstructionTable())
            if (row.instructionClass == members.instructionClass) inTable.insert(std::string(row.mnemonic));
        EXPECT_EQ(inTable, Words(members.mnemonics)) << "class " << static_cast<int>(members.instructionClass);
        expectedRows += Words(members.mnemonics).size();
    }
    EXPECT_EQ(AsmInstructionTable().size(), expectedRows);
    EXPECT_EQ(expectedRows, 130u);
}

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
}

bool SameEncoding(const AsmInstruction& a, const AsmInstruction& b) {
    if (a.instructionClass != b.instructionClass || a.opcode != b.opcode) return false;
    for (int m = 0; m < static_cast<int>(kAsmModeCount); ++m)
        if (a.modes[static_cast<AsmMode>(m)] != b.modes[static_cast<AsmMode>(m)]) return false;
    return true;
}

TEST(AsmInstructionTable, AnAliasEncodesLikeItsMnemonic) {
    for (const auto& [alias, of] : kAsmAliases) {
        const AsmInstruction* a = FindAsmInstruction(alias);
        const AsmInstruction* b = FindAsmInstruction(of);
        ASSERT_TRUE(a != nullptr && b != nullptr) << alias;
        EXPECT_TRUE(SameEncoding(*a, *b)) << alias << " / " << of;
    }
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
