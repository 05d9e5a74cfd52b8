// How fast the CPU core runs: a loop of loads, stores, indexed and
// stack-pointer accesses, shifts, a subroutine call and branches, as
// instructions per second (the goal: at least 10 million).
// bench/compare.sh sets korv --trace beside shc08 on the same program.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "machine.h"

namespace {

// At $e000, with the subroutine at $e020; runs forever.
const std::vector<std::uint8_t> kLoop = {
    0x45, 0x01, 0x00,  // ldhx #$0100
    0xA6, 0x10,        // lda #$10
    0xB7, 0x80,        // sta $80
    0xF6,              // lda ,x
    0xAB, 0x03,        // add #3
    0xF7,              // sta ,x
    0xAF, 0x01,        // aix #1
    0xCD, 0xE0, 0x20,  // jsr $e020
    0x3A, 0x80,        // dec $80
    0x26, 0xF3,        // bne $e007
    0x20, 0xEA,        // bra $e000
};
const std::vector<std::uint8_t> kSubroutine = {
    0x87,              // psha
    0x9E, 0xE6, 0x01,  // lda 1,sp
    0x48,              // lsla
    0x49,              // rola
    0x9E, 0xE7, 0x01,  // sta 1,sp
    0x86,              // pula
    0x81,              // rts
};

void RunLoop(benchmark::State& state) {
    korv::MemoryImage memory;
    for (std::size_t i = 0; i < kLoop.size(); ++i) memory.Set(0xE000 + i, kLoop[i]);
    for (std::size_t i = 0; i < kSubroutine.size(); ++i) memory.Set(0xE020 + i, kSubroutine[i]);
    korv::Machine machine(memory, {{0xE000, 0xE02A}});
    machine.Core().State().pc = 0xE000;
    const auto count = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(machine.Run(count));
    state.counters["instructions/s"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RunLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
