#include "core/code/program_image.h"

#include <algorithm>


namespace velco {

void ProgramImage::Create(std::uint32_t limit) {
    limit_ = limit > 65535 ? 65535 : limit;
    bytes_.assign(limit_ + 1, 0);
    emitAddress_ = kCodeStart;
    wrapped_ = false;
}

std::vector<std::uint8_t> ProgramImage::Slice(std::uint32_t from, std::uint32_t to) const {
    const std::uint32_t end = std::min<std::uint32_t>(to, static_cast<std::uint32_t>(bytes_.size()));
    std::vector<std::uint8_t> out;
    if (from < end) out.assign(bytes_.begin() + from, bytes_.begin() + end);
    out.resize(to > from ? to - from : 0);  // addresses beyond the image read as 0
    return out;
}

bool ProgramImage::Append(std::uint8_t value) {
    // An emission point of 0 means it has passed 65535 and wrapped.
    if (emitAddress_ > limit_ || wrapped_) return false;
    bytes_[emitAddress_] = value;
    emitAddress_ = static_cast<std::uint16_t>(emitAddress_ + 1);
    wrapped_ = emitAddress_ == 0;
    return true;
}

}  // namespace velco
