// Reading text files line by line.
//
// A line ends at CR; a LF right after the CR belongs to that line end, and a
// LF on its own ends a line as well, so files written on DOS and on Linux
// read alike. Ctrl-Z ends the file. Any other byte, NUL included, is text.
// Only the first `keep` characters of a line are kept, so an endless line
// costs no memory; `longerThanKept` tells that characters were dropped.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace velco {

class LineReader {
public:
    LineReader(std::istream& in, std::size_t keep) : in_(*in.rdbuf()), keep_(keep) {}

    // Positions the reader at a byte offset (the start of a line).
    void Seek(std::uint64_t offset);
    // Reads the next line; false at the end of the file.
    bool ReadLine(std::string& line);
    // Offset of the first byte not yet read.
    std::uint64_t offset() const { return offset_; }
    bool longerThanKept() const { return longerThanKept_; }

private:
    std::streambuf& in_;
    std::size_t keep_;
    std::uint64_t offset_ = 0;
    bool ended_ = false;
    bool longerThanKept_ = false;
};

}  // namespace velco
