// Shared helpers of the disassembler tests.
#pragma once

#include <cstdint>
#include <vector>
#include <map>
#include <string>

#include "memory_image.h"
#include "mnemonic_file.h"

namespace korv::testing {

// The table shipped as KORV.MNE, and with it its prefix page.
const MnemonicTable& ShippedTable();
const Mnemonics& ShippedMnemonics();
// The shipped KORV.MNE byte for byte, prefix page included, for a program
// directory of a test.
std::string ShippedMnemonicFile();

// A table whose entries are one-byte "db" lines, except those given.
MnemonicTable TableWith(const std::map<int, std::string>& entries);

// A memory image with bytes from address on (wrapping past 0xffff).
MemoryImage MemoryWith(std::uint16_t address, const std::vector<std::uint8_t>& bytes);

// A complete KORV.MNE text made of the given lines, each ended by lineEnd.
std::string FileText(const MnemonicTable& table, const std::string& lineEnd = "\n");

}  // namespace korv::testing
