// Text that goes to a file in pieces. A large output (the listing of a
// large program is megabytes) is written as it is made, through one buffer
// of a fixed size, instead of lying whole in memory first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velco {

// Where the pieces go: a file, or a string.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(std::string_view piece) = 0;
};

// Makes a file's text, handing it to the sink.
using TextProducer = std::function<void(TextSink&)>;

// Keeps everything in one string.
class StringSink : public TextSink {
public:
    void Write(std::string_view piece) override { text.append(piece); }
    std::string text;
};

// Gathers the small writes of a producer and hands them on to the sink in
// pieces of about kPieceSize characters. What is written goes on to
// buffer(): a producer may append to it directly and call PassFullPiece()
// after; Finish() hands on the rest.
class PieceWriter {
public:
    // Small enough to stay in the cache and to take few pages of memory.
    static constexpr std::size_t kPieceSize = 16 * 1024;

    // Room for a full piece and one more write beyond it.
    explicit PieceWriter(TextSink& sink) : sink_(sink) { buffer_.reserve(2 * kPieceSize); }

    std::string& buffer() { return buffer_; }
    void Append(std::string_view text) {
        buffer_.append(text);
        PassFullPiece();
    }
    void PassFullPiece() {
        if (buffer_.size() >= kPieceSize) Pass();
    }
    void Finish() {
        if (!buffer_.empty()) Pass();
    }

private:
    void Pass() {
        sink_.Write(buffer_);
        buffer_.clear();
    }

    TextSink& sink_;
    std::string buffer_;
};

}  // namespace velco
