#include "source/file_system.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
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

// Passes each piece on to the open file. The first failure is kept and
// what comes after it is dropped.
class FileSink : public TextSink {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}
    void Write(std::string_view piece) override {
        if (error == 0 && std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size())
            error = errno != 0 ? errno : EIO;
    }
    int error = 0;

private:
    std::FILE* file_;
};

}  // namespace

int HostFileSystem::WriteFile(const std::string& name, std::string_view content) {
    return WriteFileInPieces(name, [content](TextSink& sink) { sink.Write(content); });
}

int HostFileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    const std::string path = HostPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return errno != 0 ? errno : EIO;
    // The pieces come from a buffer of their own: each goes to the file in
    // one write instead of being split by the stream's buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);
    FileSink sink(file);
    try {
        produce(sink);
    } catch (...) {
        std::fclose(file);
        std::remove(path.c_str());
        throw;
    }
    int error = sink.error;
    if (std::fflush(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error != 0) std::remove(path.c_str());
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
