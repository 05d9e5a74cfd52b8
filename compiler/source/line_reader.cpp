#include "source/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velco {
namespace {
constexpr char kCtrlZ = 0x1A;

// All three are below the blank: one comparison tells most text apart.
inline bool EndsText(char ch) {
    return static_cast<unsigned char>(ch) <= kCtrlZ && (ch == '\r' || ch == '\n' || ch == kCtrlZ);
}

// The length of the text up to the first line end or Ctrl-Z. All three are
// below 27, so eight bytes at a time are looked at: for n <= 128,
// (x - n*0x01..) & ~x & 0x80.. marks the top bit of the bytes of x below n,
// and the lowest mark is always right (only above a byte below n can a
// borrow mark another), so it tells where the first of them is. Such a byte
// may be a tab or another control character: the search then goes on after it.
std::size_t TextLength(const char* text, const char* stop) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    const char* at = text;
    while (stop - at >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t))) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, at, sizeof eight);
        const std::uint64_t below = (eight - kOnes * (kCtrlZ + 1)) & ~eight & kTops;
        if (below == 0) {
            at += sizeof eight;
            continue;
        }
        at += std::countr_zero(below) / 8;
        if (EndsText(*at)) return static_cast<std::size_t>(at - text);
        ++at;
    }
    while (at < stop && !EndsText(*at)) ++at;
    return static_cast<std::size_t>(at - text);
}

}  // namespace

std::uint64_t LineReader::Size() {
    const auto end = in_.pubseekoff(0, std::ios::end, std::ios::in);
    return end == std::streampos(std::streamoff(-1)) ? 0 : static_cast<std::uint64_t>(std::streamoff(end));
}

void LineReader::Seek(std::uint64_t offset) {
    const auto position = in_.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in);
    ended_ = position == std::streampos(std::streamoff(-1));
    offset_ = offset;
    next_ = end_ = 0;
}

bool LineReader::Fill() {
    next_ = 0;
    end_ = static_cast<std::size_t>(
        std::max<std::streamsize>(0, in_.sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()))));
    return end_ > 0;
}

void LineReader::KeepInAssembled(std::size_t length) {
    const std::size_t kept = std::min(length, keep_ - std::min(keep_, assembled_.size()));
    assembled_.append(buffer_.data() + next_, kept);
    if (kept < length) longerThanKept_ = true;
}

bool LineReader::ReadLine(std::string_view& line) {
    line = {};
    longerThanKept_ = false;
    if (ended_) return false;
    if (!Available() || buffer_[next_] == kCtrlZ) {
        ended_ = true;
        return false;
    }
    bool assembling = false;  // the line began in an earlier piece of the file
    for (;;) {
        const std::size_t length = TextLength(buffer_.data() + next_, buffer_.data() + end_);
        if (next_ + length == end_) {  // the line goes on in the next piece, or the file ends
            if (!assembling) assembled_.clear();
            assembling = true;
            KeepInAssembled(length);
            Consume(length);
            if (Available()) continue;
            ended_ = true;
            line = assembled_;
            return true;
        }
        if (assembling) {
            KeepInAssembled(length);
            line = assembled_;
        } else {
            line = std::string_view(buffer_.data() + next_, std::min(length, keep_));
            longerThanKept_ = length > keep_;
        }
        Consume(length);
        const char lineEnd = buffer_[next_];
        if (lineEnd == kCtrlZ) {
            ended_ = true;
            return true;
        }
        Consume(1);
        if (lineEnd == '\r' && next_ == end_ && !assembling) {
            // Whether a LF follows shows only in the next piece, which
            // takes the buffer's place.
            assembled_.assign(line);
            line = assembled_;
        }
        if (lineEnd == '\r' && Available() && buffer_[next_] == '\n') Consume(1);
        return true;
    }
}

bool LineReader::ReadLine(std::string& line) {
    std::string_view view;
    const bool read = ReadLine(view);
    line.assign(view);
    return read;
}

}  // namespace velco
