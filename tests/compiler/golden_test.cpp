// Golden tests: every NAME.bas under golden/ (except the inc_*.bas files it
// includes) compiles to exactly NAME.out (the lines after the banner) and,
// when the compilation succeeds, exactly NAME.dat. The reduced build must
// give the same for every source not marked "' nur volle Version" in its
// first line.
//
// VELCO_UPDATE_GOLDEN=1 writes the expectations anew; review them before
// committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "driver/build_variants.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> GoldenSources() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VELCO_GOLDEN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".bas" && !name.starts_with("inc_")) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

struct GoldenRun {
    int status = -1;
    std::string messages;  // without the empty line and the banner
    std::optional<std::string> dat;
};

GoldenRun CompileGolden(const std::string& name, const RunOptions& options) {
    MemoryFileSystem files;
    for (const auto& entry : fs::directory_iterator(VELCO_GOLDEN_DIR))
        if (entry.path().extension() == ".bas") files.Add(entry.path().filename().string(), ReadFile(entry.path()));
    std::ostringstream out;
    GoldenRun run;
    run.status = RunCompiler(name + ".bas", out, files, options);
    run.messages = out.str();
    run.messages.erase(0, run.messages.find('\n', 1) + 1);
    if (const std::string* dat = files.Find(name + ".dat")) run.dat = *dat;
    return run;
}

bool FullBuildOnly(const std::string& name) {
    return ReadFile(fs::path(VELCO_GOLDEN_DIR) / (name + ".bas")).starts_with("' nur volle Version");
}

TEST_P(Golden, MatchesItsExpectedOutput) {
    const fs::path dir = VELCO_GOLDEN_DIR;
    const std::string name = GetParam();
    const GoldenRun run = CompileGolden(name, FullBuildOptions());
    const int status = run.status;
    const std::string& messages = run.messages;
    const std::string* dat = run.dat ? &*run.dat : nullptr;

    if (std::getenv("VELCO_UPDATE_GOLDEN") != nullptr) {
        WriteFile(dir / (name + ".out"), messages);
        if (dat != nullptr)
            WriteFile(dir / (name + ".dat"), *dat);
        else
            fs::remove(dir / (name + ".dat"));
        return;
    }
    EXPECT_EQ(messages, ReadFile(dir / (name + ".out")));
    const bool expectDat = fs::exists(dir / (name + ".dat"));
    EXPECT_EQ(status, expectDat ? 0 : 255);
    ASSERT_EQ(dat != nullptr, expectDat);
    if (expectDat) {
        EXPECT_EQ(*dat, ReadFile(dir / (name + ".dat")));
    }
}

TEST_P(Golden, TheReducedBuildGivesTheSameFile) {
    const std::string name = GetParam();
    if (FullBuildOnly(name)) {
        // A feature the reduced build leaves out is refused there with a message.
        const GoldenRun reduced = CompileGolden(name, ReducedBuildOptions(false));
        EXPECT_EQ(reduced.status, 255);
        EXPECT_NE(reduced.messages.find("ist in dieser Version nicht verfuegbar"), std::string::npos) << reduced.messages;
        return;
    }
    const GoldenRun full = CompileGolden(name, FullBuildOptions());
    const GoldenRun reduced = CompileGolden(name, ReducedBuildOptions(false));
    EXPECT_EQ(reduced.status, full.status);
    EXPECT_EQ(reduced.dat, full.dat);
    if (full.messages.find("Sprungziel") == std::string::npos) {
        EXPECT_EQ(reduced.messages, full.messages);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, Golden, ::testing::ValuesIn(GoldenSources()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace velco::testing
