#include "program_file.h"

#include <fstream>
#include <string>

#include "binary_loader.h"
#include "dat_file.h"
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
    // The first line of a .dat, read no further than its length and a line end.
    std::string first(kDatFirstLine.size() + 3, '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(in.gcount()));
    if (const std::size_t end = first.find('\n'); end != std::string::npos && IsDatFirstLine(first.substr(0, end)))
        return FileFormat::Dat;
    in.clear();
    in.seekg(0);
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

// The lowest and the highest address a record image gives (it gives one).
struct Extent {
    std::uint32_t lowest;
    std::uint32_t highest;
    std::uint64_t Span() const { return highest - lowest + 1; }
};

Extent ExtentOf(const RecordImage& image) {
    Extent extent{0, MemoryImage::kSize - 1};
    while (!image.given[extent.lowest]) ++extent.lowest;
    while (!image.given[extent.highest]) --extent.highest;
    return extent;
}

// The bytes the image gives, each offset from its address.
void CopyGiven(const RecordImage& image, Extent extent, std::int64_t offset, MemoryImage& memory) {
    for (std::uint32_t a = extent.lowest; a <= extent.highest; ++a)
        if (image.given[a]) memory.Set(static_cast<std::uint32_t>(a + offset), image.bytes[a]);
}

Refusal NoData(std::string_view displayName) {
    return Refusal{ConsoleMessage(text::Framed(text::kRecordNoDataBefore, displayName, text::kRecordNoDataAfter))};
}

Result<LoadedFile> LoadRecordFile(const std::filesystem::path& path, std::string_view displayName, RecordFormat format,
                                  std::optional<std::uint32_t> origin, MemoryImage& memory) {
    std::ifstream in;
    if (!OpenInputFile(path, in)) return FileMissing(displayName);
    const Result<RecordImage> records = ReadRecordFile(in, format, displayName);
    if (!records) return Refusal{records.Failure()};
    const RecordImage& image = *records;
    if (image.given.none()) return NoData(displayName);

    const Extent extent = ExtentOf(image);
    const std::uint64_t span = extent.Span();
    // ORG-ADRESSE places the lowest byte, as it places a raw file's first.
    const std::uint32_t placed = origin.value_or(extent.lowest);
    if (placed >= MemoryImage::kSize || span > MemoryImage::kSize - placed)
        return OutOfAddressSpace(displayName, placed, span);
    const std::int64_t offset = static_cast<std::int64_t>(placed) - static_cast<std::int64_t>(extent.lowest);

    LoadedFile loaded;
    loaded.format = format == RecordFormat::SRecord ? FileFormat::SRecord : FileFormat::IntelHex;
    loaded.origin = placed;
    loaded.span = span;
    loaded.regions = RegionsOf(image, offset);
    // Linkers often write 0 as the start address: only one that names a
    // loaded byte counts.
    if (image.startAddress && *image.startAddress < MemoryImage::kSize && image.given[*image.startAddress])
        loaded.startRecord = static_cast<std::uint16_t>(*image.startAddress + offset);
    CopyGiven(image, extent, offset, memory);
    return loaded;
}

// The SYS bytes at origin (nothing: 0xfd01), the BASIC bytes only with
// uprogbase, at uprogbase + 4.
Result<LoadedFile> LoadDatFile(const std::filesystem::path& path, std::string_view displayName,
                               std::optional<std::uint32_t> origin, std::optional<std::uint16_t> uprogbase,
                               MemoryImage& memory) {
    std::ifstream in;
    if (!OpenInputFile(path, in)) return FileMissing(displayName);
    const Result<DatContent> content = ReadDatFile(in, displayName);
    if (!content) return Refusal{content.Failure()};

    struct Part {
        std::uint32_t at;
        const std::vector<std::uint8_t>* bytes;
    };
    std::vector<Part> parts;
    const std::uint32_t sysAt = origin.value_or(kDefaultAddress);
    if (!content->sys.empty()) parts.push_back({sysAt, &content->sys});
    if (uprogbase && !content->basic.empty())
        parts.push_back({*uprogbase + std::uint32_t{kDatBasicOffset}, &content->basic});
    for (const Part& part : parts)
        if (part.at >= MemoryImage::kSize || part.bytes->size() > MemoryImage::kSize - part.at)
            return OutOfAddressSpace(displayName, part.at, part.bytes->size());
    if (parts.empty()) return NoData(displayName);

    // The two parts as a record file's bytes: one map of loaded addresses,
    // where the SYS bytes win over BASIC bytes they overlap.
    RecordImage image;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        for (std::size_t i = 0; i < part->bytes->size(); ++i) {
            image.given[part->at + i] = true;
            image.bytes[part->at + i] = (*part->bytes)[i];
        }
    const Extent extent = ExtentOf(image);
    LoadedFile loaded;
    loaded.format = FileFormat::Dat;
    loaded.origin = extent.lowest;
    loaded.span = extent.Span();
    loaded.regions = RegionsOf(image, 0);
    loaded.startRecord = static_cast<std::uint16_t>(parts.front().at);
    CopyGiven(image, extent, 0, memory);
    return loaded;
}

}  // namespace

Result<LoadedFile> LoadProgramFile(const std::filesystem::path& path, std::string_view displayName, FileFormat format,
                                   std::optional<std::uint32_t> origin, MemoryImage& memory,
                                   std::optional<std::uint16_t> uprogbase) {
    if (format == FileFormat::Detect) format = Recognise(path);
    if (format == FileFormat::Dat) return LoadDatFile(path, displayName, origin, uprogbase, memory);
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
    if (*size > 0)
        loaded.regions.push_back({static_cast<std::uint16_t>(at), static_cast<std::uint16_t>(at + *size - 1)});
    return loaded;
}

}  // namespace korv
