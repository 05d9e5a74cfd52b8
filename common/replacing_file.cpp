// What ReplacingFile and RemovedOnSignal do alike on every host; the
// system's calls are in replacing_file_posix.cpp and replacing_file_windows.cpp.
#include "replacing_file.h"

#include <utility>

#include "replacing_file_host.h"

namespace veltrix {

std::string detail::TemporaryPath(const std::string& path, std::string_view tag, unsigned number) {
    const std::size_t nameStart = NameStart(path);
    const std::string name = path.substr(nameStart, 200);
    return path.substr(0, nameStart) + "." + name + "." + std::string(tag) + "-" + std::to_string(ProcessId()) + "-" +
        std::to_string(number);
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
