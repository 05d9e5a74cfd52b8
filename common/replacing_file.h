// Output files that appear whole or not at all.
//
// A file is written under a hidden temporary name in the directory of its
// final name and renamed into place only when every byte has been written
// and the file is closed. A run that is killed, cut short by a file size
// limit or a full disk, or fails in any other way never leaves a part of a
// file under the real name; the temporary file is removed on every failure
// path, and by an interrupting SIGINT, SIGTERM, SIGHUP or SIGQUIT before the
// signal ends the process. (SIGKILL cannot be caught: it may leave the
// hidden temporary file, never a partial file under the real name.)
//
// The final name is replaced by the rename, so nothing is ever written
// through a symbolic link or into a device that stands under that name.
//
// This is the host's file layer for POSIX systems; replacing_file_posix.cpp
// holds all of its system calls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrix {

// The system's write(2), or a stand-in that tests give to play a full disk.
// Returns the bytes taken, or -1 with errno set.
using WriteCall = long (*)(int fd, const char* data, std::size_t size);

class ReplacingFile {
public:
    // Creates the temporary file beside `path`; `tag` goes into its name
    // (".NAME.tag-PID-N"). error() tells whether that worked.
    ReplacingFile(std::string path, std::string_view tag, WriteCall write = nullptr);
    // Opens an existing hidden file of ours to be written over instead of a
    // new one (its room is reused); it is truncated to what was written
    // and renamed into place like a new one.
    static ReplacingFile OverExisting(std::string path, std::string temporary, int fd, WriteCall write = nullptr);
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ~ReplacingFile();  // removes the temporary file unless committed

    // The first error (an errno value), 0 while all went well. After an
    // error further writes are dropped.
    int error() const { return error_; }
    void Write(std::string_view bytes);
    std::size_t written() const { return written_; }
    // Closes the file and renames it into place; gives error(). On any
    // failure the temporary file is removed and the final name untouched.
    int Commit();
    // Removes the temporary file; the final name stays untouched.
    void Abandon();

    const std::string& temporaryPath() const { return temporary_; }

private:
    ReplacingFile() = default;
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    int pending_ = -1;  // slot in the list the signal handler cleans up
    bool truncate_ = false;
    std::size_t written_ = 0;
    WriteCall write_ = nullptr;
};

// A file that must go when a signal ends the process (a hidden file kept for
// later use). Registers the path for the lifetime of the object.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const std::string& path);
    RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    ~RemovedOnSignal();

private:
    int slot_ = -1;
};

}  // namespace veltrix
