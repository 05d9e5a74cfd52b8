// A run of velco ended by a signal at any moment: each output file is then
// either absent or complete, never cut short under its real name. SIGINT and
// SIGTERM leave nothing else behind; SIGKILL, which no program can catch,
// may leave a hidden temporary file, never a part of a file under its name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "shell_command.h"

extern char** environ;

namespace velco::testing {
namespace {

namespace fs = std::filesystem;

struct Ending {
    int signal = 0;  // 0: the run ended by itself
    bool exited = false;
    int status = -1;
};

// True when a hidden file of the run (a temporary or a set-aside output)
// stands in the directory: the run is writing its files.
bool Writing(const fs::path& dir) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error))
        if (entry.path().filename().string().starts_with(".PROG.")) return true;
    return false;
}

// Starts velco -l on the source and sends the signal after the delay
// (unless the run is over by then), counted from the start or, with
// whenWriting, from the moment the run begins to write its files; then
// waits for its end.
Ending RunAndSignal(const fs::path& source, int signal, std::chrono::microseconds delay, bool whenWriting = false) {
    const std::string program = VELCO_EXECUTABLE;
    std::vector<std::string> words = {program, "-l", source.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A test started in the background has SIGINT ignored; the program
    // must meet the signals as a user's shell hands them on.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, s);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    Ending ending;
    if (spawned != 0) return ending;

    int raw = 0;
    bool over = false;
    if (whenWriting) {
        const fs::path dir = source.parent_path();
        const timespec glance{0, 20000};
        while (!(over = ::waitpid(pid, &raw, WNOHANG) == pid) && !Writing(dir)) ::nanosleep(&glance, nullptr);
    }
    if (!over) {
        const timespec pause{0, static_cast<long>(delay.count()) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, signal);  // a run already over is a zombie: the signal goes nowhere
        ::waitpid(pid, &raw, 0);
    }
    if (WIFSIGNALED(raw)) ending.signal = WTERMSIG(raw);
    ending.exited = WIFEXITED(raw);
    if (ending.exited) ending.status = WEXITSTATUS(raw);
    return ending;
}

std::map<std::string, std::string> FilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = FileText(entry.path());
    return files;
}

TEST(InterruptedRuns, EveryOutputIsWholeOrAbsent) {
    std::string pattern = ::testing::TempDir() + "velco_kill_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path source = dir / "PROG.BAS";
    {
        // Some 30 KB of byte code, its listing some 500 KB: a run takes a few
        // milliseconds, much of it spent writing.
        std::ofstream out(source, std::ios::binary);
        out << "DEFINE X WORD\r\nTABLE T BYTE\r\n";
        for (int i = 0; i < 6000; ++i) out << i % 256 << ' ' << (i * 7) % 256 << " 9 200\r\n";
        out << "TABEND\r\n";
        for (int i = 0; i < 800; ++i) out << "#L" << i << " X = X + " << i << " : GOTO L" << (i * 13) % 800 << "\r\n";
    }

    // The complete files, from a run that nothing stops.
    const auto started = std::chrono::steady_clock::now();
    const Ending whole = RunAndSignal(source, 0, std::chrono::microseconds(0));
    const auto runTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(whole.exited && whole.status == 0);
    const std::map<std::string, std::string> complete = FilesIn(dir);
    ASSERT_EQ(complete.size(), 4u);  // the source, the .dat, the listing and the symbol file

    // Every other run is stopped at a moment of the whole run, the others at
    // a moment after they began to write, which a loaded machine would
    // otherwise rarely hit.
    std::mt19937 random(20270102);  // the same moments on every run of the test
    std::uniform_int_distribution<long> moment(0, runTime.count() * 11 / 10);
    std::uniform_int_distribution<long> momentOfWriting(0, runTime.count() / 4);
    const int signals[] = {SIGKILL, SIGINT, SIGTERM};
    int stopped = 0;              // runs the signal ended
    int stoppedWhileWriting = 0;  // of them: after the run began to write
    for (int run = 0; run < 300; ++run) {
        const int signal = signals[run % 3];
        const bool whenWriting = run % 2 == 1;
        const long delay = whenWriting ? momentOfWriting(random) : moment(random);
        const Ending ending = RunAndSignal(source, signal, std::chrono::microseconds(delay), whenWriting);
        ASSERT_TRUE(ending.exited || ending.signal == signal) << "run " << run;
        if (ending.signal != 0) ++stopped;
        std::size_t outputs = 0;
        for (const auto& [name, text] : FilesIn(dir)) {
            const auto expected = complete.find(name);
            if (expected != complete.end()) {
                EXPECT_EQ(text.size(), expected->second.size()) << "run " << run << ": " << name << " cut short";
                EXPECT_TRUE(text == expected->second) << "run " << run << ": " << name << " differs";
                outputs += name != "PROG.BAS";
                continue;
            }
            // What SIGKILL may leave: a hidden temporary file of one of the outputs.
            EXPECT_EQ(signal, SIGKILL) << "run " << run << ": " << name << " left behind";
            EXPECT_TRUE(name.starts_with(".PROG.")) << "run " << run << ": " << name << " left behind";
            fs::remove(dir / name);
        }
        if (ending.signal != 0 && (whenWriting || (outputs > 0 && outputs < 3))) ++stoppedWhileWriting;
    }
    // Otherwise the loop would prove nothing.
    EXPECT_GE(stopped, 50) << "the signals came too late to stop runs";
    EXPECT_GE(stoppedWhileWriting, 50) << "too few signals came while the files were written";
    std::cout << stopped << " of 300 runs stopped, " << stoppedWhileWriting << " of them while writing\n";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velco::testing
