// Every entry below a directory, to show that a program run left a tree as
// it was, or changed only what it was asked to.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace veltrix::testing {

// Relative path -> kind and content of the entry, or where a link points.
using DirectoryTree = std::map<std::string, std::string>;

inline DirectoryTree SnapshotOf(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    DirectoryTree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();  // links not followed
        if (entry.is_symlink()) {
            tree[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            tree[name] = "directory";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            tree[name] = "file " + content.str();
        }
    }
    return tree;
}

}  // namespace veltrix::testing
