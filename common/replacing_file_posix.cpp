// The POSIX side of ReplacingFile: temporary files made with O_EXCL and
// O_NOFOLLOW, rename(2) into place, and the signal handler that removes
// what a caught signal would leave behind.
#include "replacing_file.h"
#include "replacing_file_host.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace veltrix {
namespace {

int LastError() { return errno != 0 ? errno : EIO; }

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

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

long ProcessId() { return static_cast<long>(::getpid()); }

}  // namespace detail

ReplacingFile::ReplacingFile(std::string path, std::string_view tag, WriteCall write)
    : path_(std::move(path)), write_(write != nullptr ? write : detail::WriteToFile) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = detail::TemporaryPath(path_, tag, counter++);
        // Registered before it exists, so that no signal finds it unlisted.
        pending_ = detail::AddPendingFile(temporary_);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) return;
        error_ = LastError();
        detail::DropPendingFile(std::exchange(pending_, -1));
        if (error_ != EEXIST) break;
    }
    temporary_.clear();
}

void ReplacingFile::Write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        const long done = write_(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            error_ = done < 0 ? LastError() : EIO;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
        written_ += static_cast<std::size_t>(done);
    }
}

int ReplacingFile::Commit() {
    if (fd_ < 0) {
        Abandon();
        return error_ != 0 ? error_ : EBADF;
    }
    if (error_ == 0 && truncate_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) error_ = LastError();
    // close reports what a file system only finds out at the end (a quota
    // on NFS, say); the file counts as complete only after it.
    if (::close(std::exchange(fd_, -1)) != 0 && error_ == 0) error_ = LastError();
    if (error_ == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) error_ = LastError();
    if (error_ == 0) {
        temporary_.clear();
        detail::DropPendingFile(std::exchange(pending_, -1));
        return 0;
    }
    Abandon();
    return error_;
}

void ReplacingFile::Abandon() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    detail::DropPendingFile(std::exchange(pending_, -1));
}

}  // namespace veltrix
