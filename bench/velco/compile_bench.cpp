// How fast the compiler turns large generated programs into byte code.
//
//   build/bench/velco/velco_bench
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>

#include "driver/velco.h"

namespace {

// Discards the compiler's report.
class NullBuf : public std::streambuf {
protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string CrLf(const std::string& lines) {
    std::string out;
    for (char ch : lines) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return out;
}

// 5000 lines of declarations, assignments, PRINT, device statements, labels
// and jumps backwards and forwards; the program compiles without a message.
std::string StraightLineProgram() {
    std::ostringstream s;
    s << "DEFINE LED PORT[1]\nDEFINE PB BYTEPORT[2]\n";
    for (int i = 0; i < 100; ++i) s << "DEFINE V" << i << " WORD\n";
    int lines = 102;
    int groups = 0;
    for (; lines + 6 <= 4999; lines += 6, ++groups) {
        const int a = groups % 100, b = (groups * 7) % 100;
        s << "#L" << groups << " V" << a << " = V" << b << " * 3 + " << groups << " AND $FF\n";
        s << "PRINT \"Wert \"; V" << a << ", V" << b << "\n";
        s << "IF V" << a << " > 10 THEN TOG LED : PB = V" << b << "\n";
        s << "GOSUB L" << (groups + 3) << "\n";
        s << "PAUSE MIN(V" << a << ", 100)\n";
        s << "GOTO L" << groups / 2 << "\n";
    }
    for (int i = groups; i < groups + 3; ++i) s << "#L" << i << "\n";
    return CrLf(s.str());
}

// 4000 structures: 300 nested one inside the other, then a long run of
// sequential ones; each leaves one record in the symbol list.
std::string StructuredProgram() {
    std::ostringstream s;
    s << "DEFINE I, J BYTE\nDEFINE W WORD\n";
    const int depth = 300;
    const char* open[] = {"IF W > 5 THEN\n", "WHILE I < 5\n", "REPEAT\n"};
    const char* close[] = {"END IF\n", "WEND\n", "UNTIL W > 9\n"};
    for (int d = 0; d < depth; ++d) s << open[d % 3];
    s << "W = W + 1\n";
    for (int d = depth - 1; d >= 0; --d) s << close[d % 3];
    for (int k = 0; k < 4000 - depth; ++k) {
        switch (k % 4) {
            case 0:
                s << "IF I = " << k % 200 << " THEN\nW = 1\nEND IF\n";
                break;
            case 1:
                s << "FOR I = 1 TO 10\nW = W + I\nNEXT I\n";
                break;
            case 2:
                s << "WHILE W < 100\nADD W, 1\nWEND\n";
                break;
            default:
                s << "REPEAT\nADD W, 2\nUNTIL W > 50\n";
                break;
        }
    }
    return CrLf(s.str());
}

void Compile(benchmark::State& state, const std::string& source) {
    NullBuf sink;
    std::ostream out(&sink);
    {
        // The program must compile: a benchmark of an error path measures nothing useful.
        velco::MemoryFileSystem files;
        files.Add("BENCH.BAS", source);
        std::ostringstream report;
        if (velco::RunCompiler("BENCH.BAS", report, files) != 0) {
            state.SkipWithError(report.str().substr(0, 400).c_str());
            return;
        }
    }
    for (auto _ : state) {
        velco::MemoryFileSystem files;
        files.Add("BENCH.BAS", source);
        benchmark::DoNotOptimize(velco::RunCompiler("BENCH.BAS", out, files));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void BM_FiveThousandLines(benchmark::State& state) { Compile(state, StraightLineProgram()); }
void BM_FourThousandStructures(benchmark::State& state) { Compile(state, StructuredProgram()); }

BENCHMARK(BM_FiveThousandLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourThousandStructures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
