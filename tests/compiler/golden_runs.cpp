#include "golden_runs.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "source/file_system.h"

namespace velco::testing {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> GoldenSources(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".bas" && !name.starts_with("inc_"))
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

GoldenRun CompileGolden(const fs::path& directory, const std::string& name, const RunOptions& options) {
    MemoryFileSystem files;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == ".bas")
            files.Add(entry.path().filename().string(), ReadWholeFile(entry.path()));
    std::ostringstream out;
    GoldenRun run;
    run.status = RunCompiler(name + ".bas", out, files, options);
    run.messages = out.str();
    run.messages.erase(0, run.messages.find('\n', 1) + 1);
    if (const std::string* dat = files.Find(name + ".dat")) run.dat = *dat;
    return run;
}

}  // namespace velco::testing
