// Golden tests: every NAME.bas under golden/ (except the inc_*.bas files it
// includes) compiles to exactly NAME.out (the lines after the banner) and,
// when the compilation succeeds, exactly NAME.dat. The reduced build must
// give the same for every source not marked "' nur volle Version" in its
// first line; where its messages differ, NAME.reduced.out holds them.
//
// The expected files are records of what the compiler gave when they were
// made (scripts/update-golden.sh rewrites them); these tests never write them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/build_variants.h"
#include "golden_runs.h"

namespace velco::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = VELCO_GOLDEN_DIR;

bool FullBuildOnly(const std::string& name) {
    return ReadWholeFile(kGoldenDir / (name + ".bas")).starts_with("' nur volle Version");
}

// What the reduced build must print: NAME.reduced.out where the two builds
// differ (the reduced one refuses procedures at once and calls a missing jump
// target "Label"), else the same as the full build.
std::string ReducedMessages(const std::string& name) {
    const fs::path own = kGoldenDir / (name + ".reduced.out");
    return ReadWholeFile(fs::exists(own) ? own : kGoldenDir / (name + ".out"));
}

// Compares a run with the recorded NAME.out and NAME.dat.
void ExpectRecorded(const GoldenRun& run, const std::string& name, const std::string& expectedMessages) {
    EXPECT_EQ(run.messages, expectedMessages);
    const fs::path datFile = kGoldenDir / (name + ".dat");
    const bool expectDat = fs::exists(datFile);
    EXPECT_EQ(run.status, expectDat ? 0 : 255);
    ASSERT_EQ(run.dat.has_value(), expectDat);
    if (expectDat) {
        EXPECT_EQ(*run.dat, ReadWholeFile(datFile));
    }
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST(GoldenFiles, AreNotRewrittenByATestRun) {
    // The variable once made these tests rewrite their files and pass.
    EXPECT_EQ(std::getenv("VELCO_UPDATE_GOLDEN"), nullptr)
        << "golden files are rewritten by scripts/update-golden.sh, not by a test run";
}

TEST_P(Golden, MatchesItsExpectedOutput) {
    const std::string name = GetParam();
    ExpectRecorded(CompileGolden(kGoldenDir, name, FullBuildOptions()), name,
                   ReadWholeFile(kGoldenDir / (name + ".out")));
}

TEST_P(Golden, TheReducedBuildGivesTheSameFile) {
    const std::string name = GetParam();
    const GoldenRun reduced = CompileGolden(kGoldenDir, name, ReducedBuildOptions(false));
    if (FullBuildOnly(name)) {
        // A feature the reduced build leaves out is refused there with a message.
        EXPECT_EQ(reduced.status, 255);
        EXPECT_NE(reduced.messages.find("ist in dieser Version nicht verfuegbar"), std::string::npos)
            << reduced.messages;
        return;
    }
    ExpectRecorded(reduced, name, ReducedMessages(name));
}

INSTANTIATE_TEST_SUITE_P(Sources, Golden, ::testing::ValuesIn(GoldenSources(kGoldenDir)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace velco::testing
