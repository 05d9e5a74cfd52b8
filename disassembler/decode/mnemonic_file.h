// KORV.MNE: one text template per opcode byte, 256 in all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "result.h"

namespace korv {

inline constexpr int kCommentColumn = 28;

// Entry n is the whole line (comment included) that describes opcode n.
using MnemonicTable = std::array<std::string, 256>;

// The byte that makes the instruction after it take SP where it would take
// X, and the line that opens the entries for the bytes after it.
inline constexpr std::uint8_t kStackPrefix = 0x9E;
inline constexpr std::string_view kStackPageMarker = "[9e]";

// What KORV.MNE describes: an entry per opcode and, when the file has the
// marker after them, an entry per byte after the prefix (its byte pattern
// counted from that byte on).
struct Mnemonics {
    Mnemonics() = default;
    Mnemonics(MnemonicTable opcodes) : table(std::move(opcodes)) {}
    MnemonicTable table;
    std::optional<MnemonicTable> stackPage;
};

// Reads the templates from a stream, or gives the console text that says
// why they cannot be used: empty lines and lines starting with ";"
// are skipped, a ";" anywhere but in column 28 is an error, and there must be
// exactly 256 entries; after them the marker line may open the prefix page,
// which then has exactly 256 entries as well. A CR before the LF is not part
// of the line. Each refusal ends with a line that names the line of the
// file where the reading stopped (and its text); displayPath is the file's
// name as it is shown there.
Result<Mnemonics> ReadMnemonicTable(std::istream& in, std::string_view displayPath = "KORV.MNE");

// As above from a file; displayPath is the path as it is to be shown.
Result<Mnemonics> LoadMnemonicFile(const std::filesystem::path& path, std::string_view displayPath);

}  // namespace korv
