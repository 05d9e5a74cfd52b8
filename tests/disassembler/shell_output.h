// A command run through the shell, as a user types it, and what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace korv::testing {

struct ShellOutput {
    int exitCode = -1;   // -1 when the command did not exit
    std::string output;  // its standard output
};

inline ShellOutput CommandOutput(const std::string& command) {
    ShellOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace korv::testing
