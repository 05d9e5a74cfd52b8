// How long velco-lsp takes from a change of a 5 000-line program to the
// published diagnostics (the goal: within 20 ms), in-process: each
// iteration hands the server one didChange and returns when the server has
// compiled the program and written its diagnostics.
//
//   build/bench/lsp/velco_lsp_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "server.h"
#include "text_positions.h"

namespace {

using Json = nlohmann::json;

constexpr int kLines = 5000;

// Declarations, procedures called with arguments, loops, IFs, PRINTs with
// umlauts and jumps; `faulty` puts one undefined jump target in the middle.
std::string Program(bool faulty) {
    std::ostringstream s;
    s << "DEFINE URAMBASE $0080\n";
    for (int i = 0; i < 60; ++i) s << "DEFINE W" << i << " WORD\n";
    s << "DEFINE I BYTE\nGOTO START\n";
    int lines = 63;
    int procedures = 0;
    for (; procedures < 200; ++procedures, lines += 4)
        s << "PROCEDURE P" << procedures << "(W" << procedures % 60 << ")\n"
          << "  W" << (procedures + 1) % 60 << " = W" << procedures % 60 << " * 2 + " << procedures << "\n"
          << "  PRINT \"Größe \"; W" << (procedures + 1) % 60 << "\n"
          << "RETURN\n";
    s << "#START\n";
    ++lines;
    for (int k = 0; lines + 5 <= kLines - 1; ++k, lines += 5) {
        s << "#M" << k << " FOR I = 1 TO 10\n"
          << "  P" << k % procedures << " W" << k % 60 << " + I\n"
          << "NEXT I\n"
          << "IF W" << k % 60 << " > 100 THEN GOTO M" << k / 2 << "\n"
          << (faulty && k == 500 ? "GOSUB NIRGENDS\n" : "PRINT W0; \" Ende\"\n");
    }
    while (lines < kLines - 1) {
        s << "' Rest\n";
        ++lines;
    }
    s << "END\n";
    return s.str();
}

Json Message(const char* method, Json params, int id = -1) {
    Json m{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    if (id >= 0) m["id"] = id;
    return m;
}

void DiagnosticsAfterChange(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "VELCO_LSP_BENCH.BAS").string();
    const std::string uri = velco::lsp::UriFromPath(path);
    std::ostringstream out;
    velco::lsp::Server server(out);
    server.Handle(Message("initialize", {{"capabilities", Json::object()}}, 1).dump());
    const std::string texts[2] = {Program(false), Program(true)};
    server.Handle(
        Message("textDocument/didOpen",
                {{"textDocument", {{"uri", uri}, {"languageId", "velco"}, {"version", 1}, {"text", texts[0]}}}})
            .dump());
    // Whole texts alternately with and without the fault, prepared beforehand.
    std::string changes[2];
    for (int k = 0; k < 2; ++k)
        changes[k] = Message("textDocument/didChange",
                             {{"textDocument", {{"uri", uri}, {"version", 2 + k}}},
                              {"contentChanges", Json::array({{{"text", texts[1 - k]}}})}})
                         .dump();
    int round = 0;
    for (auto _ : state) {
        out.str("");
        server.Handle(changes[round++ % 2]);
        benchmark::DoNotOptimize(out.str().size());
    }
    // The publication must name the fault when there is one: a benchmark of a
    // server that published nothing would measure nothing.
    out.str("");
    server.Handle(changes[0]);
    if (out.str().find("Sprungziel 'NIRGENDS' nicht gefunden") == std::string::npos)
        state.SkipWithError("the fault was not published");
    state.counters["lines"] = kLines;
}
BENCHMARK(DiagnosticsAfterChange)->Unit(benchmark::kMillisecond);

// The same edit with other programs open beside it (Arg: how many programs
// are open in all, each in a file of its own, of some 64 KB each): an edit
// compiles only the programs that read the edited file, so ten open
// programs should cost at most half as much again as one.
void EditWithProgramsOpen(benchmark::State& state) {
    const auto open = static_cast<int>(state.range(0));
    std::ostringstream out;
    velco::lsp::Server server(out);
    server.Handle(Message("initialize", {{"capabilities", Json::object()}}, 1).dump());
    std::string program = Program(false);
    program.resize(std::min<std::size_t>(program.size(), 64 * 1024));
    program.erase(program.rfind('\n') + 1);
    program += "END\n";
    std::string uri;
    for (int i = 0; i < open; ++i) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("VELCO_LSP_BENCH_" + std::to_string(i) + ".BAS")).string();
        uri = velco::lsp::UriFromPath(path);
        server.Handle(
            Message("textDocument/didOpen",
                    {{"textDocument", {{"uri", uri}, {"languageId", "velco"}, {"version", 1}, {"text", program}}}})
                .dump());
    }
    // One character typed and taken back at the end of the last program's first line.
    const Json at{{"line", 0}, {"character", 21}};
    const std::string edits[2] = {
        Message("textDocument/didChange",
                {{"textDocument", {{"uri", uri}}},
                 {"contentChanges", Json::array({{{"range", {{"start", at}, {"end", at}}}, {"text", " "}}})}})
            .dump(),
        Message(
            "textDocument/didChange",
            {{"textDocument", {{"uri", uri}}},
             {"contentChanges",
              Json::array({{{"range", {{"start", at}, {"end", {{"line", 0}, {"character", 22}}}}}, {"text", ""}}})}})
            .dump()};
    int round = 0;
    std::size_t published = 0;
    for (auto _ : state) {
        out.str("");
        server.Handle(edits[round++ % 2]);
        published += out.str().size();
    }
    if (published == 0) state.SkipWithError("nothing was published");
    state.counters["bytes"] = static_cast<double>(program.size());
}
BENCHMARK(EditWithProgramsOpen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
