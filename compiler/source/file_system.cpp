#include "source/file_system.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#if defined(_WIN32)
#include "windows_api.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "ascii_text.h"
#include "core/text/text_rules.h"
#include "cp437.h"
#include "host_path.h"
#include "replacing_file.h"
#include "source/file_open.h"

namespace velco {
namespace {

namespace fs = std::filesystem;

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

#if defined(_WIN32)
// A drive letter and its colon ("C:").
bool StartsWithDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && ascii::ToUpper(path[0]) >= 'A' && ascii::ToUpper(path[0]) <= 'Z';
}
#endif

// Where a host path's root ends: "/" on Linux; on Windows a drive ("C:/",
// or "C:" for the drive's current folder) or a share ("//server/share/").
std::size_t RootLength(const std::string& host) {
#if defined(_WIN32)
    if (StartsWithDrive(host)) return host.size() > 2 && host[2] == '/' ? 3 : 2;
    if (host.starts_with("//")) {
        std::size_t end = host.find('/', 2);                          // after the server
        if (end != std::string::npos) end = host.find('/', end + 1);  // after the share
        return end == std::string::npos ? host.size() : end + 1;
    }
#endif
    return !host.empty() && host[0] == '/' ? 1 : 0;
}

// "\" and ":" as written in sources become "/", doubled separators collapse.
// On Windows a drive letter keeps its colon, and a share its two leading
// separators.
std::string WithHostSeparators(const std::string& name) {
    std::string out;
    std::size_t from = 0;
#if defined(_WIN32)
    if (StartsWithDrive(name)) {
        out = name.substr(0, 2);
        from = 2;
    } else if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
        out = "//";
        from = 2;
    }
#endif
    for (std::size_t i = from; i < name.size(); ++i) {
        const char ch = name[i];
        const char mapped = (IsSeparator(ch) || ch == ':') ? '/' : ch;
        if (mapped == '/' && !out.empty() && out.back() == '/') continue;
        out += mapped;
    }
    return out;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(host::PathFromText(path), error);
}

#if defined(_WIN32)
// The name of the existing entry that the path's last part names, in the
// case the disk has it ("" when there is none). Windows finds names in any
// case; this is where their real spelling comes from.
std::string ExistingEntryName(const std::string& path) {
    if (path.find_first_of("*?") != std::string::npos) return {};  // a pattern to Windows, no name
    const std::wstring wide = host::PathFromText(path).wstring();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    FindClose(search);
    return host::TextOfPath(fs::path(found.cFileName));
}
#else
bool PathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(host::PathFromText(path), error));
}

// The entry of the directory whose name, in the compiler's code page and
// upper case, is the wanted one; the first in byte order where several are.
std::string MatchingEntryName(const std::string& directory, const std::string& wanted, const cp437::Utf8Choice& names) {
    std::string chosen;
    std::error_code error;
    for (fs::directory_iterator entry(host::PathFromText(directory.empty() ? "." : directory), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string entryName = host::TextOfPath(entry->path().filename());
        const std::string asCodePage = names.ConvertsName(entryName) ? cp437::FromUtf8(entryName) : entryName;
        if (UpperCased(asCodePage) == wanted && (chosen.empty() || entryName < chosen)) chosen = entryName;
    }
    return chosen;
}
#endif

}  // namespace

std::string FileSystem::DisplayName(const std::string& name) { return WithHostSeparators(name); }

HostFileSystem::HostFileSystem(cp437::Utf8Choice utf8Names) : utf8Names_(utf8Names) {}

std::string HostFileSystem::HostPath(const std::string& name) const {
    const std::string slashed = WithHostSeparators(name);
    const std::string host = ConvertsName(slashed) ? cp437::ToUtf8(slashed, false) : slashed;

    const std::size_t root = RootLength(host);
    std::vector<std::string> parts;
    std::size_t start = root;
    while (start <= host.size()) {
        const std::size_t slash = host.find('/', start);
        const std::size_t end = slash == std::string::npos ? host.size() : slash;
        parts.push_back(host.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }

    std::string path = host.substr(0, root);
    if (root == 0 && !baseFolder_.empty())
        path = baseFolder_.ends_with('/') || baseFolder_.ends_with('\\') ? baseFolder_ : baseFolder_ + "/";
    bool matching = true;  // once a component is missing, the rest is kept as written
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string chosen = part;
        if (matching && !part.empty() && part != "." && part != "..") {
#if defined(_WIN32)
            chosen = ExistingEntryName(path + part);
#else
            if (!PathExists(path + part))
                chosen =
                    MatchingEntryName(path, UpperCased(ConvertsName(part) ? cp437::FromUtf8(part) : part), utf8Names_);
#endif
            if (chosen.empty()) {
                chosen = part;
                matching = false;
            }
        }
        path += chosen;
        if (i + 1 < parts.size()) path += '/';
    }
    return path;
}

bool HostFileSystem::Exists(const std::string& name) { return !name.empty() && IsRegularFile(HostPath(name)); }

OpenResult HostFileSystem::OpenForReading(const std::string& name) { return OpenWithoutWaiting(HostPath(name)); }

#if defined(_WIN32)
namespace {

// The path below the folder, or the path itself; Windows compares names
// without case, and the shell keeps the current folder as it was typed.
std::string BelowFolder(const std::string& path, std::string folder) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    if (path.size() > folder.size() && ascii::Uppered(path).starts_with(ascii::Uppered(folder)))
        return path.substr(folder.size());
    return path;
}

}  // namespace
#endif

std::string HostFileSystem::DisplayName(const std::string& name) {
    std::error_code error;
    fs::path current = fs::current_path(error);
    if (error) return FileSystem::DisplayName(name);
    fs::path found = fs::absolute(host::PathFromText(HostPath(name)), error).lexically_normal();
    if (error) return FileSystem::DisplayName(name);
#if defined(_WIN32)
    // As Windows' own tools name files: "\" between the parts.
    const std::string shown =
        BelowFolder(host::TextOfPath(found.make_preferred()), host::TextOfPath(current.make_preferred()));
#else
    const fs::path relative = found.lexically_relative(current);
    const bool below = !relative.empty() && *relative.begin() != "..";
    const std::string shown = (below ? relative : found).generic_string();
#endif
    return ConvertsName(shown) ? cp437::FromUtf8(shown) : shown;
}

// Gathers all pieces and hands them to WriteFile. A class whose WriteFile calls this function, as
// HostFileSystem's does, must override it too, or the two would call each other without end.
int FileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    StringSink whole;
    produce(whole);
    return WriteFile(name, whole.text);
}

bool HostFileSystem::Remove(const std::string& name) {
    const std::string path = HostPath(name);
    std::error_code error;
    return IsRegularFile(path) && fs::remove(host::PathFromText(path), error);
}

int HostFileSystem::WriteFile(const std::string& name, std::string_view content) {
    return WriteFileInPieces(name, [content](TextSink& sink) { sink.Write(content); });
}

namespace {

// Passes each piece on to the file; the file keeps the first failure and
// drops what comes after it.
class FileSink : public TextSink {
public:
    explicit FileSink(veltrix::ReplacingFile& file) : file_(file) {}
    void Write(std::string_view piece) override { file_.Write(piece); }

private:
    veltrix::ReplacingFile& file_;
};

}  // namespace

// The file is renamed to the name once complete, so a part of a file never
// stands under it.
int HostFileSystem::WriteFileInPieces(const std::string& name, const TextProducer& produce) {
    veltrix::ReplacingFile file = OutputFile(name);
    if (file.error() != 0) return file.error();
    FileSink sink(file);
    produce(sink);  // a failure thrown from here removes the file with it
    return file.Commit();
}

// Where output files are written: the Windows side is in file_system_windows.cpp.
#if !defined(_WIN32)

namespace {

// Where the last component of a host path begins.
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where an old file waits to be written over: hidden, beside it.
std::string SetAsidePath(const std::string& path) {
    const std::size_t name = NameStart(path);
    // "out/A.BIN" becomes "out/.A.BIN.velco-old"; staying in the same directory lets a plain
    // rename move it there and back.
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
    // In a directory with the set-group-ID bit new files take the directory's group, elsewhere
    // that of the process.
    const gid_t group = (dir.st_mode & S_ISGID) != 0 ? dir.st_gid : ::getegid();
    // The mask can only be read by setting it, and it applies to the whole process, so the next
    // line must restore it at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 the file must have exactly 0644; set-ID and sticky bits rule it out too.
    return file.st_gid == group && (file.st_mode & 07777) == (0666 & ~mask);
}

// Opens a file set aside to be written over, or gives -1; the checks are
// made again on what was opened, since the file lay open to others meanwhile.
int OpenToWriteOver(const std::string& aside, const std::string& path) {
    // O_NOFOLLOW makes the open fail if a link now has this name. The content is not truncated
    // here, since the checks come after the open; WriteFileInPieces cuts the length at the end.
    const int fd = ::open(aside.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && IsLikeANewFile(st, path)) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

bool HostFileSystem::SetAside(const std::string& name) {
    const std::string path = HostPath(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && IsLikeANewFile(st, path)) {
        std::string aside = SetAsidePath(path);
        // Listed before the rename, so that a signal never finds it unlisted.
        veltrix::RemovedOnSignal removed(aside);
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            setAside_.insert_or_assign(name, SetAsideFile{std::move(aside), std::move(removed)});
            return true;
        }
    }
    return Remove(name);
}

void HostFileSystem::DiscardSetAside() {
    for (const auto& [name, aside] : setAside_) ::unlink(aside.path.c_str());
    setAside_.clear();
}

veltrix::ReplacingFile HostFileSystem::OutputFile(const std::string& name) {
    const std::string path = HostPath(name);
    if (const auto old = setAside_.find(name); old != setAside_.end()) {
        SetAsideFile aside = std::move(old->second);
        setAside_.erase(old);
        const int fd = OpenToWriteOver(aside.path, path);
        if (fd >= 0) return veltrix::ReplacingFile::OverExisting(path, aside.path, fd, writeCall_);
        ::unlink(aside.path.c_str());
    }
    return veltrix::ReplacingFile(path, "velco", writeCall_);
}

#endif  // !defined(_WIN32)

// "./lib\a.bas" and "LIB/A.BAS" give the same key. Only one leading "./" is dropped, and other "."
// or ".." parts stay.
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
    // The stream holds its own copy of the content, so writing or removing the file later does not
    // disturb a reader.
    result.stream = std::make_unique<std::istringstream>(*content, std::ios::binary);
    return result;
}

bool MemoryFileSystem::Remove(const std::string& name) { return files_.erase(Key(name)) > 0; }

// Replaces an existing entry or creates a new one, and reports success in both cases.
int MemoryFileSystem::WriteFile(const std::string& name, std::string_view content) {
    files_[Key(name)] = std::string(content);
    return 0;
}

}  // namespace velco
