// A disk that takes only so many bytes, for the tests of what a program
// does when its output file cannot be written to the end. FullDisk::Write
// goes in the seam where every byte of an output file is written (a
// ReplacingFile's write call): it writes what room is left and then fails
// with ENOSPC, as write() does on a full disk.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace veltrix::testing {

struct FullDisk {
    // The bytes the disk still takes; set before each run.
    static inline long room = 0;

    static long Write(int fd, const char* data, std::size_t size) {
        const long taken = std::min<long>(room, static_cast<long>(size));
        if (taken <= 0) {
            errno = ENOSPC;
            return -1;
        }
        room -= taken;
        return static_cast<long>(::write(fd, data, static_cast<std::size_t>(taken)));
    }
};

}  // namespace veltrix::testing
