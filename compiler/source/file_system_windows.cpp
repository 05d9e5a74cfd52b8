// Writing output files on Windows: a new file under the name, written as the
// pieces come; a write that fails removes it again. Old files are simply
// removed before a run (FileSystem::SetAside's default).
#if defined(_WIN32)

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "host_path.h"
#include "source/file_system.h"

namespace velco {
namespace {

int LastError() { return errno != 0 ? errno : EIO; }

class FileSink : public TextSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    void Write(std::string_view piece) override {
        while (error == 0 && !piece.empty()) {
            const unsigned chunk = piece.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(piece.size());
            const int done = ::_write(fd_, piece.data(), chunk);
            if (done <= 0) {
                error = done < 0 ? LastError() : EIO;
                break;
            }
            piece.remove_prefix(static_cast<std::size_t>(done));
        }
    }
    int error = 0;

private:
    int fd_;
};

}  // namespace

bool HostFileSystem::SetAside(const std::string& name) { return Remove(name); }

void HostFileSystem::DiscardSetAside() { setAside_.clear(); }

int HostFileSystem::WriteFile(const std::string& name, std::string_view content) {
    return WriteFileInPieces(name, [content](TextSink& sink) { sink.Write(content); });
}

int HostFileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    const std::wstring path = host::PathFromText(HostPath(name)).wstring();
    errno = 0;
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) return LastError();
    FileSink sink(fd);
    try {
        produce(sink);
    } catch (...) {
        ::_close(fd);
        ::_wremove(path.c_str());
        throw;
    }
    int error = sink.error;
    if (::_close(fd) != 0 && error == 0) error = LastError();
    if (error != 0) ::_wremove(path.c_str());
    return error;
}

}  // namespace velco

#endif  // defined(_WIN32)
