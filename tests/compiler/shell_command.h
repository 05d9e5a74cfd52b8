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

// Runs the command with its standard output and error going to outputFile,
// which is read and removed afterwards.
inline ShellResult RunShellCommand(const std::string& command, const std::filesystem::path& outputFile) {
    const int raw = std::system((command + " > '" + outputFile.string() + "' 2>&1").c_str());
    ShellResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(outputFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    std::filesystem::remove(outputFile);
    return result;
}

}  // namespace velco::testing
