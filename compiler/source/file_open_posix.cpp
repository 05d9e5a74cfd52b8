// Opening a file to read on POSIX systems: never waiting, and checked
// through the descriptor it is then read with.
#if !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <memory>

#include "source/file_open.h"

namespace velco {
namespace {

// A file read through the descriptor it was opened and checked with, so
// that what was checked is what is read.
class DescriptorStream : public std::istream {
public:
    explicit DescriptorStream(int fd) : std::istream(nullptr), buffer_(fd, std::ios::in | std::ios::binary) {
        rdbuf(&buffer_);
    }

private:
    __gnu_cxx::stdio_filebuf<char> buffer_;  // closes the descriptor
};

}  // namespace

OpenResult OpenWithoutWaiting(const std::string& path) {
    OpenResult result;
    // Opened without waiting: a named pipe would keep a plain open waiting
    // for a writer. The checks then look at what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG)
            result.notFound = true;
        else
            result.errorNumber = errno != 0 ? errno : EIO;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.errorNumber = errno != 0 ? errno : EIO;
    } else if (S_ISDIR(st.st_mode)) {
        result.errorNumber = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        // A device or a named pipe is no file of a program: /dev/zero never
        // ends, and a pipe without a writer would keep the reading waiting.
        result.errorNumber = ENODEV;
    } else {
        // Some files of the kernel's pseudo file systems pass for regular
        // ones and yet wait on a read until the kernel has something to say
        // (/proc/kmsg). A file whose first byte cannot be read at once is
        // refused; the descriptor stays non-blocking, so that such a file
        // ends where it would wait.
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) != 1 || (ready.revents & (POLLIN | POLLHUP)) == 0) result.errorNumber = EAGAIN;
    }
    if (result.errorNumber != 0) {
        ::close(fd);
        return result;
    }
    result.stream = std::make_unique<DescriptorStream>(fd);
    return result;
}

}  // namespace velco

#endif
