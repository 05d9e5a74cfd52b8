#include "source/file_system.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/text_rules.h"
#include "cp437.h"

namespace velco {
namespace {

// "\" and ":" as written in sources become "/", doubled separators collapse.
std::string WithHostSeparators(const std::string& name) {
    std::string out;
    for (char ch : name) {
        const char mapped = (ch == '\\' || ch == ':') ? '/' : ch;
        if (mapped == '/' && !out.empty() && out.back() == '/') continue;
        out += mapped;
    }
    return out;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string FileSystem::DisplayName(const std::string& name) { return WithHostSeparators(name); }

HostFileSystem::HostFileSystem(cp437::Utf8Choice utf8Names) : utf8Names_(utf8Names) {}

std::string HostFileSystem::HostPath(const std::string& name) const {
    const std::string slashed = WithHostSeparators(name);
    const std::string host = ConvertsName(slashed) ? cp437::ToUtf8(slashed, false) : slashed;

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t slash = host.find('/', start);
        const std::size_t end = slash == std::string::npos ? host.size() : slash;
        parts.push_back(host.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }

    const bool absolute = !host.empty() && host[0] == '/';
    std::string path = absolute ? "/" : "";
    if (!absolute && !baseFolder_.empty()) path = baseFolder_.ends_with('/') ? baseFolder_ : baseFolder_ + "/";
    bool matching = true;  // once a component is missing, the rest is kept as written
    for (std::size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string chosen = part;
        if (matching && !part.empty() && part != "." && part != "..") {
            const std::string candidate = path + part;
            if (!PathExists(candidate)) {
                chosen.clear();
                const std::string wanted = UpperCased(ConvertsName(part) ? cp437::FromUtf8(part) : part);
                if (DIR* dir = ::opendir(path.empty() ? "." : path.c_str())) {
                    while (const dirent* entry = ::readdir(dir)) {
                        const std::string entryName = entry->d_name;
                        const std::string asCodePage = ConvertsName(entryName) ? cp437::FromUtf8(entryName) : entryName;
                        if (UpperCased(asCodePage) == wanted && (chosen.empty() || entryName < chosen))
                            chosen = entryName;
                    }
                    ::closedir(dir);
                }
                if (chosen.empty()) {
                    chosen = part;
                    matching = false;
                }
            }
        }
        path += chosen;
        if (i + 1 < parts.size()) path += '/';
    }
    return path;
}

bool HostFileSystem::Exists(const std::string& name) { return !name.empty() && IsRegularFile(HostPath(name)); }

OpenResult HostFileSystem::OpenForReading(const std::string& name) {
    OpenResult result;
    const std::string path = HostPath(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        result.notFound = true;
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.errorNumber = EISDIR;
        return result;
    }
    // A device or a named pipe is no file of a program: /dev/zero never
    // ends, and a pipe without a writer would keep the open waiting.
    if (!S_ISREG(st.st_mode)) {
        result.errorNumber = ENODEV;
        return result;
    }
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

std::string HostFileSystem::DisplayName(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) return FileSystem::DisplayName(name);
    const fs::path found = fs::absolute(HostPath(name), error).lexically_normal();
    if (error) return FileSystem::DisplayName(name);
    const fs::path relative = found.lexically_relative(current);
    const bool below = !relative.empty() && *relative.begin() != "..";
    const std::string shown = (below ? relative : found).generic_string();
    return ConvertsName(shown) ? cp437::FromUtf8(shown) : shown;
}

int FileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    StringSink whole;
    produce(whole);
    return WriteFile(name, whole.text);
}

bool HostFileSystem::Remove(const std::string& name) {
    const std::string path = HostPath(name);
    return IsRegularFile(path) && std::remove(path.c_str()) == 0;
}

namespace {

int LastError() { return errno != 0 ? errno : EIO; }

// Where the last component of a host path begins.
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where an old file waits to be written over: hidden, beside it.
std::string SetAsidePath(const std::string& path) {
    const std::size_t name = NameStart(path);
    return path.substr(0, name) + "." + path.substr(name) + ".velco-old";
}

// True when writing over the file gives what a new file of that path would
// be: a regular file under this one name, with the owner, the group and the
// permissions that creating it would give. Another link's file or another
// user's stays untouched, and no rights change.
bool IsLikeANewFile(const struct stat& file, const std::string& path) {
    if (!S_ISREG(file.st_mode) || file.st_nlink != 1 || file.st_uid != ::geteuid()) return false;
    const std::size_t name = NameStart(path);
    const std::string directory = name == 0 ? "." : name == 1 ? "/" : path.substr(0, name - 1);
    struct stat dir {};
    if (::stat(directory.c_str(), &dir) != 0) return false;
    const gid_t group = (dir.st_mode & S_ISGID) != 0 ? dir.st_gid : ::getegid();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return file.st_gid == group && (file.st_mode & 07777) == (0666 & ~mask);
}

// Opens a file set aside to be written over, or gives -1; the checks are
// made again on what was opened, since the file lay open to others meanwhile.
int OpenToWriteOver(const std::string& aside, const std::string& path) {
    const int fd = ::open(aside.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && IsLikeANewFile(st, path)) return fd;
    ::close(fd);
    return -1;
}

// Passes each piece on to the open file. The first failure is kept and
// what comes after it is dropped.
class FileSink : public TextSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    void Write(std::string_view piece) override {
        while (error == 0 && !piece.empty()) {
            const ssize_t done = ::write(fd_, piece.data(), piece.size());
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) {
                error = done < 0 ? LastError() : EIO;
                break;
            }
            piece.remove_prefix(static_cast<std::size_t>(done));
            size += static_cast<std::size_t>(done);
        }
    }
    int error = 0;
    std::size_t size = 0;

private:
    int fd_;
};

}  // namespace

bool HostFileSystem::SetAside(const std::string& name) {
    const std::string path = HostPath(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && IsLikeANewFile(st, path)) {
        std::string aside = SetAsidePath(path);
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            setAside_[name] = std::move(aside);
            return true;
        }
    }
    return Remove(name);
}

void HostFileSystem::DiscardSetAside() {
    for (const auto& [name, aside] : setAside_) ::unlink(aside.c_str());
    setAside_.clear();
}

int HostFileSystem::WriteFile(const std::string& name, std::string_view content) {
    return WriteFileInPieces(name, [content](TextSink& sink) { sink.Write(content); });
}

int HostFileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    const std::string path = HostPath(name);
    // The pieces go to the old file set aside when it may be written over,
    // else to a new file under the name.
    std::string target = path;
    bool over = false;  // writing over an old file
    int fd = -1;
    if (const auto old = setAside_.find(name); old != setAside_.end()) {
        std::string aside = std::move(old->second);
        setAside_.erase(old);
        fd = OpenToWriteOver(aside, path);
        over = fd >= 0;
        if (over)
            target = std::move(aside);
        else
            ::unlink(aside.c_str());
    }
    if (!over) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return LastError();
    FileSink sink(fd);
    try {
        produce(sink);
    } catch (...) {
        ::close(fd);
        std::remove(target.c_str());
        throw;
    }
    int error = sink.error;
    if (error == 0 && over && ::ftruncate(fd, static_cast<off_t>(sink.size)) != 0) error = LastError();
    if (::close(fd) != 0 && error == 0) error = LastError();
    if (error == 0 && over && ::rename(target.c_str(), path.c_str()) != 0) error = LastError();
    if (error != 0) std::remove(target.c_str());
    return error;
}

std::string MemoryFileSystem::Key(const std::string& name) {
    std::string key = UpperCased(WithHostSeparators(name));
    if (key.starts_with("./")) key.erase(0, 2);
    return key;
}

void MemoryFileSystem::Add(const std::string& name, std::string content) { files_[Key(name)] = std::move(content); }

const std::string* MemoryFileSystem::Find(const std::string& name) const {
    auto it = files_.find(Key(name));
    return it == files_.end() ? nullptr : &it->second;
}

bool MemoryFileSystem::Exists(const std::string& name) { return Find(name) != nullptr; }

OpenResult MemoryFileSystem::OpenForReading(const std::string& name) {
    OpenResult result;
    const std::string* content = Find(name);
    if (content == nullptr) {
        result.notFound = true;
        return result;
    }
    result.stream = std::make_unique<std::istringstream>(*content, std::ios::binary);
    return result;
}

bool MemoryFileSystem::Remove(const std::string& name) { return files_.erase(Key(name)) > 0; }

int MemoryFileSystem::WriteFile(const std::string& name, std::string_view content) {
    files_[Key(name)] = std::string(content);
    return 0;
}

}  // namespace velco
