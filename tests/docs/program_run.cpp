#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace veltrix::docs {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    static int counter = 0;
    path_ =
        fs::temp_directory_path() / ("veltrix-docs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::string& content) const {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

CommandResult RunIn(const fs::path& dir, const std::string& command) {
    const std::string path = fs::path(VELCO_EXECUTABLE).parent_path().string() + ":" +
        fs::path(KORV_EXECUTABLE).parent_path().string() + ":" + std::getenv("PATH");
    const fs::path out = dir / ".stdout", err = dir / ".stderr";
    // The command runs in a subshell of its own, so that its own redirections
    // and command substitutions see the PATH set here.
    const std::string line = "cd " + Quoted(dir) + " && export PATH=" + Quoted(path) + " LC_ALL=C.UTF-8 && (" +
        command + ") <" + "/dev/null >" + Quoted(out) + " 2>" + Quoted(err);
    const int raw = std::system(line.c_str());
    CommandResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

namespace {

bool ReadNumbers(std::istream& in, std::size_t count, std::vector<int>& into) {
    for (std::size_t i = 0; i < count; ++i) {
        int value = -1;
        if (!(in >> value) || value < 0 || value > 255) return false;
        into.push_back(value);
    }
    return true;
}

}  // namespace

std::optional<DatFile> ReadDat(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    std::istringstream in(ReadFile(path));
    std::string head;
    std::size_t basicCount = 0, sysCount = 0;
    DatFile dat;
    if (!(in >> head) || head != "CCTRL-BASIC") return std::nullopt;
    if (!(in >> basicCount) || !ReadNumbers(in, basicCount, dat.basic)) return std::nullopt;
    if (!(in >> sysCount) || !ReadNumbers(in, sysCount, dat.sys)) return std::nullopt;
    return dat;
}

std::vector<int> ParseHexBytes(const std::string& text) {
    std::vector<int> bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word) bytes.push_back(std::stoi(word, nullptr, 16));
    return bytes;
}

std::string HexBytes(const std::vector<int>& bytes) {
    std::string text;
    char buffer[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
        text += (i == 0 ? "" : (i % 16 == 0 ? "\n" : " "));
        text += buffer;
    }
    return text;
}

std::string WithoutBanner(const std::string& out) {
    std::string rest = out;
    if (rest.starts_with("\n")) rest.erase(0, 1);
    if (rest.starts_with("Veltrix/BASIC-Compiler")) rest.erase(0, rest.find('\n') + 1);
    return rest;
}

fs::path SourceDir() { return VELTRIX_SOURCE_DIR; }

}  // namespace veltrix::docs
