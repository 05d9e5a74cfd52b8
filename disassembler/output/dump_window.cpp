#include "dump_window.h"

#include "hex_text.h"

namespace korv {
namespace {

// 0-based columns of the row.
constexpr int kFirstHexColumn = 8;      // byte 0 in columns 9-10
constexpr int kSecondGroupColumn = 37;  // byte 8 in columns 38-39
constexpr int kSeparatorColumn = 33;    // "--" in columns 34-35
constexpr int kCharacterColumn = 63;    // columns 64-79
constexpr int kHexStep = 3;

}  // namespace

std::string DumpRow(const MemoryImage& memory, std::uint16_t address) {
    std::string row(80, ' ');
    row.replace(0, 4, LowerHex(address, 4));
    row.replace(4, 2, " :");
    row.replace(kSeparatorColumn, 2, "--");
    for (int i = 0; i < kDumpBytesPerRow; ++i) {
        const std::uint8_t b = memory.At(address + static_cast<std::uint32_t>(i));
        const int column = i < 8 ? kFirstHexColumn + kHexStep * i : kSecondGroupColumn + kHexStep * (i - 8);
        row.replace(static_cast<std::size_t>(column), 2, LowerHex(b, 2));
        row[kCharacterColumn + static_cast<std::size_t>(i)] = b < 0x20 ? '.' : static_cast<char>(b);
    }
    return row;
}

}  // namespace korv
