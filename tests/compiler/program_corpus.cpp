#include "program_corpus.h"

#include <algorithm>

namespace velco::testing {

namespace fs = std::filesystem;

std::vector<ProgramCase> GoldenAndExamplePrograms() {
    std::vector<ProgramCase> cases;
    for (const char* dir : {VELCO_GOLDEN_DIR, VELCO_EXAMPLES_DIR}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            const std::string name = entry.path().filename().string();
            if (ext == ".bas" && !name.starts_with("inc_")) cases.push_back({dir, name});
        }
    }
    std::sort(cases.begin(), cases.end(),
              [](const ProgramCase& a, const ProgramCase& b) { return a.dir + a.file < b.dir + b.file; });
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    std::string name = (info.param.dir == VELCO_EXAMPLES_DIR ? "example_" : "golden_") + info.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

void AddTree(MemoryFileSystem& files, const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.Add(fs::relative(entry.path(), dir).string(), ReadWholeFile(entry.path()));
}

}  // namespace velco::testing
