// What the code analysis costs beside korv's plain listing: the same 64 KB
// of random bytes (every opcode, flow everywhere from the vectors and the
// start) listed by korv --list, by korv --list --analyse (the analysis and
// its listing) and written as source by korv --list --asm. The analysed
// listing is to take at most twice as long as the plain one.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

#include "analysed_listing.h"
#include "assembler_source.h"
#include "code_analysis.h"
#include "instruction_decoder.h"
#include "listing_writer.h"
#include "mnemonic_file.h"

namespace {

struct Sample {
    korv::MemoryImage memory;
    korv::LoadedFile file;
    korv::AnalysisInput input;
    korv::InstructionDecoder decoder;

    Sample() : decoder(Mnemonics()) {
        std::mt19937 random(6808);
        for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; ++a) memory.Set(a, static_cast<std::uint8_t>(random()));
        file.origin = 0;
        file.span = korv::MemoryImage::kSize;
        file.regions.push_back({0x0000, 0xFFFF});
        input.memory = &memory;
        input.regions = file.regions;
        input.entries.push_back(0x0000);
    }
    static korv::Mnemonics Mnemonics() {
        std::ifstream in(KORV_MNE_PATH, std::ios::binary);
        return *korv::ReadMnemonicTable(in);
    }
};

const Sample& TheSample() {
    static const Sample sample;
    return sample;
}

void PlainListing(benchmark::State& state) {
    const Sample& s = TheSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(korv::ProgramListing(s.decoder, s.memory, s.file, std::nullopt, std::nullopt).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}
BENCHMARK(PlainListing)->Unit(benchmark::kMillisecond);

void Analysis(benchmark::State& state) {
    const Sample& s = TheSample();
    std::size_t references = 0;
    for (auto _ : state) {
        const korv::CodeAnalysis analysis(s.input);
        references = analysis.References().size();
        benchmark::DoNotOptimize(references);
    }
    state.counters["references"] = static_cast<double>(references);
}
BENCHMARK(Analysis)->Unit(benchmark::kMillisecond);

void AnalysedListing(benchmark::State& state) {
    const Sample& s = TheSample();
    for (auto _ : state) {
        const korv::CodeAnalysis analysis(s.input);
        const korv::AnalysedListing listing(analysis, s.decoder, s.memory);
        benchmark::DoNotOptimize(korv::AnalysedProgramListing(listing, s.file, std::nullopt, std::nullopt).size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}
BENCHMARK(AnalysedListing)->Unit(benchmark::kMillisecond);

void AssemblerSource(benchmark::State& state) {
    const Sample& s = TheSample();
    for (auto _ : state) {
        const korv::CodeAnalysis analysis(s.input);
        benchmark::DoNotOptimize(korv::AssemblerSource(analysis, s.memory, s.file, "sample.bin").size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 0x10000);
}
BENCHMARK(AssemblerSource)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
