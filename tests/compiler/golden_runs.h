// The golden programs under golden/ and how they are compiled, shared by the
// golden tests and the tool that records their expectations.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace velco::testing {

// Every NAME of a NAME.bas in the directory, sorted, without the inc_*.bas
// files that the others include.
std::vector<std::string> GoldenSources(const std::filesystem::path& directory);

struct GoldenRun {
    int status = -1;
    std::string messages;  // without the empty line and the banner
    std::optional<std::string> dat;
};

// Compiles NAME.bas with every .bas of the directory beside it, in memory.
GoldenRun CompileGolden(const std::filesystem::path& directory, const std::string& name, const RunOptions& options);

std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace velco::testing
