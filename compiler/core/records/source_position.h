// Where something is written in the source: the main-file line that classic
// diagnostics show, and the file, line and column where the text really is.
//
// Diagnostics, the end-of-compilation reports, the listing and the record of
// where each name is defined and used all speak of places this way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velco {

struct SourcePosition {
    // The line of the main file (the one of the outermost INCLUDE while an
    // included file is read): what "Zeile N" shows.
    std::uint32_t mainLine = 0;
    // The file that holds the text, as an index into the run's SourceFiles;
    // -1 when the position belongs to no file.
    int file = -1;
    std::uint32_t line = 0;    // 1-based line in that file
    std::uint32_t column = 0;  // 1-based character in that line; 0 when not known

    bool InFile() const { return file >= 0; }
};

// The token a diagnostic is about, as the compiler decided it where it
// found the fault: where it begins in its line and how long it is, in
// characters of the line as the compiler reads it (code page 437, one byte a
// character) and in bytes of the line in UTF-8, as editors that keep their
// text in UTF-8 count them (a UTF-8 file's own bytes; for a code page 437
// file two bytes for an umlaut). A column of 0 means no token:
// the diagnostic is about its line as a whole. A length of 0 with a column
// is a place between tokens, such as the end of a statement that stops
// too early.
struct TokenSpan {
    std::uint32_t column = 0;
    std::uint32_t length = 0;
    std::uint32_t byteColumn = 0;
    std::uint32_t byteLength = 0;

    bool Known() const { return column > 0; }
};

// The files a run has read, each once, in the order they were first opened.
class SourceFiles {
public:
    struct File {
        std::string name;         // as the compiler names it (upper case, "\" separators)
        std::string displayPath;  // as the user can open it from the current directory
    };

    // The index of the file of that name, added when new.
    int Add(const std::string& name, const std::string& displayPath) {
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (files_[i].name == name) return static_cast<int>(i);
        files_.push_back({name, displayPath});
        return static_cast<int>(files_.size() - 1);
    }
    int Find(const std::string& name) const {
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (files_[i].name == name) return static_cast<int>(i);
        return -1;
    }
    const File& operator[](int index) const { return files_[static_cast<std::size_t>(index)]; }
    std::size_t size() const { return files_.size(); }

private:
    std::vector<File> files_;
};

}  // namespace velco
