// The CPU core against ucsim's shc08, the independent simulator: every
// opcode from many random register and memory states, one instruction at a
// time, with A, H:X, SP, PC, CCR, the bus cycles and the memory written
// compared. Where shc08 departs from the CPU08 reference the reference holds;
// each such place is a named rule below, and every rule must still be seen,
// so that the list stays the list of real differences.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cpu.h"
#include "hex_text.h"
#include "instruction_set.h"
#include "shc08_script.h"

namespace korv {
namespace {

using testing::Shc08Script;
using testing::Shc08Step;

std::string Hex2(unsigned value) { return LowerHex(value, 2); }
std::string Hex4(unsigned value) { return LowerHex(value, 4); }

std::string Describe(const Registers& r) {
    return "PC=" + Hex4(r.pc) + " A=" + Hex2(r.a) + " H:X=" + Hex4(r.hx) + " SP=" + Hex4(r.sp) +
           " CCR=" + Hex2(r.ccr);
}

// One instruction from one state.
struct Case {
    bool prefixed = false;
    std::uint8_t opcode = 0;
    std::vector<std::uint8_t> bytes;  // at PC: the instruction and what follows it
    Registers before;
};

// What our core did.
struct Outcome {
    Registers after;
    int cycles = 0;
    StepOutcome step = StepOutcome::Executed;
    std::vector<std::uint16_t> written;
    std::vector<std::uint8_t> values;  // at written, after the step
};

const Instruction& EntryOf(const Case& c) { return c.prefixed ? PrefixedEntry(c.opcode) : OpcodeEntry(c.opcode); }

// What of a step the two may disagree on.
enum class Aspect { Registers, Cycles, Memory };

// The registers compared without the flags the reference leaves undefined.
bool SameRegisters(const Instruction& in, Registers ours, Registers theirs) {
    ours.ccr = static_cast<std::uint8_t>(ours.ccr & ~in.UndefinedFlags());
    theirs.ccr = static_cast<std::uint8_t>(theirs.ccr & ~in.UndefinedFlags());
    return ours == theirs;
}

// The registers alike but for these CCR bits.
bool AlikeButFlags(const Outcome& ours, const Shc08Step& theirs, std::uint8_t flags) {
    Registers a = ours.after;
    Registers b = theirs.registers;
    a.ccr = static_cast<std::uint8_t>(a.ccr & ~flags);
    b.ccr = static_cast<std::uint8_t>(b.ccr & ~flags);
    return a == b;
}

// Whether the instruction's indexed or stack-pointer address passes 0xffff.
bool AddressPassesTop(const Instruction& in, const Case& c) {
    const std::size_t at = c.prefixed ? 2 : 1;
    const unsigned byte = c.bytes[at];
    const unsigned word = byte << 8 | c.bytes[at + 1];
    switch (in.mode) {
        case AddressingMode::Indexed8:
        case AddressingMode::Indexed8PostIncrement: return c.before.hx + byte > 0xFFFF;
        case AddressingMode::Indexed16: return c.before.hx + word > 0xFFFF;
        case AddressingMode::Stack8: return c.before.sp + byte > 0xFFFF;
        case AddressingMode::Stack16: return c.before.sp + word > 0xFFFF;
        default: return false;
    }
}

// A place where shc08 does not do what the CPU08 reference says: the rule
// the reference gives, and whether a difference in this case is this one.
struct Deviation {
    std::string rule;
    Aspect aspect;
    std::function<bool(const Instruction&, const Case&, const Outcome& ours, const Shc08Step& theirs)> explains;
};

// shc08's own bus cycle counts where they are not the reference's (which the
// instruction table holds); each opcode with 0x9e00 added after the prefix.
struct CycleCount {
    std::vector<int> opcodes;
    int shc08;
};
const std::vector<CycleCount> kShc08Cycles = {
    {{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F}, 5},
    {{0x34, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3C, 0x5E, 0x64, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6C, 0x65, 0x71, 0x75, 0x7E,
      0xBD, 0x9E6D, 0x9E6F},
     5},
    {{0x3D, 0x3F, 0x6D, 0x6F, 0x74, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7C, 0xCC}, 4},
    {{0x7D, 0x7F, 0x86, 0x88, 0x8A, 0xBC, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC,
      0xFE, 0xFF},
     3},
    {{0x9E64, 0x9E66, 0x9E67, 0x9E68, 0x9E69, 0x9E6A, 0x9E6C, 0xCD, 0x81}, 6},
    {{0x3B, 0x6B}, 7},
    {{0x7B}, 6},
    {{0x9E6B}, 8},
    {{0x52}, 6},
    {{0x80}, 9},
    {{0x83}, 11},
    {{0xFD}, 5},
    {{0x62, 0x72, 0x84, 0x94, 0x95, 0x9A, 0x9B, 0xA7}, 1},
};

std::vector<Deviation> KnownDeviations() {
    std::vector<Deviation> deviations = {
        {"an indexed or stack-pointer address past $FFFF wraps to 16 bits; shc08 reads 0 there and loses the write",
         Aspect::Registers, [](const Instruction& in, const Case& c, const Outcome&, const Shc08Step&) {
             return AddressPassesTop(in, c);
         }},
        {"an indexed or stack-pointer address past $FFFF wraps to 16 bits; shc08 reads 0 there and loses the write",
         Aspect::Memory, [](const Instruction& in, const Case& c, const Outcome&, const Shc08Step&) {
             return AddressPassesTop(in, c);
         }},
        {"a branch past $FFFF or below $0000 wraps to 16 bits; shc08's PC leaves them", Aspect::Registers,
         [](const Instruction& in, const Case&, const Outcome& ours, const Shc08Step& theirs) {
             return in.target == TargetSource::Relative && theirs.pcBeyond16Bits &&
                    SameRegisters(in, ours.after, theirs.registers);
         }},
        {"DBNZ changes no condition code; shc08 sets V, N and Z from the count", Aspect::Registers,
         [](const Instruction& in, const Case&, const Outcome& ours, const Shc08Step& theirs) {
             return in.operation == Operation::Dbnz && AlikeButFlags(ours, theirs, kFlagV | kFlagN | kFlagZ);
         }},
        {"CLRH changes no condition code; shc08 sets Z and clears N and V", Aspect::Registers,
         [](const Instruction& in, const Case&, const Outcome& ours, const Shc08Step& theirs) {
             return in.operation == Operation::Clrh && AlikeButFlags(ours, theirs, kFlagV | kFlagN | kFlagZ) &&
                    (theirs.registers.ccr & (kFlagV | kFlagN | kFlagZ)) == kFlagZ;
         }},
        {"SWI sets I; shc08 clears it", Aspect::Registers,
         [](const Instruction& in, const Case&, const Outcome& ours, const Shc08Step& theirs) {
             return in.operation == Operation::Swi && AlikeButFlags(ours, theirs, kFlagI) &&
                    (theirs.registers.ccr & kFlagI) == 0;
         }},
        {"RSP sets the low byte of SP to $FF and keeps the high byte; shc08 sets SP to $00FF", Aspect::Registers,
         [](const Instruction& in, const Case&, const Outcome& ours, const Shc08Step& theirs) {
             Registers expected = ours.after;
             expected.sp = 0x00FF;
             return in.operation == Operation::Rsp && theirs.registers == expected;
         }},
        {"DAA adds the reference's decimal correction to A and sets N, Z and C from its table; shc08 leaves A as "
         "it is and sets C its own way",
         Aspect::Registers, [](const Instruction& in, const Case& c, const Outcome& ours, const Shc08Step& theirs) {
             Outcome unchanged = ours;
             unchanged.after.a = c.before.a;
             return in.operation == Operation::Daa && theirs.registers.a == c.before.a &&
                    AlikeButFlags(unchanged, theirs, kFlagV | kFlagN | kFlagZ | kFlagC);
         }},
    };
    for (const CycleCount& count : kShc08Cycles)
        for (const int opcode : count.opcodes) {
            const Instruction& in = opcode > 0xFF ? PrefixedEntry(static_cast<std::uint8_t>(opcode))
                                                  : OpcodeEntry(static_cast<std::uint8_t>(opcode));
            const bool prefixed = opcode > 0xFF;
            deviations.push_back({std::string(in.mnemonic) + " (" + Hex4(static_cast<unsigned>(opcode)) + ") takes " +
                                      std::to_string(in.cycles) + " bus cycles; shc08 counts " +
                                      std::to_string(count.shc08),
                                  Aspect::Cycles,
                                  [opcode = static_cast<std::uint8_t>(opcode), prefixed, shc08 = count.shc08](
                                      const Instruction&, const Case& c, const Outcome&, const Shc08Step& theirs) {
                                      return c.opcode == opcode && c.prefixed == prefixed && theirs.cycles == shc08;
                                  }});
        }
    return deviations;
}

// The aspects in which the two disagree, each with a description.
std::vector<std::pair<Aspect, std::string>> Differences(const Case& c, const Outcome& ours, const Shc08Step& theirs,
                                                        std::uint64_t writesBefore) {
    const Instruction& in = EntryOf(c);
    std::vector<std::pair<Aspect, std::string>> found;
    if (!SameRegisters(in, ours.after, theirs.registers) || theirs.pcBeyond16Bits)
        found.emplace_back(Aspect::Registers, "registers: ours " + Describe(ours.after) + ", shc08 " +
                                                  Describe(theirs.registers) + (theirs.pcBeyond16Bits ? " (PC beyond 16 bits)" : ""));
    if (ours.cycles != theirs.cycles)
        found.emplace_back(Aspect::Cycles,
                           "cycles: ours " + std::to_string(ours.cycles) + ", shc08 " + std::to_string(theirs.cycles));
    if (theirs.writes - writesBefore != ours.written.size() || ours.values != theirs.bytes)
        found.emplace_back(Aspect::Memory, "memory: ours " + std::to_string(ours.written.size()) + " writes, shc08 " +
                                               std::to_string(theirs.writes - writesBefore));
    return found;
}

class CpuAgainstShc08 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::Shc08Available()) << "shc08 is missing: install the Debian package sdcc-ucsim";
        dir_ = std::filesystem::temp_directory_path() / ("korv-shc08-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// Random registers; the bits 6 and 5 of CCR are always 1.
Registers RandomRegisters(std::mt19937& random) {
    Registers r;
    r.a = static_cast<std::uint8_t>(random());
    r.hx = static_cast<std::uint16_t>(random());
    r.sp = static_cast<std::uint16_t>(random());
    r.pc = static_cast<std::uint16_t>(random());
    r.ccr = static_cast<std::uint8_t>(random() | kCcrOnes);
    return r;
}

TEST_F(CpuAgainstShc08, EveryOpcodeFromRandomStatesAsShc08OrTheReference) {
    constexpr int kStatesPerOpcode = 40;
    std::mt19937 random(0x6808);
    MemoryImage memory;
    Shc08Script script;
    // All memory random, the same in both.
    std::vector<std::uint8_t> all(MemoryImage::kSize);
    for (auto& byte : all) byte = static_cast<std::uint8_t>(random());
    for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a) memory.Set(a, all[a]);
    script.SetMemory(0, all);

    Cpu cpu(memory);
    std::vector<Case> cases;
    std::vector<Outcome> outcomes;
    for (int page = 0; page < 2; ++page)
        for (int opcode = 0; opcode < 256; ++opcode) {
            const Instruction& in = page == 0 ? OpcodeEntry(static_cast<std::uint8_t>(opcode))
                                              : PrefixedEntry(static_cast<std::uint8_t>(opcode));
            if (!in.Defined()) continue;
            for (int n = 0; n < kStatesPerOpcode; ++n) {
                Case c;
                c.prefixed = page == 1;
                c.opcode = static_cast<std::uint8_t>(opcode);
                c.before = RandomRegisters(random);
                if (c.prefixed) c.bytes.push_back(kPrefixOpcode);
                c.bytes.push_back(c.opcode);
                for (int i = 0; i < 3; ++i) c.bytes.push_back(static_cast<std::uint8_t>(random()));
                for (std::size_t i = 0; i < c.bytes.size(); ++i) memory.Set(c.before.pc + i, c.bytes[i]);
                script.SetMemory(c.before.pc, c.bytes);
                script.SetRegisters(c.before);

                cpu.State() = c.before;
                const std::uint64_t cyclesBefore = cpu.Cycles();
                Outcome o;
                o.step = cpu.Step();
                o.after = cpu.State();
                o.cycles = static_cast<int>(cpu.Cycles() - cyclesBefore);
                for (int i = 0; i < cpu.WriteCount(); ++i) o.written.push_back(cpu.WrittenAddress(i));
                for (const std::uint16_t a : o.written) o.values.push_back(memory.At(a));
                script.Step(o.written);
                // Both go on from our memory, so that one difference in a
                // write does not show again in every later read of the byte.
                for (std::size_t i = 0; i < o.written.size(); ++i) script.SetMemory(o.written[i], {o.values[i]});
                cases.push_back(c);
                outcomes.push_back(o);
            }
        }

    std::string failure;
    const auto answers = script.Run(dir_, failure);
    ASSERT_TRUE(answers) << failure;
    const std::vector<Deviation> deviations = KnownDeviations();
    std::map<std::string, int> seen;
    std::map<std::string, std::pair<int, std::string>> unexplained;
    std::uint64_t writes = 0;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const Instruction& in = EntryOf(c);
        const Shc08Step& theirs = (*answers)[n];
        for (const auto& [aspect, text] : Differences(c, outcomes[n], theirs, writes)) {
            const Deviation* known = nullptr;
            for (const Deviation& d : deviations)
                if (d.aspect == aspect && d.explains(in, c, outcomes[n], theirs)) known = &d;
            if (known != nullptr) {
                ++seen[known->rule];
                continue;
            }
            // One report per opcode and kind of difference, with its first case.
            const std::string key = (c.prefixed ? "9e" : "") + Hex2(c.opcode) + " " + std::string(in.mnemonic) + " " +
                                    text.substr(0, text.find(':'));
            auto& group = unexplained[key];
            if (group.first++ == 0)
                group.second = "from " + Describe(c.before) + " bytes " + Hex2(c.bytes[c.prefixed ? 2 : 1]) + " " +
                               Hex2(c.bytes[c.prefixed ? 3 : 2]) + ": " + text;
        }
        writes = theirs.writes;
    }
    for (const auto& [key, group] : unexplained)
        ADD_FAILURE() << key << " (" << group.first << " cases), first " << group.second;
    for (const Deviation& d : deviations) EXPECT_GT(seen[d.rule], 0) << "never seen: " << d.rule;
    RecordProperty("cases", static_cast<int>(cases.size()));
}

}  // namespace
}  // namespace korv
