// The project file ".velco": a folder's note of its program's main file.
//
//     # Lauflicht
//     main = MAIN.BAS
//
// One setting a line, `key = value` (the key in any case, blanks around "="
// optional), "#" begins a comment; the main file's path is relative to the
// folder of the .velco. Only `velco --project`, the editor plugins and the
// language server read it; a plain `velco FILE` never does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velco {

class FileSystem;

// The main file a project file's text names, as written; none when it names
// none.
std::optional<std::string> MainFileOfProject(std::string_view projectText);

// The main file of the program that the file (a compiler file name) belongs
// to: the one the nearest .velco at or above the file's folder names, with
// that folder in front; the file itself where none names one.
std::string ProjectMainFile(FileSystem& files, const std::string& file);

}  // namespace velco
