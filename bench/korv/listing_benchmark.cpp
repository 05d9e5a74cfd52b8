// How long korv takes to write the listing of all 64 KB of memory, next to
// Capstone's 68HC08 decoder turning the same bytes into text in-process.
// compare_with_cstool.sh sets these figures beside the cstool program.
#include <benchmark/benchmark.h>
#include <capstone/capstone.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "instruction_decoder.h"
#include "listing_writer.h"
#include "mnemonic_file.h"

namespace {

// The same 64 KB every run: random bytes, so every opcode occurs.
std::vector<std::uint8_t> SampleBytes() {
    std::mt19937 random(6808);
    std::vector<std::uint8_t> bytes(0x10000);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

korv::Mnemonics ShippedMnemonics() {
    std::ifstream in(KORV_MNE_PATH, std::ios::binary);
    return *korv::ReadMnemonicTable(in);
}

void WriteWholeListing(benchmark::State& state) {
    const korv::InstructionDecoder decoder(ShippedMnemonics());
    korv::MemoryImage memory;
    const std::vector<std::uint8_t> bytes = SampleBytes();
    for (std::uint32_t a = 0; a < bytes.size(); ++a) memory.Set(a, bytes[a]);
    std::uint32_t lines = 0;
    for (auto _ : state) {
        std::ostringstream out;
        lines = korv::WriteListing(out, decoder, memory, {"sample.bin", 0, 0x0000, 0xFFFF, {}});
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["lines"] = lines;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}
BENCHMARK(WriteWholeListing)->Unit(benchmark::kMillisecond);

void WriteWholeListingToFile(benchmark::State& state) {
    const korv::InstructionDecoder decoder(ShippedMnemonics());
    korv::MemoryImage memory;
    const std::vector<std::uint8_t> bytes = SampleBytes();
    for (std::uint32_t a = 0; a < bytes.size(); ++a) memory.Set(a, bytes[a]);
    const std::string path = "/tmp/korv-benchmark-KORV.OUT";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        benchmark::DoNotOptimize(korv::WriteListing(out, decoder, memory, {"sample.bin", 0, 0x0000, 0xFFFF, {}}));
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}
BENCHMARK(WriteWholeListingToFile)->Unit(benchmark::kMillisecond);

// Capstone's library over the same bytes, one text line per instruction as
// its command line tool prints them.
void CapstoneWholeListing(benchmark::State& state) {
    csh handle = 0;
    if (cs_open(CS_ARCH_M680X, CS_MODE_M680X_6808, &handle) != CS_ERR_OK) {
        state.SkipWithError("Capstone has no 68HC08 mode");
        return;
    }
    cs_option(handle, CS_OPT_SKIPDATA, CS_OPT_ON);
    const std::vector<std::uint8_t> bytes = SampleBytes();
    for (auto _ : state) {
        std::string out;
        cs_insn* insn = cs_malloc(handle);
        const std::uint8_t* code = bytes.data();
        std::size_t size = bytes.size();
        std::uint64_t address = 0;
        char line[256];
        while (cs_disasm_iter(handle, &code, &size, &address, insn)) {
            std::snprintf(line, sizeof line, "%04x : %s\t%s\n", static_cast<unsigned>(insn->address), insn->mnemonic,
                          insn->op_str);
            out += line;
        }
        cs_free(insn, 1);
        benchmark::DoNotOptimize(out.size());
    }
    cs_close(&handle);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}
BENCHMARK(CapstoneWholeListing)->Unit(benchmark::kMillisecond);

}  // namespace

// --sample=FILE writes the 64 KB the benchmarks use, for cstool.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sample=", 9) == 0) {
            const std::vector<std::uint8_t> bytes = SampleBytes();
            std::ofstream(argv[i] + 9, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
