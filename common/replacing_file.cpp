// What ReplacingFile and RemovedOnSignal do alike on every host; the
// system's calls are in replacing_file_posix.cpp and replacing_file_windows.cpp.
#include "replacing_file.h"

#include <cerrno>
#include <utility>

#include "replacing_file_host.h"

namespace veltrix {

int detail::LastError() { return errno != 0 ? errno : EIO; }

std::string detail::TemporaryPath(const std::string& path, std::string_view tag, unsigned number) {
    const std::size_t nameStart = NameStart(path);
    const std::string name = path.substr(nameStart, 200);
    return path.substr(0, nameStart) + "." + name + "." + std::string(tag) + "-" + std::to_string(ProcessId()) + "-" +
        std::to_string(number);
}

ReplacingFile::ReplacingFile(std::string path, std::string_view tag, WriteCall write)
    : path_(std::move(path)), write_(write != nullptr ? write : detail::WriteToFile) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = detail::TemporaryPath(path_, tag, counter++);
        // Registered before it exists, so that no signal finds it unlisted.
        pending_ = detail::AddPendingFile(temporary_);
        errno = 0;
        fd_ = detail::CreateNewFile(temporary_);
        if (fd_ >= 0) return;
        error_ = detail::LastError();
        detail::DropPendingFile(std::exchange(pending_, -1));
        if (error_ != EEXIST) break;
    }
    temporary_.clear();
}

ReplacingFile ReplacingFile::OverExisting(std::string path, std::string temporary, int fd, WriteCall write) {
    ReplacingFile file;
    file.path_ = std::move(path);
    file.temporary_ = std::move(temporary);
    file.pending_ = detail::AddPendingFile(file.temporary_);
    file.fd_ = fd;
    file.truncate_ = true;
    file.write_ = write != nullptr ? write : detail::WriteToFile;
    return file;
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      pending_(std::exchange(other.pending_, -1)),
      truncate_(other.truncate_),
      written_(other.written_),
      write_(other.write_) {
    other.temporary_.clear();
}

ReplacingFile::~ReplacingFile() { Abandon(); }

void ReplacingFile::Write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        errno = 0;
        const long done = write_(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            error_ = done < 0 ? detail::LastError() : EIO;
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
    if (error_ == 0 && truncate_) error_ = detail::TruncateFile(fd_, written_);
    // close reports what a file system only finds out at the end (a quota
    // on NFS, say); the file counts as complete only after it.
    const int closed = detail::CloseFile(std::exchange(fd_, -1));
    if (error_ == 0) error_ = closed;
    if (error_ == 0) error_ = detail::RenameFile(temporary_, path_);
    if (error_ == 0) {
        temporary_.clear();
        detail::DropPendingFile(std::exchange(pending_, -1));
        return 0;
    }
    Abandon();
    return error_;
}

void ReplacingFile::Abandon() {
    if (fd_ >= 0) detail::CloseFile(std::exchange(fd_, -1));
    if (!temporary_.empty()) detail::RemoveFile(temporary_);
    temporary_.clear();
    detail::DropPendingFile(std::exchange(pending_, -1));
}

RemovedOnSignal::RemovedOnSignal(const std::string& path) : slot_(detail::AddPendingFile(path)) {}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        detail::DropPendingFile(slot_);
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

RemovedOnSignal::~RemovedOnSignal() { detail::DropPendingFile(slot_); }

}  // namespace veltrix
