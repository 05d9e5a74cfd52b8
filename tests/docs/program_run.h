// Runs the installed-style programs (velco, velco084, korv) from a shell in a
// directory of their own, as a user does, and reads what they leave behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::docs {

// A directory of its own for one check, removed afterwards.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file below the directory; NAME may hold '/' or '\' separators.
    void Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

struct CommandResult {
    int status = -1;  // exit status; -1 when the program did not exit
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs COMMAND through /bin/sh in DIR, with the directories of the built
// programs first on PATH and standard input from /dev/null.
CommandResult RunIn(const std::filesystem::path& dir, const std::string& command);

// The parts of a .dat file.
struct DatFile {
    std::vector<int> basic;
    std::vector<int> sys;
};

// Parses a .dat file; an empty result when it is not one.
std::optional<DatFile> ReadDat(const std::filesystem::path& path);

std::string ReadFile(const std::filesystem::path& path);

// "55 05 19 00": two hex digits per byte, any white space between them.
std::vector<int> ParseHexBytes(const std::string& text);
std::string HexBytes(const std::vector<int>& bytes);

// A compiler's standard output without the empty line and the banner.
std::string WithoutBanner(const std::string& out);

// The directory of the source tree.
std::filesystem::path SourceDir();

}  // namespace veltrix::docs
