// Times two sides as whole processes, run alternately, for bench/compare.sh.
//
//   pair_timer PAIRS COMMAND [+ COMMAND...] [--vs COMMAND [+ COMMAND...]]
//
// A side is one command or several joined by "+" (run one after the other and
// timed together). Each pair runs side A, then side B; one run of each comes
// first and is not counted, so that both start with warm caches. Standard
// output and standard error go to /dev/null. Prints one line:
//
//   RATIO A_MS B_MS A_PEAK_KB B_PEAK_KB
//
// RATIO is the median over the pairs of A's time divided by B's, A_MS and B_MS
// the medians of the times, the peaks the largest resident size any process of
// the side reached. Without --vs the B fields are "-".
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Command = std::vector<char*>;  // argv, ended by nullptr
using Side = std::vector<Command>;

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
};

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Run RunSide(const Side& side) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    const double start = Now();
    for (const Command& command : side) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, command[0], &actions, nullptr, command.data(), environ) != 0) {
            std::fprintf(stderr, "pair_timer: cannot start %s\n", command[0]);
            std::exit(2);
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) < 0) {
            std::perror("pair_timer: wait4");
            std::exit(2);
        }
        run.peakKilobytes = std::max(run.peakKilobytes, usage.ru_maxrss);
    }
    run.seconds = Now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Splits the words into the commands of one side, up to "--vs" or the end.
Side ReadSide(char** words, int count, int& i) {
    Side side(1);
    for (; i < count && std::strcmp(words[i], "--vs") != 0; ++i) {
        if (std::strcmp(words[i], "+") == 0) {
            side.back().push_back(nullptr);
            side.emplace_back();
        } else {
            side.back().push_back(words[i]);
        }
    }
    side.back().push_back(nullptr);
    for (const Command& command : side)
        if (command.size() < 2) {
            std::fprintf(stderr, "pair_timer: empty command\n");
            std::exit(2);
        }
    return side;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pair_timer PAIRS COMMAND [+ COMMAND...] [--vs COMMAND [+ COMMAND...]]\n");
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    int i = 2;
    const Side a = ReadSide(argv, argc, i);
    const bool paired = i < argc;
    ++i;
    const Side b = paired ? ReadSide(argv, argc, i) : Side{};

    RunSide(a);
    if (paired) RunSide(b);
    std::vector<double> aTimes, bTimes, ratios;
    long aPeak = 0, bPeak = 0;
    for (int p = 0; p < pairs; ++p) {
        const Run ra = RunSide(a);
        aTimes.push_back(ra.seconds);
        aPeak = std::max(aPeak, ra.peakKilobytes);
        if (!paired) continue;
        const Run rb = RunSide(b);
        bTimes.push_back(rb.seconds);
        bPeak = std::max(bPeak, rb.peakKilobytes);
        ratios.push_back(ra.seconds / rb.seconds);
    }
    if (paired)
        std::printf("%.4f %.3f %.3f %ld %ld\n", Median(ratios), Median(aTimes) * 1e3, Median(bTimes) * 1e3, aPeak,
                    bPeak);
    else
        std::printf("- %.3f - %ld -\n", Median(aTimes) * 1e3, aPeak);
    return 0;
}
