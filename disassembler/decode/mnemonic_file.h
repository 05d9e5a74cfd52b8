// KORV.MNE: one text template per opcode byte, 256 in all.
#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "result.h"

namespace korv {

inline constexpr int kCommentColumn = 28;

// Entry n is the whole line (comment included) that describes opcode n.
using MnemonicTable = std::array<std::string, 256>;

// Reads the templates from a stream, or gives the console text that says
// why they cannot be used: empty lines and lines starting with ";"
// are skipped, a ";" anywhere but in column 28 is an error, and there must be
// exactly 256 entries. A CR before the LF is not part of the line.
Result<MnemonicTable> ReadMnemonicTable(std::istream& in);

// As above from a file; displayPath is the path as it is to be shown.
Result<MnemonicTable> LoadMnemonicFile(const std::filesystem::path& path, std::string_view displayPath);

}  // namespace korv
