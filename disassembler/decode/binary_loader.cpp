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

Refusal OutOfRange(std::string_view displayName, std::uint32_t origin, std::uint64_t fileSize) {
    const auto end = static_cast<std::int64_t>(origin) + static_cast<std::int64_t>(fileSize) - 1;
    std::string message;
    message += "Es wurde versucht den Inhalt der Datei ";
    message += displayName;
    message += " in den Speicher ";
    message += "ab Adresse $" + UpperHex(origin) + " bis $" + UpperHex(end) + " zu laden. ";
    message += "Dieser Bereich liegt ausserhalb des gueltigen Adressraums der an ";
    message += "Adresse $0 beginnt und bis Adresse $ffff reicht. ";
    message += "Bitte die Groesse der Datei (" + std::to_string(fileSize) + ") und deren Offset im ";
    message += "Speicher (Org=$" + UpperHex(origin) + ") ueberpruefen.";
    return {"\n" + WordWrap(message)};
}

bool Fits(std::uint32_t origin, std::uint64_t fileSize) {
    return origin < MemoryImage::kSize && fileSize <= RoomFrom(origin);
}

}  // namespace

Result<std::uint64_t> LoadBinaryFile(const std::filesystem::path& path, std::string_view displayName,
                                     std::uint32_t origin, MemoryImage& memory) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    std::ifstream in;
    if (!error && !std::filesystem::is_directory(status)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        const std::string message = std::string(text::kBinaryMissingBefore) + std::string(displayName) +
                                    std::string(text::kBinaryMissingAfter);
        return Refusal{"\n" + WordWrap(message)};
    }

    // A regular file says its size up front; a pipe or device only by being
    // read, so at most one byte more than fits is taken from it.
    const bool regular = std::filesystem::is_regular_file(status);
    if (regular) {
        const std::uint64_t size = std::filesystem::file_size(path, error);
        if (!error && !Fits(origin, size)) return OutOfRange(displayName, origin, size);
    }
    if (!Fits(origin, 0)) return OutOfRange(displayName, origin, 0);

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
    if (!Fits(origin, count)) return OutOfRange(displayName, origin, count);
    return count;
}

}  // namespace korv
