#include "binary_loader.h"

#include <array>
#include <fstream>

#include "hex_text.h"
#include "messages.h"
#include "word_wrap.h"

namespace korv {
namespace {

constexpr std::size_t kPieceSize = 1000;

// Bytes the image can take from origin on.
std::uint64_t RoomFrom(std::uint32_t origin) { return origin < MemoryImage::kSize ? MemoryImage::kSize - origin : 0; }

bool Fits(std::uint32_t origin, std::uint64_t fileSize) {
    return origin < MemoryImage::kSize && fileSize <= RoomFrom(origin);
}

}  // namespace

Refusal OutOfAddressSpace(std::string_view displayName, std::uint32_t origin, std::uint64_t size) {
    const auto end = static_cast<std::int64_t>(origin) + static_cast<std::int64_t>(size) - 1;
    std::string message;
    message += text::kRangeFile;
    message += displayName;
    message += text::kRangeInto;
    message += std::string(text::kRangeFrom) + UpperHex(origin) + std::string(text::kRangeTo) + UpperHex(end) +
        std::string(text::kRangeLoad);
    message += text::kRangeOutside;
    message += text::kRangeSpace;
    message += std::string(text::kRangeSize) + std::to_string(size) + std::string(text::kRangeOffset);
    message += std::string(text::kRangeOrigin) + UpperHex(origin) + std::string(text::kRangeCheck);
    return {ConsoleMessage(message)};
}

Refusal FileMissing(std::string_view displayName) {
    return {ConsoleMessage(text::Framed(text::kBinaryMissingBefore, displayName, text::kBinaryMissingAfter))};
}

bool OpenInputFile(const std::filesystem::path& path, std::ifstream& in) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
    return in.is_open();
}

Result<std::uint64_t> LoadBinaryFile(const std::filesystem::path& path, std::string_view displayName,
                                     std::uint32_t origin, MemoryImage& memory) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    std::ifstream in;
    if (!error && !std::filesystem::is_directory(status)) in.open(path, std::ios::binary);
    if (!in.is_open()) return FileMissing(displayName);

    // A regular file says its size up front; a pipe or device only by being
    // read, so at most one byte more than fits is taken from it.
    const bool regular = std::filesystem::is_regular_file(status);
    if (regular) {
        const std::uint64_t size = std::filesystem::file_size(path, error);
        if (!error && !Fits(origin, size)) return OutOfAddressSpace(displayName, origin, size);
    }
    if (!Fits(origin, 0)) return OutOfAddressSpace(displayName, origin, 0);

    const std::uint64_t limit = RoomFrom(origin) + 1;
    std::array<char, kPieceSize> piece{};
    std::uint64_t count = 0;
    while (count < limit && in) {
        in.read(piece.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(piece.size(), limit - count)));
        const auto got = static_cast<std::uint64_t>(in.gcount());
        for (std::uint64_t i = 0; i < got && count + i < RoomFrom(origin); ++i)
            memory.Set(origin + static_cast<std::uint32_t>(count + i), static_cast<std::uint8_t>(piece[i]));
        count += got;
    }
    if (!Fits(origin, count)) return OutOfAddressSpace(displayName, origin, count);
    return count;
}

}  // namespace korv
