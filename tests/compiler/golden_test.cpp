// Golden tests: every NAME.bas under golden/ (except the inc_*.bas files it
// includes) compiles to exactly NAME.out (the lines after the banner) and,
// when the compilation succeeds, exactly NAME.dat.
//
// VELCO_UPDATE_GOLDEN=1 writes the expectations anew; review them before
// committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST_P(Golden, MatchesItsExpectedOutput) {
    const fs::path dir = VELCO_GOLDEN_DIR;
    MemoryFileSystem files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".bas") files.Add(entry.path().filename().string(), ReadFile(entry.path()));

    const std::string name = GetParam();
    std::ostringstream out;
    const int status = RunCompiler(name + ".bas", out, files);
    std::string messages = out.str();
    messages.erase(0, messages.find('\n', 1) + 1);  // the empty line and the banner
    const std::string* dat = files.Find(name + ".dat");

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
    if (expectDat) EXPECT_EQ(*dat, ReadFile(dir / (name + ".dat")));
}

INSTANTIATE_TEST_SUITE_P(Sources, Golden, ::testing::ValuesIn(GoldenSources()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace velco::testing
