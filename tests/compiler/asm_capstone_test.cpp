// The instruction table's mnemonics against Capstone's 68HC08 decoder: every
// instruction the processor has is accepted under Capstone's name, and every
// row is either such an instruction, one of the second names or a data
// directive. A row lost from the table, or one added under a wrong name,
// shows here; the encodings of every row are compared with sdas6808 in
// asm_oracle_test.cpp.
#include <gtest/gtest.h>
#include <capstone/capstone.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "asm/instruction_table.h"
#include "asm_aliases.h"

namespace velco::testing {
namespace {

std::string Upper(std::string text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

// The mnemonics Capstone gives for every opcode, alone and after the prefix
// 0x9E, with operand bytes after it.
std::set<std::string> CapstoneMnemonics() {
    std::set<std::string> names;
    csh handle = 0;
    if (cs_open(CS_ARCH_M680X, CS_MODE_M680X_6808, &handle) != CS_ERR_OK) return names;
    for (int prefix : {-1, 0x9E}) {
        for (int opcode = 0; opcode < 256; ++opcode) {
            std::array<std::uint8_t, 5> bytes = {static_cast<std::uint8_t>(opcode), 0x10, 0x20, 0x30, 0x40};
            if (prefix >= 0)
                bytes = {static_cast<std::uint8_t>(prefix), static_cast<std::uint8_t>(opcode), 0x10, 0x20, 0x30};
            cs_insn* insn = nullptr;
            const std::size_t count = cs_disasm(handle, bytes.data(), bytes.size(), 0x1000, 1, &insn);
            // A byte that is no instruction comes back as "fcb" data.
            if (count == 1 && insn[0].id != M680X_INS_ILLGL) names.insert(Upper(insn[0].mnemonic));
            cs_free(insn, count);
        }
    }
    cs_close(&handle);
    return names;
}

std::set<std::string> Aliases() {
    std::set<std::string> names;
    for (const auto& [alias, of] : kAsmAliases) names.insert(std::string(alias));
    return names;
}

const std::set<std::string> kDataDirectives = {"DB", "DW"};

TEST(AsmMnemonics, EveryInstructionOfTheProcessorIsInTheTable) {
    const std::set<std::string> processor = CapstoneMnemonics();
    // The 68HC08 has 89 instructions; Capstone names the conditional branches
    // apart, so a decoder that failed to open would show here.
    ASSERT_GT(processor.size(), 89u);
    for (const std::string& name : processor) EXPECT_NE(FindAsmInstruction(name), nullptr) << name;
}

TEST(AsmMnemonics, EveryRowIsAnInstructionASecondNameOrData) {
    const std::set<std::string> processor = CapstoneMnemonics();
    const std::set<std::string> aliases = Aliases();
    std::set<std::string> rows;
    for (const AsmInstruction& row : AsmInstructionTable()) {
        const std::string name(row.mnemonic);
        EXPECT_TRUE(rows.insert(name).second) << name << " has two rows";
        EXPECT_TRUE(processor.contains(name) || aliases.contains(name) || kDataDirectives.contains(name)) << name;
    }
    EXPECT_EQ(rows.size(), processor.size() + aliases.size() + kDataDirectives.size());
}

TEST(AsmMnemonics, ASecondNameStandsForAnInstructionOrDirective) {
    const std::set<std::string> processor = CapstoneMnemonics();
    for (const auto& [alias, of] : kAsmAliases) {
        EXPECT_FALSE(processor.contains(std::string(alias))) << alias << " is an instruction of its own";
        EXPECT_TRUE(processor.contains(std::string(of)) || kDataDirectives.contains(std::string(of))) << of;
        EXPECT_NE(FindAsmInstruction(alias), nullptr) << alias;
    }
}

}  // namespace
}  // namespace velco::testing
