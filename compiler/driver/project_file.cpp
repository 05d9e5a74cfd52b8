#include "driver/project_file.h"

#include "ascii_text.h"

#include <istream>
#include <iterator>

#include "core/text/text_rules.h"
#include "source/file_names.h"
#include "source/file_system.h"

namespace velco {
namespace {

constexpr std::string_view kProjectFileName = ".velco";
// Folders looked at above the file's own; enough for any real tree, and an
// end where the file system cannot tell its root.
constexpr int kMostFoldersUp = 64;

// Blanks and tabs around a key or value, and the CR of a CR LF line end.
std::string_view Trimmed(std::string_view text) { return ascii::Trim(text, " \t\r"); }

std::optional<std::string> ReadMainFile(FileSystem& files, const std::string& projectFile) {
    OpenResult opened = files.OpenForReading(projectFile);
    if (!opened.stream) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(*opened.stream), std::istreambuf_iterator<char>()};
    return MainFileOfProject(text);
}

// The folder above one written as the compiler writes folders (empty for the
// current one, else ending in "\\" or ":"); none above a root or a drive.
std::optional<std::string> FolderAbove(const std::string& folder) {
    if (folder.empty()) return std::string("..\\");
    const std::string inner = folder.substr(0, folder.size() - 1);
    if (inner.empty() || folder.back() == ':' || inner.back() == ':') return std::nullopt;
    const PathParts parts = SplitPath(inner);
    const std::string last = parts.base + parts.extension;
    if (last == "..") return folder + "..\\";
    return parts.directory;
}

}  // namespace

std::optional<std::string> MainFileOfProject(std::string_view projectText) {
    std::optional<std::string> main;
    while (!projectText.empty()) {
        const std::size_t end = projectText.find('\n');
        std::string_view line = projectText.substr(0, end);
        projectText = end == std::string_view::npos ? std::string_view{} : projectText.substr(end + 1);
        line = line.substr(0, line.find('#'));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        if (UpperCased(std::string(Trimmed(line.substr(0, equals)))) != "MAIN") continue;
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (!value.empty()) main = std::string(value);
    }
    return main;
}

std::string ProjectMainFile(FileSystem& files, const std::string& file) {
    std::string folder = SplitPath(file).directory;
    std::string previous;
    for (int up = 0; up <= kMostFoldersUp; ++up) {
        const std::string candidate = folder + std::string(kProjectFileName);
        // Above the root the same folder comes again.
        const std::string shown = files.DisplayName(candidate);
        if (up > 0 && shown == previous) break;
        previous = shown;
        if (files.Exists(candidate)) {
            const std::optional<std::string> main = ReadMainFile(files, candidate);
            if (!main) return file;
            return folder + *main;
        }
        const std::optional<std::string> above = FolderAbove(folder);
        if (!above) break;
        folder = *above;
    }
    return file;
}

}  // namespace velco
