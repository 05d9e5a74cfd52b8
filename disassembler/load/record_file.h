// Motorola S-records and Intel HEX: text files in which each record gives
// bytes for addresses of its own, as linkers for the 68HC08 write them.
#pragma once

#include <bitset>
#include <cstdint>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

#include "memory_image.h"
#include "result.h"

namespace korv {

enum class RecordFormat : std::uint8_t { SRecord, IntelHex };

// What a record file gives: a byte for some of the 65536 addresses, and the
// start address that its start record names, if it has one.
struct RecordImage {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(MemoryImage::kSize, 0);
    std::bitset<MemoryImage::kSize> given;
    std::optional<std::uint32_t> startAddress;
};

// The longest line a record can need (255 data bytes, a 32-bit address and
// the record's frame), with room for trailing blanks.
inline constexpr std::size_t kLongestRecordLine = 600;

// The format of the file's first non-empty line when it has the form of a
// record of either format (its checksum is checked when the file is read);
// nothing otherwise (a raw binary).
// Reads no further than that line, and gives up after a few hundred empty
// lines or one line longer than a record.
std::optional<RecordFormat> RecogniseRecordFormat(std::istream& in);

// Reads every record up to the end record (or the end of the file).
// S-records: S1, S2 and S3 give data, S9, S8 and S7 the start address, S0
// and S5/S6 are skipped. Intel HEX: 00 gives data, 01 ends the file, 03 and
// 05 give the start address, 02 and 04 must give an upper address of 0.
// Checksums are verified; hexadecimal digits may be of either case; a CR
// before the LF and blank lines do not matter. A broken record, a wrong
// checksum, a byte beyond 0xffff or two records that give one address
// different bytes refuse the whole file, with the console text that names
// the file (as displayName), the line and what is wrong.
Result<RecordImage> ReadRecordFile(std::istream& in, RecordFormat format, std::string_view displayName);

// "Fehler in der Datei NAME, Zeile N: what", as the console shows it: the
// refusal of a record file and of velco's .dat file.
Refusal FileLineRefusal(std::string_view displayName, std::uint64_t line, std::string_view what);

}  // namespace korv
