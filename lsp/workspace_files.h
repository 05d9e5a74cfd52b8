// The files a compilation in the server reads: the editor's open buffers
// first, else the files on disk as velco finds them. Nothing is ever
// written or deleted: the server only checks programs.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "driver/velco.h"

namespace velco::lsp {

class WorkspaceFiles : public FileSystem {
public:
    // Without disk reads only the open buffers exist (for fuzzing, where a
    // document's INCLUDE may name any file of the machine).
    explicit WorkspaceFiles(bool diskReads = true);

    // How the editor read a file that is not UTF-8 on disk: the buffer is
    // compiled in that single-byte reading, as the file will be saved.
    enum class Reading { kUtf8, kLatin1, kCp437 };
    // An open buffer: its absolute host path and its text in UTF-8.
    void SetBuffer(const std::string& path, std::string text);
    // Finds which reading gives back the bytes of the file on disk when
    // they are not UTF-8 (Latin-1 or code page 437), for the buffer just
    // opened; kept until it is closed.
    Reading FindReading(const std::string& path);
    // The buffer in the bytes its reading gives.
    static std::string Encoded(std::string_view utf8, Reading reading);
    void CloseBuffer(const std::string& path);
    // The buffer of the path, or null.
    const std::string* Buffer(const std::string& path) const;

    // The folder relative compiler names are found in: the main file's, for
    // the length of one compilation.
    void SetBaseFolder(std::string folder) { host_.SetBaseFolder(std::move(folder)); }

    bool Exists(const std::string& name) override;
    // A buffer is handed out as UTF-8 with a byte order mark, so that the
    // compiler converts it to code page 437 and reports a character the
    // board lacks at its place.
    OpenResult OpenForReading(const std::string& name) override;
    bool Remove(const std::string& name) override;                              // pretends success
    int WriteFile(const std::string& name, std::string_view content) override;  // discards the content
    std::string DisplayName(const std::string& name) override;

    // The absolute host path (UTF-8) of a compiler file name: the open
    // buffer's path where one matches it in any case.
    std::string AbsolutePath(const std::string& name) const;
    // The text of a file as the editor shows it (UTF-8 where it is, else
    // code page 437 made readable): the buffer, or the file on disk.
    std::string EditorText(const std::string& path) const;

private:
    std::string DiskPath(const std::string& name) const;
    const std::string* BufferFor(const std::string& name) const;

    HostFileSystem host_;
    bool diskReads_;
    std::map<std::string, std::string> buffers_;  // by absolute path
    std::map<std::string, Reading> readings_;     // the buffers read as a single-byte code
    std::map<std::string, std::string> folded_;   // upper-cased path -> path, for names in any case
};

// A path with its ASCII letters in upper case, as file names are compared.
std::string FoldedPath(std::string_view path);

}  // namespace velco::lsp
