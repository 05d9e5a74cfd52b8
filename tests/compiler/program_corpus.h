// The golden and example programs, for the tests that run each of them.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golden_runs.h"
#include "source/file_system.h"

namespace velco::testing {

struct ProgramCase {
    std::string dir;
    std::string file;  // the main source, relative to dir
};

inline void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.file; }

// Every program of the golden and example directories (not the files they include).
std::vector<ProgramCase> GoldenAndExamplePrograms();

// "golden_sum_bas", "example_BLINK_BAS".
std::string CaseName(const ::testing::TestParamInfo<ProgramCase>& info);

// Every file under the directory, by its path relative to it.
void AddTree(MemoryFileSystem& files, const std::filesystem::path& dir);

}  // namespace velco::testing
