// The CPU core on random images: the input's first bytes are the registers
// and where the rest loads; the rest is the program. The machine runs it for
// at most a few thousand instructions, stopping where korv stops (nothing
// loaded at PC, an undefined opcode, STOP, WAIT); then korv --trace runs a
// shorter stretch of it with its text.
//
// Layout: A, H, X, SP high, SP low, CCR, origin high, origin low, then the
// bytes loaded from the origin on (those past 0xffff are dropped).
//
// Whatever the program does, bits 6 and 5 of CCR stay 1, an instruction
// writes at most five bytes, the cycle count grows by the table's cycles of
// each instruction, and a flag the reference marks unaffected keeps its value.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "instruction_decoder.h"
#include "instruction_set.h"
#include "machine.h"
#include "mnemonic_file.h"
#include "trace.h"

namespace {

using fuzzing::Require;

constexpr std::size_t kHeader = 8;
constexpr std::uint64_t kSteps = 4096;

const korv::InstructionDecoder& Decoder() {
    static const korv::Result<korv::Mnemonics> mnemonics = korv::LoadMnemonicFile(KORV_MNE_PATH, "KORV.MNE");
    Require(mnemonics.HasValue(), "the shipped KORV.MNE loads", mnemonics.Failure());
    static const korv::InstructionDecoder decoder(*mnemonics);
    return decoder;
}

void Check(const korv::Instruction& in, const korv::Registers& before, const korv::Registers& after,
           std::uint64_t cycles, const korv::Cpu& cpu) {
    Require((after.ccr & korv::kCcrOnes) == korv::kCcrOnes, "bits 6 and 5 of CCR stay 1");
    Require(cpu.WriteCount() <= korv::Cpu::kMaxWrites, "an instruction writes at most five bytes");
    Require(cycles == in.cycles, "the cycles are the table's", in.mnemonic);
    constexpr std::uint8_t kBits[] = {korv::kFlagV, korv::kFlagH, korv::kFlagI,
                                      korv::kFlagN, korv::kFlagZ, korv::kFlagC};
    for (std::size_t i = 0; i < 6; ++i)
        if (in.flags[i] == '-')
            Require((before.ccr & kBits[i]) == (after.ccr & kBits[i]), "an unaffected flag keeps its value",
                    in.mnemonic);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    korv::Registers start;
    start.a = data[0];
    start.hx = static_cast<std::uint16_t>(data[1] << 8 | data[2]);
    start.sp = static_cast<std::uint16_t>(data[3] << 8 | data[4]);
    start.ccr = static_cast<std::uint8_t>(data[5] | korv::kCcrOnes);
    const auto origin = static_cast<std::uint16_t>(data[6] << 8 | data[7]);
    start.pc = origin;
    const std::size_t length = std::min<std::size_t>(size - kHeader, 0x10000u - origin);

    korv::MemoryImage memory;
    for (std::size_t i = 0; i < length; ++i) memory.Set(origin + i, data[kHeader + i]);
    std::vector<korv::Region> loaded;
    if (length > 0) loaded.push_back({origin, static_cast<std::uint16_t>(origin + length - 1)});
    const korv::MemoryImage image = memory;

    korv::Machine machine(memory, loaded);
    korv::Cpu& cpu = machine.Core();
    cpu.State() = start;
    for (std::uint64_t n = 0; n < kSteps; ++n) {
        if (machine.Check() != korv::Halt::None) break;
        const korv::Registers before = cpu.State();
        const korv::Instruction& in = machine.NextInstruction();
        const std::uint64_t cycles = cpu.Cycles();
        const korv::Halt halt = machine.Step();
        Check(in, before, cpu.State(), cpu.Cycles() - cycles, cpu);
        if (halt != korv::Halt::None) break;
    }

    // The trace over the same image: its last line is the state line.
    korv::MemoryImage traced = image;
    korv::TraceOptions options;
    options.count = 256;
    options.start = origin;
    std::ostringstream out, errors;
    const int code = korv::RunTrace(options, Decoder(), traced, loaded, out, errors);
    Require(code == 0 || code == 255, "the trace ends with 0 or 255");
    const std::string text = out.str();
    Require(!text.empty() && text.back() == '\n', "the trace ends with a line");
    const std::size_t last = text.rfind('\n', text.size() - 2);
    Require(text.compare(last == std::string::npos ? 0 : last + 1, 3, "PC=") == 0, "the state line comes last", text);
    return 0;
}
