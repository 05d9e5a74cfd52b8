// The POSIX side of ReplacingFile: temporary files made with O_EXCL and
// O_NOFOLLOW, rename(2) into place, and the signal handler that removes
// what a caught signal would leave behind.
#include "replacing_file_host.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace veltrix {
namespace {

// The hidden files a signal handler must remove. Paths are copied into
// fixed room, so that the handler reads them without taking memory; a
// slot is marked used only after its path is complete.
constexpr int kSlots = 16;
constexpr std::size_t kPathRoom = 4096;
struct Slot {
    volatile sig_atomic_t used = 0;
    std::array<char, kPathRoom> path{};
};
std::array<Slot, kSlots> slots;
int slotsInUse = 0;

// The signals that end a run from outside and can be caught. SIGXFSZ (a
// file size limit reached) is ignored while files are pending, so that the
// write fails with EFBIG and the run reports it instead of dying silently.
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, kEndingSignals.size()> previousActions{};
std::array<bool, kEndingSignals.size()> installed{};
struct sigaction previousSizeLimitAction {};

extern "C" void RemovePendingFiles(int signal) {
    const int saved = errno;
    for (const Slot& slot : slots)
        if (slot.used) ::unlink(slot.path.data());
    // The signal then does what it did before: usually it ends the process.
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (kEndingSignals[i] != signal) continue;
        ::sigaction(signal, &previousActions[i], nullptr);
        installed[i] = false;
    }
    errno = saved;
    ::raise(signal);  // delivered when this handler returns
}

void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = RemovePendingFiles;
    ::sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals) ::sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(kEndingSignals[i], nullptr, &current);
        // A signal ignored by whoever started us (nohup) stays ignored.
        installed[i] = current.sa_handler != SIG_IGN;
        if (installed[i]) ::sigaction(kEndingSignals[i], &action, &previousActions[i]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previousSizeLimitAction);
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (installed[i]) ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    installed = {};
    ::sigaction(SIGXFSZ, &previousSizeLimitAction, nullptr);
}

}  // namespace

namespace detail {

// Gives a slot for the path, or -1 when none is free or the path is too
// long to keep (the file is then only removed by its owner's own paths).
int AddPendingFile(const std::string& path) {
    if (path.size() >= kPathRoom) return -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        if (slot.used) continue;
        if (slotsInUse++ == 0) InstallHandlers();
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.used = 1;
        return i;
    }
    return -1;
}

void DropPendingFile(int slot) {
    if (slot < 0) return;
    slots[static_cast<std::size_t>(slot)].used = 0;
    if (--slotsInUse == 0) RestoreHandlers();
}

long WriteToFile(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

int CreateNewFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int TruncateFile(int fd, std::size_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : LastError(); }

int CloseFile(int fd) { return ::close(fd) == 0 ? 0 : LastError(); }

int RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

long ProcessId() { return static_cast<long>(::getpid()); }

}  // namespace detail

}  // namespace veltrix
