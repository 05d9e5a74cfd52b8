#include "program_file.h"

#include <fstream>
#include <string>

#include "binary_loader.h"
#include "messages.h"
#include "record_file.h"
#include "word_wrap.h"

namespace korv {
namespace {

// Only a regular file is looked into: a pipe or a device could not be read
// a second time, and is taken as a raw binary.
FileFormat Recognise(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return FileFormat::Binary;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return FileFormat::Binary;
    const std::optional<RecordFormat> format = RecogniseRecordFormat(in);
    if (!format) return FileFormat::Binary;
    return *format == RecordFormat::SRecord ? FileFormat::SRecord : FileFormat::IntelHex;
}

std::vector<Region> RegionsOf(const RecordImage& image, std::int64_t offset) {
    std::vector<Region> regions;
    for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a) {
        if (!image.given[a]) continue;
        const auto moved = static_cast<std::uint16_t>(a + offset);
        if (!regions.empty() && a > 0 && image.given[a - 1]) {
            regions.back().last = moved;
        } else {
            regions.push_back({moved, moved});
        }
    }
    return regions;
}

Result<LoadedFile> LoadRecordFile(const std::filesystem::path& path, std::string_view displayName, RecordFormat format,
                                  std::optional<std::uint32_t> origin, MemoryImage& memory) {
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
    if (!in.is_open()) return FileMissing(displayName);
    const Result<RecordImage> records = ReadRecordFile(in, format, displayName);
    if (!records) return Refusal{records.Failure()};
    const RecordImage& image = *records;
    if (image.given.none())
        return Refusal{ConsoleMessage(text::Framed(text::kRecordNoDataBefore, displayName, text::kRecordNoDataAfter))};

    std::uint32_t lowest = 0;
    while (!image.given[lowest]) ++lowest;
    std::uint32_t highest = MemoryImage::kSize - 1;
    while (!image.given[highest]) --highest;
    const std::uint64_t span = highest - lowest + 1;
    // ORG-ADRESSE places the lowest byte, as it places a raw file's first.
    const std::uint32_t placed = origin.value_or(lowest);
    if (placed >= MemoryImage::kSize || span > MemoryImage::kSize - placed)
        return OutOfAddressSpace(displayName, placed, span);
    const std::int64_t offset = static_cast<std::int64_t>(placed) - static_cast<std::int64_t>(lowest);

    LoadedFile loaded;
    loaded.format = format == RecordFormat::SRecord ? FileFormat::SRecord : FileFormat::IntelHex;
    loaded.origin = placed;
    loaded.span = span;
    loaded.regions = RegionsOf(image, offset);
    // Linkers often write 0 as the start address: only one that names a
    // loaded byte counts.
    if (image.startAddress && *image.startAddress < MemoryImage::kSize && image.given[*image.startAddress])
        loaded.startRecord = static_cast<std::uint16_t>(*image.startAddress + offset);
    for (std::uint32_t a = lowest; a <= highest; ++a)
        if (image.given[a]) memory.Set(static_cast<std::uint32_t>(a + offset), image.bytes[a]);
    return loaded;
}

}  // namespace

Result<LoadedFile> LoadProgramFile(const std::filesystem::path& path, std::string_view displayName,
                                   FileFormat format, std::optional<std::uint32_t> origin, MemoryImage& memory) {
    if (format == FileFormat::Detect) format = Recognise(path);
    if (format == FileFormat::SRecord || format == FileFormat::IntelHex)
        return LoadRecordFile(path, displayName,
                              format == FileFormat::SRecord ? RecordFormat::SRecord : RecordFormat::IntelHex, origin,
                              memory);

    const std::uint32_t at = origin.value_or(kDefaultAddress);
    const Result<std::uint64_t> size = LoadBinaryFile(path, displayName, at, memory);
    if (!size) return Refusal{size.Failure()};
    LoadedFile loaded;
    loaded.origin = at;
    loaded.span = *size;
    if (*size > 0) loaded.regions.push_back({static_cast<std::uint16_t>(at), static_cast<std::uint16_t>(at + *size - 1)});
    return loaded;
}

}  // namespace korv
