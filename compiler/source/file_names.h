// File names as the compiler's sources write them.
#pragma once

#include <string>
#include <string_view>

namespace velco {

struct Compiler;

struct PathParts {
    std::string directory;  // with its final "\" or ":"
    std::string base;
    std::string extension;  // with its dot
};

// Splits a path; "/" counts as "\".
PathParts SplitPath(std::string_view path);

// A name without a directory refers to the main source file's directory
// when such a file exists there; otherwise it is left as it is. A name with
// a relative directory that is not found from the current directory is
// looked up below the main source file's directory as well. A name found in
// none of these places is looked for in the folders of -I, in order; true
// when it was found there.
bool ResolveFileName(Compiler& c, std::string& name);

}  // namespace velco
