// Text written through a buffer of fixed size that is handed to a sink
// whenever it fills: a large program's listing runs to megabytes, which
// need never lie in memory as a whole. Short pieces can be written in place
// into Room(), digits among them.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace velco {

class TextWriter {
public:
    using Sink = std::function<void(std::string_view piece)>;
    // Each full buffer is one write to the file: large enough that a
    // listing of megabytes takes few writes, small enough to take few pages.
    static constexpr std::size_t kBufferSize = 64 * 1024;

    explicit TextWriter(Sink sink) : sink_(std::move(sink)) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // At least `bytes` (at most a few hundred) free places to write into;
    // Advance() takes what was written.
    char* Room(std::size_t bytes) {
        if (kBufferSize - used_ < bytes) Flush();
        return buffer_.data() + used_;
    }
    void Advance(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

    void Append(char ch) {
        if (used_ == kBufferSize) Flush();
        buffer_[used_++] = ch;
    }
    void Append(std::string_view text) {
        if (text.size() <= kBufferSize - used_) {
            std::memcpy(buffer_.data() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            AppendInPieces(text);
        }
    }

    // Hands on what the buffer holds; the last piece of a text too.
    void Flush();

private:
    void AppendInPieces(std::string_view text);

    Sink sink_;
    std::array<char, kBufferSize> buffer_;
    std::size_t used_ = 0;
};

// Appends what `write` writes to the text, for callers that want it as a string.
void AppendWritten(std::string& text, const std::function<void(TextWriter& out)>& write);

}  // namespace velco
