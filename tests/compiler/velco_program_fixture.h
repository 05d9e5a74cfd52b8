// The velco program as a user runs it: a temporary directory of real files,
// the program started from a shell there, its output and exit status.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell_command.h"

namespace velco::testing {

// The shell words that start the program. VELTRIX_TEST_RUNNER names a
// command that runs it in its stead, given the program's path and the
// arguments: the test of the Windows build runs these tests against
// velco.exe under Wine that way.
inline std::string ProgramCommand(const std::string& program) {
    const char* runner = std::getenv("VELTRIX_TEST_RUNNER");
    const std::string prefix = runner != nullptr && *runner != '\0' ? "'" + std::string(runner) + "' " : "";
    return prefix + "'" + program + "'";
}

class VelcoProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / ("velco_cli_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& name, const std::string& content) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) { return FileText(dir_ / name); }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }
    bool RemoveFile(const std::string& name) { return std::filesystem::remove(dir_ / name); }

    // Standard output and standard error together, in the order written.
    ShellResult Run(const std::string& arguments, const std::string& locale = "C.UTF-8",
                    const std::string& program = VELCO_EXECUTABLE, const std::string& subdirectory = ".") {
        return RunShellCommand("cd '" + (dir_ / subdirectory).string() + "' && LC_ALL=" + locale + " " +
                                   ProgramCommand(program) + " " + arguments,
                               dir_ / "velco_output.txt");
    }

    // Standard output in `output`, standard error apart.
    struct SplitResult {
        ShellResult result;
        std::string errors;
    };
    SplitResult RunSplit(const std::string& arguments, const std::string& subdirectory = ".",
                         const std::string& program = VELCO_EXECUTABLE) {
        const std::filesystem::path errors = dir_ / "velco_errors.txt";
        SplitResult split;
        split.result = RunShellCommand("cd '" + (dir_ / subdirectory).string() + "' && (LC_ALL=C.UTF-8 " +
                                           ProgramCommand(program) + " " + arguments + " 2> '" + errors.string() + "')",
                                       dir_ / "velco_output.txt");
        split.errors = FileText(errors);
        std::filesystem::remove(errors);
        return split;
    }

    std::filesystem::path dir_;
};

}  // namespace velco::testing
