#include "source/file_names.h"

#include "core/compiler_context.h"
#include "source/file_system.h"

namespace velco {

PathParts SplitPath(std::string_view path) {
    while (!path.empty() && (path.front() == ' ' || path.front() == '"')) path.remove_prefix(1);
    while (!path.empty() && (path.back() == ' ' || path.back() == '"')) path.remove_suffix(1);
    std::string p(path);
    for (char& ch : p)
        if (ch == '/') ch = '\\';

    std::size_t dot = std::string::npos;
    std::size_t directoryEnd = 0;  // characters belonging to the directory
    for (std::size_t i = p.size(); i-- > 0;) {
        if (p[i] == '\\' || p[i] == ':') {
            directoryEnd = i + 1;
            break;
        }
        if (p[i] == '.' && dot == std::string::npos) dot = i;
    }
    PathParts parts;
    parts.directory = p.substr(0, directoryEnd);
    const std::size_t baseEnd = dot == std::string::npos ? p.size() : dot;
    parts.base = p.substr(directoryEnd, baseEnd - directoryEnd);
    parts.extension = dot == std::string::npos ? "" : p.substr(dot);
    return parts;
}

namespace {

// A directory that starts at the current one: neither from the root nor on
// a drive.
bool IsRelativeDirectory(const std::string& directory) {
    return !directory.empty() && directory[0] != '\\' && directory.find(':') == std::string::npos;
}

}  // namespace

bool ResolveFileName(Compiler& c, std::string& name) {
    const PathParts parts = SplitPath(name);
    // From the root or on a drive: the name as it is.
    if (!parts.directory.empty() && !IsRelativeDirectory(parts.directory)) return false;
    // The language's own places: a name without a directory beside the main
    // file, else from the current directory; a project's own folders
    // (LIB\UTILS.BAS) from the current directory first, as always, and then
    // below the main file's directory, so that they are found from wherever
    // the compiler is started.
    const std::string mainDirectory = SplitPath(c.sourceFile).directory;
    const std::string belowMain = mainDirectory + parts.directory + parts.base + parts.extension;
    if (parts.directory.empty()) {
        if (c.files.Exists(belowMain)) {
            name = belowMain;
            return false;
        }
        if (c.files.Exists(name)) return false;
    } else {
        if (c.files.Exists(name)) return false;
        if (!mainDirectory.empty() && c.files.Exists(belowMain)) {
            name = belowMain;
            return false;
        }
    }
    for (const std::string& folder : c.settings.includeFolders) {
        std::string candidate = folder;
        if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != '/' && candidate.back() != ':')
            candidate += '\\';
        candidate += name;
        if (c.files.Exists(candidate)) {
            name = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace velco
