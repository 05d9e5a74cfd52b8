// The CPU core on its own: the start state the tools pin down, what the
// CPU08 reference says about the condition codes of every instruction (a
// flag marked unaffected never changes, a forced one is forced), decimal
// arithmetic through DAA, SWI and RTI through the vector, and where a run
// stops.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cpu.h"
#include "hex_text.h"
#include "instruction_set.h"
#include "machine.h"

namespace korv {
namespace {

MemoryImage MemoryWith(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    MemoryImage memory;
    for (std::size_t i = 0; i < bytes.size(); ++i) memory.Set(address + i, bytes[i]);
    return memory;
}

TEST(Cpu, StartsWithTheStatePinnedDownAndResetTakesTheVector) {
    MemoryImage memory = MemoryWith(0xFFFE, {0xE1, 0x23});
    Cpu cpu(memory);
    EXPECT_EQ(cpu.State(), (Registers{0x00, 0x0000, 0x00FF, 0x0000, 0x68}));
    cpu.State().a = 0x55;
    cpu.State().sp = 0x1234;
    cpu.Reset();
    EXPECT_EQ(cpu.State(), (Registers{0x00, 0x0000, 0x00FF, 0xE123, 0x68}));
    EXPECT_EQ(cpu.Cycles(), 0u);
}

// The reference's effect column, opcode by opcode, from random states: a
// flag marked '-' keeps its value, '0' and '1' force it.
TEST(Cpu, EveryInstructionChangesOnlyTheFlagsTheReferenceSays) {
    std::mt19937 random(8);
    constexpr std::uint8_t kBits[] = {kFlagV, kFlagH, kFlagI, kFlagN, kFlagZ, kFlagC};
    for (int page = 0; page < 2; ++page)
        for (int opcode = 0; opcode < 256; ++opcode) {
            const Instruction& in = page == 0 ? OpcodeEntry(static_cast<std::uint8_t>(opcode))
                                              : PrefixedEntry(static_cast<std::uint8_t>(opcode));
            if (!in.Defined()) continue;
            SCOPED_TRACE((page ? "9e" : "") + LowerHex(static_cast<std::uint32_t>(opcode), 2) + " " +
                         std::string(in.mnemonic));
            MemoryImage memory;
            for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a) memory.Set(a, static_cast<std::uint8_t>(random()));
            Cpu cpu(memory);
            for (int n = 0; n < 200; ++n) {
                for (int i = 1; i < 4; ++i) memory.Set(0x4000 + page + i, static_cast<std::uint8_t>(random()));
                Registers& r = cpu.State();
                r = {static_cast<std::uint8_t>(random()), static_cast<std::uint16_t>(random()),
                     static_cast<std::uint16_t>(random()), 0x4000, static_cast<std::uint8_t>(random() | kCcrOnes)};
                if (page == 1) memory.Set(0x4000, kPrefixOpcode);
                memory.Set(0x4000 + page, static_cast<std::uint8_t>(opcode));
                const std::uint8_t before = r.ccr;
                ASSERT_EQ(cpu.Step() == StepOutcome::Undefined, false);
                // RTI and TAP load CCR as a whole; bits 6 and 5 stay 1.
                ASSERT_EQ(r.ccr & kCcrOnes, kCcrOnes);
                for (int i = 0; i < 6; ++i) {
                    const bool was = (before & kBits[i]) != 0;
                    const bool is = (r.ccr & kBits[i]) != 0;
                    const char effect = in.flags[static_cast<std::size_t>(i)];
                    if (effect == '-' || effect == '0' || effect == '1') {
                        ASSERT_EQ(is, effect == '-' ? was : effect == '1') << "flag "
                                                                           << "VHINZC"[i];
                    }
                }
            }
        }
}

// ADD or ADC of two decimal numbers, then DAA: A is the decimal sum's last
// two digits and C its hundreds, as the reference's DAA table gives them.
TEST(Cpu, DaaAfterAddingTwoDecimalNumbersGivesTheirDecimalSum) {
    auto bcd = [](int n) { return static_cast<std::uint8_t>((n / 10) << 4 | n % 10); };
    for (int carryIn = 0; carryIn < 2; ++carryIn)
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) {
                MemoryImage memory = MemoryWith(0x1000, {0xA9, bcd(y), 0x72});  // adc #y, daa
                Cpu cpu(memory);
                cpu.State().pc = 0x1000;
                cpu.State().a = bcd(x);
                cpu.State().ccr = static_cast<std::uint8_t>(kCcrOnes | (carryIn ? kFlagC : 0));
                cpu.Step();
                cpu.Step();
                const int sum = x + y + carryIn;
                ASSERT_EQ(cpu.State().a, bcd(sum % 100)) << x << " + " << y << " + " << carryIn;
                ASSERT_EQ((cpu.State().ccr & kFlagC) != 0, sum >= 100) << x << " + " << y << " + " << carryIn;
                ASSERT_EQ((cpu.State().ccr & kFlagZ) != 0, sum % 100 == 0);
            }
}

// SWI pushes PC, X, A and CCR, sets I and goes through $FFFC; RTI takes all
// of it back.
TEST(Cpu, SwiGoesThroughItsVectorAndRtiComesBack) {
    MemoryImage memory = MemoryWith(0xE000, {0x83, 0x9D});
    memory.Set(0xFFFC, 0xE1);
    memory.Set(0xFFFD, 0x00);
    memory.Set(0xE100, 0x80);  // rti
    Cpu cpu(memory);
    cpu.State() = {0x12, 0x3456, 0x00FF, 0xE000, 0x61};
    EXPECT_EQ(cpu.Step(), StepOutcome::Executed);
    EXPECT_EQ(cpu.State(), (Registers{0x12, 0x3456, 0x00FA, 0xE100, 0x69}));
    EXPECT_EQ(cpu.Cycles(), 9u);
    // Stacked from SP down: PCL, PCH, X, A, CCR.
    EXPECT_EQ(memory.At(0xFF), 0x01);
    EXPECT_EQ(memory.At(0xFE), 0xE0);
    EXPECT_EQ(memory.At(0xFD), 0x56);
    EXPECT_EQ(memory.At(0xFC), 0x12);
    EXPECT_EQ(memory.At(0xFB), 0x61);
    EXPECT_EQ(cpu.Step(), StepOutcome::Executed);
    EXPECT_EQ(cpu.State(), (Registers{0x12, 0x3456, 0x00FF, 0xE001, 0x61}));
    EXPECT_EQ(cpu.Cycles(), 16u);
}

// RSP sets the low byte of SP and keeps the high one (for the 68HC05's
// stack at $00FF).
TEST(Cpu, RspKeepsTheHighByteOfSp) {
    MemoryImage memory = MemoryWith(0x1000, {0x9C});
    Cpu cpu(memory);
    cpu.State().pc = 0x1000;
    cpu.State().sp = 0x1234;
    cpu.Step();
    EXPECT_EQ(cpu.State().sp, 0x12FF);
}

// Where shc08 leaves the 16 bits (see the differential test), addresses
// wrap as the reference has them: an indexed or stack-pointer address past
// $FFFF, and a branch past either end.
struct WrapCase {
    const char* name;
    std::uint16_t pc;
    std::vector<std::uint8_t> bytes;  // at pc
    std::uint16_t hx, sp;
    std::uint16_t readFrom;  // the byte LDA or the branch target shows
};

class CpuWraps : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CpuWraps, AddressesWrapAtSixteenBits) {
    const WrapCase& c = GetParam();
    MemoryImage memory = MemoryWith(c.pc, c.bytes);
    memory.Set(c.readFrom, 0x5A);
    Cpu cpu(memory);
    cpu.State() = {0x00, c.hx, c.sp, c.pc, 0x68};
    cpu.Step();
    if (c.bytes[0] == 0x20) {
        EXPECT_EQ(cpu.State().pc, c.readFrom);
    } else {
        EXPECT_EQ(cpu.State().a, 0x5A);
    }
}

INSTANTIATE_TEST_SUITE_P(Reference, CpuWraps,
                         ::testing::Values(WrapCase{"Indexed8", 0x1000, {0xE6, 0xFF}, 0xFFF0, 0x00FF, 0x00EF},
                                           WrapCase{"Indexed16", 0x1000, {0xD6, 0xFF, 0xFF}, 0x0002, 0x00FF, 0x0001},
                                           WrapCase{"Stack8", 0x1000, {0x9E, 0xE6, 0x20}, 0x0000, 0xFFF0, 0x0010},
                                           WrapCase{
                                               "Stack16", 0x1000, {0x9E, 0xD6, 0x80, 0x00}, 0x0000, 0xA000, 0x2000},
                                           WrapCase{"BranchPastTheTop", 0xFFFE, {0x20, 0x02}, 0, 0x00FF, 0x0002},
                                           WrapCase{"BranchBelowZero", 0x0001, {0x20, 0xFB}, 0, 0x00FF, 0xFFFE}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

struct HaltCase {
    const char* name;
    std::vector<std::uint8_t> program;  // at $E000, the only bytes loaded
    std::uint64_t count;
    std::vector<std::uint16_t> breakpoints;
    Halt halt;
    std::uint16_t pc;  // after the run
};

class MachineHalts : public ::testing::TestWithParam<HaltCase> {};

TEST_P(MachineHalts, StopsWhereAndWhyItShould) {
    const HaltCase& c = GetParam();
    MemoryImage memory = MemoryWith(0xE000, c.program);
    Machine machine(memory, {{0xE000, static_cast<std::uint16_t>(0xE000 + c.program.size() - 1)}});
    machine.Core().State().pc = 0xE000;
    for (const std::uint16_t address : c.breakpoints) machine.ToggleBreakpoint(address);
    EXPECT_EQ(machine.Run(c.count), c.halt);
    EXPECT_EQ(machine.State().pc, c.pc);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MachineHalts,
    ::testing::Values(
        HaltCase{"CountReached", {0x9D, 0x9D, 0x9D}, 2, {}, Halt::Count, 0xE002},
        HaltCase{"Wait", {0x9D, 0x8F, 0x9D}, 10, {}, Halt::Wait, 0xE002},
        HaltCase{"Stop", {0x8E}, 10, {}, Halt::Stop, 0xE001},
        HaltCase{"Breakpoint", {0x9D, 0x9D, 0x9D, 0x8F}, 10, {0xE002}, Halt::Breakpoint, 0xE002},
        // A breakpoint where the run starts lets it go; the loop comes back to it.
        HaltCase{"BreakpointAtTheStartCountsNextTime", {0x9D, 0x20, 0xFD}, 10, {0xE000}, Halt::Breakpoint, 0xE000},
        HaltCase{"UndefinedOpcode", {0x9D, 0x32}, 10, {}, Halt::Undefined, 0xE001},
        HaltCase{"UndefinedAfterThePrefix", {0x9E, 0x00}, 10, {}, Halt::Undefined, 0xE000},
        HaltCase{"RunsOffWhatIsLoaded", {0x9D, 0x9D}, 10, {}, Halt::NotLoaded, 0xE002},
        // sta $e010 then jmp $e010: the byte written (0x9d, nop) holds code now,
        // the byte after it does not.
        HaltCase{"RunsCodeItWrote", {0xA6, 0x9D, 0xC7, 0xE0, 0x10, 0xCC, 0xE0, 0x10}, 10, {}, Halt::NotLoaded, 0xE011}),
    [](const ::testing::TestParamInfo<HaltCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korv
