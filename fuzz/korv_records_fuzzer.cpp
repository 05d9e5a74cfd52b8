// korv's loading of S-record and Intel HEX files fed arbitrary files.
//
// The first byte of the input picks how the file is taken (recognised by
// its content, forced to S-records, forced to Intel HEX) and whether
// ORG-ADRESSE moves it; the rest is the file, read by its path from a file
// in memory, as korv reads it.
//
// Whatever the file holds, it is loaded whole or refused with one of the
// loader's messages, never half: a refused file leaves every byte of the
// image as it was, and a loaded one changes no byte outside the regions it
// names. The regions are in address order, apart from each other, and
// begin at the origin; the span reaches the last region's end; a start
// address lies in a region. Reading the same text from a stream gives the
// same bytes, so no read goes beyond the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "program_file.h"
#include "record_file.h"

namespace {

using fuzzing::InputFile;
using fuzzing::Require;

constexpr std::uint8_t kUntouched = 0xA5;
constexpr std::string_view kShownName = "prog.s19";

bool IsLoaderMessage(const std::string& failure) {
    for (std::string_view start : {"\nFehler in der Datei prog.s19, Zeile ", "\nDie Datei prog.s19 enthaelt keine",
                                   "\nEs wurde versucht den Inhalt der Datei prog.s19 ", "\nIch konnte die Datei "})
        if (failure.starts_with(start)) return true;
    return false;
}

korv::FileFormat FormatOf(std::uint8_t choice) {
    switch (choice % 3) {
        case 0:
            return korv::FileFormat::Detect;
        case 1:
            return korv::FileFormat::SRecord;
        default:
            return korv::FileFormat::IntelHex;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const korv::FileFormat format = FormatOf(data[0]);
    const std::optional<std::uint32_t> origin =
        (data[0] & 0x80) != 0 ? std::optional<std::uint32_t>((data[0] & 0x70) << 9) : std::nullopt;
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

    static korv::MemoryImage memory;
    for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; ++a) memory.Set(a, kUntouched);
    const korv::Result<korv::LoadedFile> loaded =
        korv::LoadProgramFile(InputFile(file), kShownName, format, origin, memory);

    if (!loaded) {
        Require(IsLoaderMessage(loaded.Failure()), "a refusal is one of the loader's messages", loaded.Failure());
        Require(loaded.Failure().ends_with("\n"), "a refusal ends its line", loaded.Failure());
        for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; ++a)
            Require(memory.At(a) == kUntouched, "a refused file leaves the image as it was");
        return 0;
    }
    Require(loaded.Failure().empty(), "a loaded file comes without a message", loaded.Failure());

    // Raw binaries (recognised as none of the formats) are the binary
    // loader's, checked by its tests: here the record files count.
    if (loaded->format == korv::FileFormat::Binary) return 0;
    Require(format == korv::FileFormat::Detect || loaded->format == format, "a forced format is the one loaded");
    Require(!loaded->regions.empty(), "a loaded record file has a region");
    Require(loaded->regions.front().first == loaded->origin, "the origin is the lowest loaded address");
    Require(!origin || loaded->origin == *origin, "ORG-ADRESSE places the lowest byte");
    Require(loaded->regions.back().last - loaded->regions.front().first + 1u == loaded->span,
            "the span reaches the highest loaded byte");
    std::uint32_t outside = 0;
    for (std::size_t i = 0; i < loaded->regions.size(); ++i) {
        const korv::Region& region = loaded->regions[i];
        Require(region.first <= region.last, "a region runs upwards");
        if (i > 0) Require(region.first > loaded->regions[i - 1].last + 1u, "regions are apart and in order");
        for (std::uint32_t a = outside; a < region.first; ++a)
            Require(memory.At(a) == kUntouched, "no byte changes outside the regions");
        outside = region.last + 1u;
    }
    for (std::uint32_t a = outside; a < korv::MemoryImage::kSize; ++a)
        Require(memory.At(a) == kUntouched, "no byte changes outside the regions");
    if (loaded->startRecord) {
        bool inside = false;
        for (const korv::Region& region : loaded->regions)
            inside = inside || (*loaded->startRecord >= region.first && *loaded->startRecord <= region.last);
        Require(inside, "a start address lies in a region");
    }

    // The same text from a stream: the same bytes at the same places.
    std::istringstream in{std::string(file)};
    const korv::RecordFormat records =
        loaded->format == korv::FileFormat::SRecord ? korv::RecordFormat::SRecord : korv::RecordFormat::IntelHex;
    const korv::Result<korv::RecordImage> image = korv::ReadRecordFile(in, records, kShownName);
    Require(image.HasValue(), "the stream reads what the file read", image.Failure());
    const std::int64_t offset = static_cast<std::int64_t>(loaded->origin) - [&] {
        std::uint32_t lowest = 0;
        while (!image->given[lowest]) ++lowest;
        return static_cast<std::int64_t>(lowest);
    }();
    for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; ++a)
        if (image->given[a])
            Require(memory.At(static_cast<std::uint32_t>(a + offset)) == image->bytes[a],
                    "every record's byte is at its address");
    return 0;
}
