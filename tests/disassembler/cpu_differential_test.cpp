// The CPU core against ucsim's shc08, the independent simulator: every
// opcode from many random register and memory states, one instruction at a
// time, with A, H:X, SP, PC, CCR, the bus cycles and the memory written
// compared; and whole programs (C compiled by SDCC, the machine code of
// velco's examples) step by step and to their end through korv --trace.
// Where shc08 departs from the CPU08 reference the reference holds; each
// such place is a named rule below, and every rule must still be seen in the
// opcode run, so that the list stays the list of real differences.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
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
#include "cpu_messages.h"
#include "machine.h"
#include "program_file.h"
#include "test_support.h"
#include "trace.h"

namespace korv {
namespace {

using testing::Shc08Script;
using testing::Shc08Step;

std::string Hex2(unsigned value) { return LowerHex(value, 2); }
std::string Hex4(unsigned value) { return LowerHex(value, 4); }

std::string Describe(const Registers& r) {
    return "PC=" + Hex4(r.pc) + " A=" + Hex2(r.a) + " H:X=" + Hex4(r.hx) + " SP=" + Hex4(r.sp) + " CCR=" + Hex2(r.ccr);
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
        case AddressingMode::Indexed8PostIncrement:
            return c.before.hx + byte > 0xFFFF;
        case AddressingMode::Indexed16:
            return c.before.hx + word > 0xFFFF;
        case AddressingMode::Stack8:
            return c.before.sp + byte > 0xFFFF;
        case AddressingMode::Stack16:
            return c.before.sp + word > 0xFFFF;
        default:
            return false;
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
    {{0x34, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3C, 0x5E, 0x64, 0x66,   0x67,
      0x68, 0x69, 0x6A, 0x6C, 0x65, 0x71, 0x75, 0x7E, 0xBD, 0x9E6D, 0x9E6F},
     5},
    {{0x3D, 0x3F, 0x6D, 0x6F, 0x74, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7C, 0xCC}, 4},
    {{0x7D, 0x7F, 0x86, 0x88, 0x8A, 0xBC, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4,
      0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF},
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
         Aspect::Registers,
         [](const Instruction& in, const Case& c, const Outcome&, const Shc08Step&) {
             return AddressPassesTop(in, c);
         }},
        {"an indexed or stack-pointer address past $FFFF wraps to 16 bits; shc08 reads 0 there and loses the write",
         Aspect::Memory,
         [](const Instruction& in, const Case& c, const Outcome&, const Shc08Step&) {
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
         Aspect::Registers,
         [](const Instruction& in, const Case& c, const Outcome& ours, const Shc08Step& theirs) {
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
        found.emplace_back(Aspect::Registers,
                           "registers: ours " + Describe(ours.after) + ", shc08 " + Describe(theirs.registers) +
                               (theirs.pcBeyond16Bits ? " (PC beyond 16 bits)" : ""));
    if (ours.cycles != theirs.cycles)
        found.emplace_back(Aspect::Cycles,
                           "cycles: ours " + std::to_string(ours.cycles) + ", shc08 " + std::to_string(theirs.cycles));
    if (theirs.writes - writesBefore != ours.written.size() || ours.values != theirs.bytes)
        found.emplace_back(Aspect::Memory,
                           "memory: ours " + std::to_string(ours.written.size()) + " writes, shc08 " +
                               std::to_string(theirs.writes - writesBefore));
    return found;
}

class CpuAgainstShc08 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::Shc08Available()) << "shc08 is missing: install the Debian package sdcc-ucsim";
        dir_ = std::filesystem::temp_directory_path() /
            ("korv-shc08-" + std::to_string(::getpid()) + "-" +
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

// Runs the instruction at c.before.pc in our core and the same in the
// script (its bytes are in both memories already), asking for the bytes our
// core wrote; afterwards both go on from our memory, so that one difference
// in a write does not show again in every later read of the byte.
Outcome StepBoth(Cpu& cpu, const MemoryImage& memory, Shc08Script& script, const Case& c) {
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
    for (std::size_t i = 0; i < o.written.size(); ++i) script.SetMemory(o.written[i], {o.values[i]});
    return o;
}

struct Comparison {
    std::map<std::string, int> seen;  // per deviation rule, the differences it explained
    std::uint8_t explainedFlags = 0;  // the CCR bits in which explained differences differ
    // Per opcode and kind of difference that no rule explains: how many, and the first.
    std::map<std::string, std::pair<int, std::string>> unexplained;
};

Comparison Compare(const std::vector<Case>& cases, const std::vector<Outcome>& outcomes,
                   const std::vector<Shc08Step>& answers, const std::vector<Deviation>& deviations) {
    Comparison result;
    std::uint64_t writes = answers.empty() ? 0 : answers.front().writes - outcomes.front().written.size();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const Instruction& in = EntryOf(c);
        const Shc08Step& theirs = answers[n];
        for (const auto& [aspect, text] : Differences(c, outcomes[n], theirs, writes)) {
            const Deviation* known = nullptr;
            for (const Deviation& d : deviations)
                if (d.aspect == aspect && d.explains(in, c, outcomes[n], theirs)) known = &d;
            if (known != nullptr) {
                ++result.seen[known->rule];
                if (aspect == Aspect::Registers) result.explainedFlags |= outcomes[n].after.ccr ^ theirs.registers.ccr;
                continue;
            }
            const std::string key = (c.prefixed ? "9e" : "") + Hex2(c.opcode) + " " + std::string(in.mnemonic) + " " +
                text.substr(0, text.find(':'));
            auto& group = result.unexplained[key];
            if (group.first++ == 0)
                group.second = "from " + Describe(c.before) + " bytes " + Hex2(c.bytes[c.prefixed ? 2 : 1]) + " " +
                    Hex2(c.bytes[c.prefixed ? 3 : 2]) + ": " + text;
        }
        writes = theirs.writes;
    }
    return result;
}

void ReportUnexplained(const Comparison& comparison, const std::string& where) {
    for (const auto& [key, group] : comparison.unexplained)
        ADD_FAILURE() << where << key << " (" << group.first << " cases), first " << group.second;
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
                outcomes.push_back(StepBoth(cpu, memory, script, c));
                cases.push_back(c);
            }
        }

    std::string failure;
    const auto answers = script.Run(dir_, failure);
    ASSERT_TRUE(answers) << failure;
    const std::vector<Deviation> deviations = KnownDeviations();
    const Comparison comparison = Compare(cases, outcomes, *answers, deviations);
    ReportUnexplained(comparison, "");
    // Each rule is a difference that is really there.
    for (const Deviation& d : deviations) EXPECT_GT(comparison.seen.count(d.rule), 0u) << "never seen: " << d.rule;
    RecordProperty("cases", static_cast<int>(cases.size()));
}

// A whole program: its memory, where it starts, and what it must leave in
// memory when it is done (from what the program is written to do).
struct Program {
    std::string name;
    std::unique_ptr<MemoryImage> memory = std::make_unique<MemoryImage>();
    std::vector<Region> regions;
    Registers start;
    std::uint64_t steps = 0;                                      // how far to run it
    std::vector<std::pair<std::uint16_t, std::uint8_t>> results;  // address, value afterwards
};

std::filesystem::path ProgramSource(const std::string& name) { return std::filesystem::path(KORV_PROGRAMS_DIR) / name; }

// C compiled by SDCC for the 68HC08, from the reset vector on.
std::optional<Program> SdccProgram(const std::filesystem::path& dir, const std::string& source, std::uint64_t steps,
                                   std::string& failure) {
    const std::string stem = std::filesystem::path(source).stem().string();
    std::filesystem::copy_file(ProgramSource(source), dir / source, std::filesystem::copy_options::overwrite_existing);
    const std::string command = "cd '" + dir.string() +
        "' && sdcc -mhc08 --code-loc 0xE000 --data-loc 0x80 --stack-loc 0x3FF "
        "--xram-loc 0x100 " +
        source + " >" + stem + ".log 2>&1";
    if (std::system(command.c_str()) != 0) {
        failure = "sdcc -mhc08 (Debian package sdcc) failed on " + source + "; see " + (dir / (stem + ".log")).string();
        return std::nullopt;
    }
    Program program;
    program.name = source;
    const auto loaded =
        LoadProgramFile(dir / (stem + ".s19"), stem + ".s19", FileFormat::Detect, std::nullopt, *program.memory);
    if (!loaded) {
        failure = loaded.Failure();
        return std::nullopt;
    }
    program.regions = loaded->regions;
    program.start.pc = static_cast<std::uint16_t>(program.memory->At(0xFFFE) << 8 | program.memory->At(0xFFFF));
    program.steps = steps;
    return program;
}

// The numbers of a .dat file: the BASIC bytes and the SYS bytes.
bool ReadDat(const std::filesystem::path& path, std::vector<std::uint8_t>& basic, std::vector<std::uint8_t>& sys) {
    std::ifstream in(path);
    std::string heading;
    if (!std::getline(in, heading) || !heading.starts_with("CCTRL-BASIC")) return false;
    for (std::vector<std::uint8_t>* part : {&basic, &sys}) {
        std::size_t count = 0;
        if (!(in >> count)) return false;
        for (std::size_t i = 0; i < count; ++i) {
            int byte = 0;
            if (!(in >> byte)) return false;
            part->push_back(static_cast<std::uint8_t>(byte));
        }
    }
    return true;
}

// A name's address from velco's symbol file (NAME = $ADDR).
std::optional<std::uint16_t> SymbolAddress(const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + " = $"))
            return static_cast<std::uint16_t>(std::stoul(line.substr(name.size() + 4), nullptr, 16));
    return std::nullopt;
}

// Machine code from velco's examples, called as the interpreter calls it
// (JSR), from a few instructions at $e000 that set its RAM bytes first and
// end in WAIT.
std::optional<Program> VelcoProgram(const std::filesystem::path& dir, const std::string& example,
                                    std::string& failure) {
    for (const char* file : {"SYSCODE.BAS", "SUMME.S19", "INLINE.BAS"})
        std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / file, dir / file,
                                   std::filesystem::copy_options::overwrite_existing);
    const std::string command = "cd '" + dir.string() + "' && '" VELCO_PATH "' -l " + example + ".BAS >velco.log 2>&1";
    std::vector<std::uint8_t> basic, sys;
    if (std::system(command.c_str()) != 0 || !ReadDat(dir / (example + ".dat"), basic, sys)) {
        failure = "velco did not compile " + example + ".BAS; see " + (dir / "velco.log").string();
        return std::nullopt;
    }
    Program program;
    program.name = example + ".BAS";
    std::vector<std::uint8_t> stub;
    auto place = [&](std::uint16_t at, const std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) program.memory->Set(at + i, bytes[i]);
        if (!bytes.empty()) program.regions.push_back({at, static_cast<std::uint16_t>(at + bytes.size() - 1)});
    };
    if (example == "SYSCODE") {
        // SUMME adds the bytes at $80 and $81 into $82; SYS SYSADR calls $0101.
        place(0x0101, sys);
        stub = {0xA6, 20, 0xB7, 0x80, 0xA6, 22, 0xB7, 0x81, 0xCD, 0x01, 0x01, 0x8F};
        program.results = {{0x82, 42}};
    } else {
        // The byte code, with the routines in it, at UPROGBASE + 4.
        place(0x8004, basic);
        const auto twice = SymbolAddress(dir / "INLINE.sym", "VERDOPPLE");
        const auto wait = SymbolAddress(dir / "INLINE.sym", "WARTE");
        if (!twice || !wait) {
            failure = "INLINE.sym names no VERDOPPLE or WARTE";
            return std::nullopt;
        }
        // WERT = 5, VERDOPPLE (WERT becomes 10), RUNDEN = 200, WARTE.
        stub = {0xA6, 5,   0xB7, 0x80, 0xCD, static_cast<std::uint8_t>(*twice >> 8), static_cast<std::uint8_t>(*twice),
                0xA6, 200, 0xB7, 0x81, 0xCD, static_cast<std::uint8_t>(*wait >> 8),  static_cast<std::uint8_t>(*wait),
                0x8F};
        program.results = {{0x80, 10}};
    }
    place(0xE000, stub);
    program.start.pc = 0xE000;
    program.steps = 100000;  // ends at its WAIT
    return program;
}

// Steps the program in our core and in shc08, both from the same state
// before every instruction, and compares each step; a run ends at the first
// halt or after steps. Gives the CCR bits in which shc08 differed by the
// named rules.
std::uint8_t CompareStepByStep(const Program& program, const std::filesystem::path& dir, std::uint64_t steps) {
    MemoryImage memory = *program.memory;
    Machine machine(memory, program.regions);
    Cpu& cpu = machine.Core();
    cpu.State() = program.start;
    Shc08Script script;
    for (const Region& region : program.regions) {
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t a = region.first; a <= region.last; ++a) bytes.push_back(memory.At(a));
        script.SetMemory(region.first, bytes);
    }
    std::vector<Case> cases;
    std::vector<Outcome> outcomes;
    for (std::uint64_t n = 0; n < steps && machine.Check() == Halt::None; ++n) {
        Case c;
        c.before = cpu.State();
        for (int i = 0; i < 5; ++i) c.bytes.push_back(memory.At(static_cast<std::uint16_t>(c.before.pc + i)));
        c.prefixed = c.bytes[0] == kPrefixOpcode;
        c.opcode = c.bytes[c.prefixed ? 1 : 0];
        outcomes.push_back(StepBoth(cpu, memory, script, c));
        cases.push_back(c);
        if (outcomes.back().step != StepOutcome::Executed) break;
    }
    std::string failure;
    const auto answers = script.Run(dir, failure);
    if (!answers) {
        ADD_FAILURE() << program.name << ": " << failure;
        return 0;
    }
    const Comparison comparison = Compare(cases, outcomes, *answers, KnownDeviations());
    ReportUnexplained(comparison, program.name + ": ");
    ::testing::Test::RecordProperty(program.name, static_cast<int>(cases.size()));
    return comparison.explainedFlags;
}

// korv --trace to the program's end, and shc08 in one run of as many
// instructions: the same final state but for the CCR bits in which a named
// rule let them differ on the way, and the results the program is for.
void CompareFinalState(const Program& program, const std::filesystem::path& dir, std::uint8_t explainedFlags) {
    MemoryImage memory = *program.memory;
    TraceOptions options;
    options.count = program.steps;
    options.start = program.start.pc;
    std::ostringstream out, errors;
    const InstructionDecoder decoder(testing::ShippedMnemonics());
    EXPECT_EQ(RunTrace(options, decoder, memory, program.regions, out, errors), 0)
        << program.name << ": " << errors.str();
    std::string text = out.str();
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    text.pop_back();
    const std::string ours = text.substr(text.rfind('\n') + 1);
    for (const auto& [address, value] : program.results)
        EXPECT_EQ(memory.At(address), value) << program.name << " at $" << Hex4(address);

    Shc08Script script;
    for (const Region& region : program.regions) {
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t a = region.first; a <= region.last; ++a) bytes.push_back(program.memory->At(a));
        script.SetMemory(region.first, bytes);
    }
    script.SetRegisters(program.start);
    // The instructions run: the trace's lines but the state line.
    script.Step({}, lines - 1);
    std::string failure;
    const auto answers = script.Run(dir, failure);
    ASSERT_TRUE(answers) << program.name << ": " << failure;
    Registers theirs = answers->front().registers;
    const std::uint8_t ccr =
        ours.empty() ? 0 : static_cast<std::uint8_t>(std::stoul(ours.substr(ours.size() - 2), nullptr, 16));
    theirs.ccr = static_cast<std::uint8_t>((theirs.ccr & ~explainedFlags) | (ccr & explainedFlags));
    EXPECT_EQ(ours, text::StateLine(theirs))
        << program.name << " after " << lines - 1 << " instructions"
        << (explainedFlags != 0 ? " (CCR bits " + Hex2(explainedFlags) + " taken from ours: named rules)" : "");
}

// Reset takes PC from $FFFE and SP = $00FF in both; the reference sets I
// (CCR = 68, the state korv starts in), shc08 leaves it clear (CCR = 60).
TEST_F(CpuAgainstShc08, ResetSetsIWhereShc08LeavesItClear) {
    MemoryImage memory;
    memory.Set(0xFFFE, 0xE1);
    memory.Set(0xFFFF, 0x23);
    Cpu cpu(memory);
    cpu.Reset();
    Shc08Script script;
    script.SetMemory(0xFFFE, {0xE1, 0x23});
    script.Reset();
    script.Show();
    std::string failure;
    const auto answers = script.Run(dir_, failure);
    ASSERT_TRUE(answers) << failure;
    const Registers& theirs = answers->front().registers;
    EXPECT_EQ(cpu.State().pc, 0xE123);
    EXPECT_EQ(theirs.pc, 0xE123);
    EXPECT_EQ(theirs.sp, cpu.State().sp);
    EXPECT_EQ(cpu.State().ccr, 0x68);
    EXPECT_EQ(theirs.ccr, 0x60) << "shc08 now sets I after reset: the rule is gone";
}

TEST_F(CpuAgainstShc08, WholeProgramsStepByStepAndToTheirEnd) {
    std::vector<Program> programs;
    std::string failure;
    for (const auto& [source, steps] :
         {std::pair<std::string, std::uint64_t>{"sort_crc.c", 20000}, {"arith.c", 60000}}) {
        auto program = SdccProgram(dir_, source, steps, failure);
        ASSERT_TRUE(program) << failure;
        programs.push_back(std::move(*program));
    }
    for (const char* example : {"SYSCODE", "INLINE"}) {
        auto program = VelcoProgram(dir_, example, failure);
        ASSERT_TRUE(program) << failure;
        programs.push_back(std::move(*program));
    }
    // Step by step up to this many instructions of each; to the end in one run.
    constexpr std::uint64_t kComparedSteps = 6000;
    for (const Program& program : programs) {
        const std::uint8_t explained = CompareStepByStep(program, dir_, std::min(program.steps, kComparedSteps));
        CompareFinalState(program, dir_, explained);
    }
}

}  // namespace
}  // namespace korv
