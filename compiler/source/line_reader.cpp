#include "source/line_reader.h"

#include <algorithm>

namespace velco {
namespace {
constexpr char kCtrlZ = 0x1A;

// All three are below the blank: one comparison tells most text apart.
inline bool EndsText(char ch) {
    return static_cast<unsigned char>(ch) <= kCtrlZ && (ch == '\r' || ch == '\n' || ch == kCtrlZ);
}
}  // namespace

void LineReader::Seek(std::uint64_t offset) {
    const auto position = in_.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in);
    ended_ = position == std::streampos(std::streamoff(-1));
    offset_ = offset;
    next_ = end_ = 0;
}

bool LineReader::Fill() {
    next_ = 0;
    end_ = static_cast<std::size_t>(std::max<std::streamsize>(
        0, in_.sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()))));
    return end_ > 0;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    longerThanKept_ = false;
    if (ended_) return false;
    if (!Available() || buffer_[next_] == kCtrlZ) {
        ended_ = true;
        return false;
    }
    for (;;) {
        if (!Available()) {
            ended_ = true;
            return true;
        }
        const char* text = buffer_.data() + next_;
        const char* stop = buffer_.data() + end_;
        const std::size_t length = static_cast<std::size_t>(std::find_if(text, stop, [](char ch) { return EndsText(ch); }) - text);
        const std::size_t kept = std::min(length, keep_ - std::min(keep_, line.size()));
        line.append(text, kept);
        if (kept < length) longerThanKept_ = true;
        Consume(length);
        if (next_ == end_) continue;  // the line goes on in the next piece
        const char lineEnd = buffer_[next_];
        if (lineEnd == kCtrlZ) {
            ended_ = true;
            return true;
        }
        Consume(1);
        if (lineEnd == '\r' && Available() && buffer_[next_] == '\n') Consume(1);
        return true;
    }
}

}  // namespace velco
