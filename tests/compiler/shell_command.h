// Running the real program from a shell, as a user does.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velco::testing {

struct ShellResult {
    int status = -1;  // the exit status, -1 when the program did not exit
    std::string output;
};

// All of a file's bytes; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the command with its standard output and error going to outputFile,
// which is read and removed afterwards.
inline ShellResult RunShellCommand(const std::string& command, const std::filesystem::path& outputFile) {
    const int raw = std::system((command + " > '" + outputFile.string() + "' 2>&1").c_str());
    ShellResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.output = FileText(outputFile);
    std::filesystem::remove(outputFile);
    return result;
}

}  // namespace velco::testing
