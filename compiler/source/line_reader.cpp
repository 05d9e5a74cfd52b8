#include "source/line_reader.h"

namespace velco {
namespace {
constexpr int kCtrlZ = 0x1A;
}

void LineReader::Seek(std::uint64_t offset) {
    const auto position = in_.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in);
    ended_ = position == std::streampos(std::streamoff(-1));
    offset_ = offset;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    longerThanKept_ = false;
    if (ended_) return false;
    using Traits = std::streambuf::traits_type;
    int ch = in_.sgetc();
    if (ch == Traits::eof() || ch == kCtrlZ) {
        ended_ = true;
        return false;
    }
    for (;;) {
        ch = in_.sgetc();
        if (ch == Traits::eof() || ch == kCtrlZ) {
            ended_ = true;
            return true;
        }
        in_.sbumpc();
        ++offset_;
        if (ch == '\r') {
            if (in_.sgetc() == '\n') {
                in_.sbumpc();
                ++offset_;
            }
            return true;
        }
        if (ch == '\n') return true;
        if (line.size() < keep_)
            line += static_cast<char>(ch);
        else
            longerThanKept_ = true;
    }
}

}  // namespace velco
