// What the fuzz targets use to state what must hold for every input.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

// A broken promise is a finding like a crash: libFuzzer keeps the input.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "broken: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The path of a file in memory (memfd) that holds the input, for readers
// that take a path: fuzzing writes nothing to the disk. One file per
// target, written over the last input and then cut to size, so that its
// pages are kept from input to input.
inline std::string InputFile(std::string_view input) {
    static const int fd = ::memfd_create("fuzz-input", 0);
    Require(fd >= 0, "a file in memory can be made");
    Require(::pwrite(fd, input.data(), input.size(), 0) == static_cast<ssize_t>(input.size()) &&
                ::ftruncate(fd, static_cast<off_t>(input.size())) == 0,
            "the input goes into the file in memory");
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace fuzzing
