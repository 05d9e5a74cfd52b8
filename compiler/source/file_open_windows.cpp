// Opening a file to read on Windows. Named pipes and devices are no regular
// files there either and are refused before they are opened, so that no
// open waits; the file system has no files that pass for regular ones and
// wait on a read.
#if defined(_WIN32)

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "host_path.h"
#include "source/file_open.h"

namespace velco {

OpenResult OpenWithoutWaiting(const std::string& hostPath) {
    namespace fs = std::filesystem;
    OpenResult result;
    const fs::path path = host::PathFromText(hostPath);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        result.notFound = true;
        return result;
    }
    if (fs::is_directory(status)) {
        result.errorNumber = EISDIR;
        return result;
    }
    // A device or a named pipe is no file of a program.
    if (!fs::is_regular_file(status)) {
        result.errorNumber = ENODEV;
        return result;
    }
    errno = 0;
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!stream->is_open()) {
        if (errno == EACCES || errno == ENOENT || errno == ENOTDIR)
            result.notFound = true;
        else
            result.errorNumber = errno != 0 ? errno : EIO;
        return result;
    }
    result.stream = std::move(stream);
    return result;
}

}  // namespace velco

#endif
