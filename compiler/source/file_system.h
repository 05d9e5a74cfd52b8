// File access of the compiler.
//
// The compiler names files as its sources write them: upper case, with "\"
// or ":" as separators. A FileSystem maps such names to real files. The host
// implementation finds the existing file whose path matches regardless of
// case; the in-memory one serves tests and fuzzing.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "cp437.h"
#include "core/text/text_sink.h"
#include "replacing_file.h"

namespace velco {

struct OpenResult {
    std::unique_ptr<std::istream> stream;  // null when the file could not be opened
    bool notFound = false;                 // missing, path missing, or access refused
    int errorNumber = 0;                   // any other failure
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // True when a regular file of that name exists.
    virtual bool Exists(const std::string& name) = 0;
    // Only regular files open; anything else is an error number (a
    // directory, a device or a named pipe), so that no read can go on for
    // ever or wait for a writer.
    virtual OpenResult OpenForReading(const std::string& name) = 0;
    virtual bool Remove(const std::string& name) = 0;
    // Takes an old output file away from its name before a run that may
    // write a new one under it; false when the file stays. A file system may
    // keep the old file aside, so that the next WriteFileInPieces of that
    // name writes over its room; DiscardSetAside removes what was not
    // written over. By default the file is simply removed.
    virtual bool SetAside(const std::string& name) { return Remove(name); }
    virtual void DiscardSetAside() {}
    // Creates or replaces the file with the content; 0 on success, else an
    // error number. A failed or interrupted write leaves no partial file
    // behind, and what stood under the name before stays until the new file
    // is complete.
    virtual int WriteFile(const std::string& name, std::string_view content) = 0;
    // The same for a text that the producer hands over in pieces. Unless a
    // file system writes the pieces as they come, they are gathered and
    // written with WriteFile.
    virtual int WriteFileInPieces(const std::string& name, const TextProducer& produce);
    // The name as a user opens the file from the current directory, for
    // diagnostics that editors follow.
    virtual std::string DisplayName(const std::string& name);
};

// Real files. Names are mapped to the host: "\" and ":" become "/", and each
// path component is matched case-insensitively against the existing entries.
class HostFileSystem : public FileSystem {
public:
    // Names are UTF-8 on the host as the choice says (asked only of names
    // beyond ASCII, which read the same either way).
    explicit HostFileSystem(cp437::Utf8Choice utf8Names);
    ~HostFileSystem() override { DiscardSetAside(); }
    bool Exists(const std::string& name) override;
    OpenResult OpenForReading(const std::string& name) override;
    bool Remove(const std::string& name) override;
    // A regular file that is ours alone, with the owner, group and
    // permissions a new file would get, is renamed to a hidden name beside
    // it (".NAME.velco-old"). Writing over the room of an old file is much
    // cheaper for the kernel than giving a new one room of its own and
    // freeing the old one's; the new file appears under its name, complete,
    // by a rename at the end. Any other file is removed.
    bool SetAside(const std::string& name) override;
    void DiscardSetAside() override;
    int WriteFile(const std::string& name, std::string_view content) override;
    int WriteFileInPieces(const std::string& name, const TextProducer& produce) override;
    // The path as found on disk, in its real case and with "/": relative to
    // the current directory where the file lies below it, else absolute.
    std::string DisplayName(const std::string& name) override;

    // The host path that a compiler file name refers to.
    std::string HostPath(const std::string& name) const;
    // The folder relative names are found in (a host path); empty: the
    // current folder. A caller that compiles programs of many folders (the
    // language server) names each program's folder instead of changing the
    // process's current folder.
    void SetBaseFolder(std::string folder) { baseFolder_ = std::move(folder); }

    // The call that writes the bytes of every file (tests put a full disk
    // here); the system's write when null.
    void SetWriteCall(veltrix::WriteCall write) { writeCall_ = write; }

private:
    struct SetAsideFile {
        std::string path;  // the host path of the old file
        veltrix::RemovedOnSignal removedOnSignal;
    };
    bool ConvertsName(std::string_view name) const { return utf8Names_.ConvertsName(name); }
    // The file an output is written into, each host's own: on Linux the old
    // file set aside where it may be written over, else (and on Windows) a
    // new hidden file beside the name.
    veltrix::ReplacingFile OutputFile(const std::string& name);

    cp437::Utf8Choice utf8Names_;
    std::string baseFolder_;
    std::map<std::string, SetAsideFile> setAside_;  // by the file's name
    veltrix::WriteCall writeCall_ = nullptr;
};

// Files held in memory, keyed by their upper-cased name with "/" separators.
class MemoryFileSystem : public FileSystem {
public:
    void Add(const std::string& name, std::string content);
    const std::string* Find(const std::string& name) const;
    bool Exists(const std::string& name) override;
    OpenResult OpenForReading(const std::string& name) override;
    bool Remove(const std::string& name) override;
    int WriteFile(const std::string& name, std::string_view content) override;
    const std::map<std::string, std::string>& files() const { return files_; }

    static std::string Key(const std::string& name);

private:
    std::map<std::string, std::string> files_;
};

}  // namespace velco
