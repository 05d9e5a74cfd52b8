// Records what the full build of the compiler now gives for every golden
// program: NAME.out (the lines after the banner) and NAME.dat (removed when
// the compilation fails), and NAME.reduced.out, where there is one, for the
// reduced build. The golden tests never write these files; this tool
// is run by hand (scripts/update-golden.sh) after a change that is meant to
// alter an output, and every rewritten file is then reviewed with git diff.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "driver/build_variants.h"
#include "golden_runs.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const fs::path directory = argc > 1 ? fs::path(argv[1]) : fs::path(VELCO_GOLDEN_DIR);
    int changed = 0;
    // Rewrites the file when its content differs; nullopt means the file must not be there.
    const auto record = [&](const fs::path& file, const std::optional<std::string>& content) {
        const bool same =
            content ? fs::exists(file) && velco::testing::ReadWholeFile(file) == *content : !fs::exists(file);
        if (same) return;
        ++changed;
        std::cout << "rewritten: " << file.filename().string() << "\n";
        if (content)
            std::ofstream(file, std::ios::binary) << *content;
        else
            fs::remove(file);
    };
    for (const std::string& name : velco::testing::GoldenSources(directory)) {
        const velco::testing::GoldenRun run = velco::testing::CompileGolden(directory, name, velco::FullBuildOptions());
        record(directory / (name + ".out"), run.messages);
        record(directory / (name + ".dat"), run.dat);
        const fs::path reduced = directory / (name + ".reduced.out");
        if (fs::exists(reduced))
            record(reduced, velco::testing::CompileGolden(directory, name, velco::ReducedBuildOptions(false)).messages);
    }
    std::cout << changed << " files rewritten in " << directory.string() << "\n";
    return 0;
}
