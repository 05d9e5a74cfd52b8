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
#include <string_view>
#include <vector>

namespace velco {

class LineReader {
public:
    static constexpr std::size_t kBufferSize = 16384;

    LineReader(std::istream& in, std::size_t keep) : in_(*in.rdbuf()), keep_(keep), buffer_(kBufferSize) {}

    // How many characters of a line are kept from now on.
    void SetKeep(std::size_t keep) { keep_ = keep; }
    // The size of the file in bytes; the reader is then positioned with Seek.
    std::uint64_t Size();
    // Positions the reader at a byte offset (the start of a line).
    void Seek(std::uint64_t offset);
    // Reads the next line; false at the end of the file. The view holds
    // until the next call: most lines are seen where they lie in the
    // buffer, without a copy.
    bool ReadLine(std::string_view& line);
    // The same into a string of the caller's.
    bool ReadLine(std::string& line);
    // Offset of the first byte not yet read.
    std::uint64_t offset() const { return offset_; }
    bool longerThanKept() const { return longerThanKept_; }

private:
    // Reads the next piece of the file into the buffer; false at its end.
    bool Fill();
    // True when a byte is left to read (filling the buffer as needed).
    bool Available() { return next_ < end_ || Fill(); }
    // Keeps the part of the line that lies in the buffer in `assembled_`,
    // before the buffer is filled again.
    void KeepInAssembled(std::size_t length);
    void Consume(std::size_t count) {
        next_ += count;
        offset_ += count;
    }

    std::streambuf& in_;
    std::size_t keep_;
    // The file is read in pieces and its lines are found in the buffer, not
    // a character at a time through the stream.
    std::vector<char> buffer_;
    std::string assembled_;  // a line that the buffer does not hold whole
    std::size_t next_ = 0;   // first byte of the buffer not yet read
    std::size_t end_ = 0;    // one past the last byte in the buffer
    std::uint64_t offset_ = 0;
    bool ended_ = false;
    bool longerThanKept_ = false;
};

}  // namespace velco
