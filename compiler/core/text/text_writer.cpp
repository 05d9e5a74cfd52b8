#include "core/text/text_writer.h"

#include <algorithm>

namespace velco {

void TextWriter::Flush() {
    if (used_ != 0) sink_.Write({buffer_.data(), used_});
    used_ = 0;
}

void TextWriter::HandOnFullBuffer() {
    sink_.Write({buffer_.data(), kBufferSize});
    used_ -= kBufferSize;
    std::memmove(buffer_.data(), buffer_.data() + kBufferSize, used_);
}

void TextWriter::AppendInPieces(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), kBufferSize - used_);
        std::memcpy(buffer_.data() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
        if (used_ == kBufferSize) HandOnFullBuffer();
    }
}

void AppendWritten(std::string& text, const std::function<void(TextWriter& out)>& write) {
    StringSink written;
    TextWriter out(written);
    write(out);
    out.Flush();
    text += written.text;
}

}  // namespace velco
