// One compilation of a program in memory, and what the server needs of it:
// the diagnostics of every file it read, the names it defined with the
// places where each is defined and used, and the INCLUDE names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/velco.h"
#include "workspace_files.h"

namespace velco::lsp {

struct AnalysisSettings {
    bool warnings = true;  // velco -W
    bool reduced = false;  // as velco084 compiles
};

// A place in a file the compilation read: line and column as the compiler
// counts them (from 1, in characters), and the length in characters.
struct Place {
    int file = 0;
    std::uint32_t line = 0;
    std::uint32_t column = 0;  // 0: the whole line
    std::uint32_t length = 0;
};

// A hint the compiler gave right after an error or warning: what was
// probably meant, at its own token.
struct Hint {
    Place place;
    std::string message;                    // UTF-8, without "Hinweis: "
    std::vector<std::string> replacements;  // UTF-8: what the hint offers to write at its place
};

struct Finding {
    bool warning = false;
    Place place;
    std::string message;                    // UTF-8, as velco prints it
    std::vector<std::string> replacements;  // UTF-8: what the message offers to write at its place
    std::vector<Hint> hints;
};

// A mention of a name of the program (an index into `symbols`) or of an
// INCLUDE file (an index into `files`).
struct Mention {
    enum class Target { kSymbol, kIncludeFile };
    Target target = Target::kSymbol;
    int index = 0;
    Place place;
    bool definition = false;
};

// A predefined name: a system variable or a named constant.
struct PredefinedName {
    std::string name;
    std::uint8_t kind = 0;
    std::uint16_t value = 0;
};

struct Analysis {
    std::string mainPath;            // absolute host path of the main file
    std::vector<std::string> files;  // absolute host paths of every file read; the main file first
    std::vector<Finding> findings;
    std::unique_ptr<ListingNotes> notes;
    std::optional<listing::ProgramNames> names;
    std::vector<Mention> mentions;
    std::vector<PredefinedName> predefined;

    int FileIndex(const std::string& path) const;
    const std::vector<listing::ProgramSymbol>& symbols() const;
    // The tokens of a line of a file, or null when it was not read.
    const NotedLine* Line(int file, std::uint32_t line) const;
};

// Compiles the program whose main file is at the absolute path, reading
// through `files`, from the main file's folder as a user runs velco there.
Analysis Analyze(const std::string& mainPath, WorkspaceFiles& files, const AnalysisSettings& settings);

}  // namespace velco::lsp
