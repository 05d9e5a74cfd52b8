// korv's instruction table against Capstone's 68HC08 decoder: the same
// opcodes exist, with the same length, and Capstone's instruction groups
// (jump, call, return, interrupt return, software interrupt) say the same
// about the flow of control as the table's flow kinds.
#include <gtest/gtest.h>
#include <capstone/capstone.h>

#include <cstdio>
#include <string>
#include <vector>

#include "instruction_set.h"

namespace korv {
namespace {

struct Groups {
    bool jump = false, call = false, ret = false, iret = false, interrupt = false, relative = false;
};

class CapstoneTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(cs_open(CS_ARCH_M680X, CS_MODE_M680X_6808, &handle_), CS_ERR_OK) << "Capstone has no 6808 mode";
        cs_option(handle_, CS_OPT_DETAIL, CS_OPT_ON);
    }
    void TearDown() override {
        if (handle_ != 0) cs_close(&handle_);
    }

    // Capstone's length and groups for the bytes; length 0 for an opcode it
    // calls illegal.
    int Decode(const std::vector<std::uint8_t>& bytes, Groups& groups, std::string& mnemonic) const {
        cs_insn* insn = nullptr;
        const std::size_t count = cs_disasm(handle_, bytes.data(), bytes.size(), 0x1000, 1, &insn);
        if (count == 0) return 0;
        int length = 0;
        if (insn->id != M680X_INS_ILLGL && insn->id != M680X_INS_INVLD) {
            length = insn->size;
            mnemonic = insn->mnemonic;
            groups.jump = cs_insn_group(handle_, insn, M680X_GRP_JUMP);
            groups.call = cs_insn_group(handle_, insn, M680X_GRP_CALL);
            groups.ret = cs_insn_group(handle_, insn, M680X_GRP_RET);
            groups.iret = cs_insn_group(handle_, insn, M680X_GRP_IRET);
            groups.interrupt = cs_insn_group(handle_, insn, M680X_GRP_INT);
            groups.relative = cs_insn_group(handle_, insn, M680X_GRP_BRAREL);
        }
        cs_free(insn, count);
        return length;
    }

    csh handle_ = 0;
};

void CheckOne(const Instruction& in, int length, const Groups& groups, const std::string& what) {
    SCOPED_TRACE(what);
    if (!in.Defined()) {
        EXPECT_EQ(length, 0);
        return;
    }
    ASSERT_EQ(length, in.length);
    const Flow flow = in.flow;
    EXPECT_EQ(groups.call, flow == Flow::Call || flow == Flow::IndexedCall);
    EXPECT_EQ(groups.ret, flow == Flow::Return);  // Capstone puts RTI in a group of its own
    EXPECT_EQ(groups.iret, flow == Flow::ReturnFromInterrupt);
    EXPECT_EQ(groups.interrupt, flow == Flow::SoftwareInterrupt);
    // Capstone counts BRN among the jumps; it never branches.
    const bool jumps = flow == Flow::Jump || flow == Flow::ConditionalBranch || flow == Flow::IndexedJump ||
        in.condition == Condition::Never;
    EXPECT_EQ(groups.jump, jumps);
    if (in.target == TargetSource::Relative && flow != Flow::Call) {
        EXPECT_TRUE(groups.relative);
    }
}

TEST_F(CapstoneTable, EveryOpcodeHasCapstonesLengthAndFlowGroups) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        if (opcode == kPrefixOpcode) continue;
        Groups groups;
        std::string mnemonic;
        const int length = Decode({static_cast<std::uint8_t>(opcode), 0x12, 0x34, 0x56}, groups, mnemonic);
        char what[32];
        std::snprintf(what, sizeof what, "%02x %s", opcode, mnemonic.c_str());
        CheckOne(OpcodeEntry(static_cast<std::uint8_t>(opcode)), length, groups, what);
    }
}

TEST_F(CapstoneTable, EveryPrefixedByteHasCapstonesLengthAndFlowGroups) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        Groups groups;
        std::string mnemonic;
        int length = Decode({kPrefixOpcode, static_cast<std::uint8_t>(opcode), 0x12, 0x34, 0x56}, groups, mnemonic);
        // Capstone takes the prefix of an undefined pair as one illegal byte.
        if (mnemonic.empty()) length = 0;
        char what[32];
        std::snprintf(what, sizeof what, "9e%02x %s", opcode, mnemonic.c_str());
        CheckOne(PrefixedEntry(static_cast<std::uint8_t>(opcode)), length, groups, what);
    }
}

}  // namespace
}  // namespace korv
