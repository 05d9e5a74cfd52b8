// Text written through a buffer of fixed size that is handed to a sink
// whenever it fills: a large program's listing runs to megabytes, which
// need never lie in memory as a whole. Short pieces can be written in place
// into Room(), digits among them.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/text_sink.h"

namespace velco {

class TextWriter {
public:
    // Each full buffer is one write to the file: large enough that a
    // listing of megabytes takes few writes, small enough to take few pages.
    // Every piece but the last has exactly this size, so that the writes
    // begin at multiples of it: the file system then keeps the file in
    // large blocks, and a write of a megabyte takes it a good part less time.
    static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
    // The most Room() gives: what is written in place past the end of the
    // buffer is moved to its front once the full buffer is handed on.
    static constexpr std::size_t kMaxRoom = 512;

    explicit TextWriter(TextSink& sink) : sink_(sink) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // At least `bytes` (at most kMaxRoom) free places to write into;
    // Advance() takes what was written. Less than a full buffer is ever
    // held, so the room is always there.
    char* Room(std::size_t bytes) {
        if (bytes > kMaxRoom) throw std::length_error("more room asked of a TextWriter than it gives");
        return buffer_.data() + used_;
    }
    void Advance(const char* end) {
        used_ = static_cast<std::size_t>(end - buffer_.data());
        if (used_ >= kBufferSize) HandOnFullBuffer();
    }

    void Append(char ch) {
        buffer_[used_++] = ch;
        if (used_ == kBufferSize) HandOnFullBuffer();
    }
    void Append(std::string_view text) {
        if (text.size() < kBufferSize - used_) {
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
    // Hands on the first kBufferSize characters and keeps what lies past them.
    void HandOnFullBuffer();

    TextSink& sink_;
    std::array<char, kBufferSize + kMaxRoom> buffer_;
    std::size_t used_ = 0;  // always less than kBufferSize between calls
};

// Appends what `write` writes to the text, for callers that want it as a string.
void AppendWritten(std::string& text, const std::function<void(TextWriter& out)>& write);

}  // namespace velco
