#include "test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "hex_text.h"

namespace korv::testing {

const Mnemonics& ShippedMnemonics() {
    static const Mnemonics mnemonics = [] {
        std::ifstream in(KORV_MNE_PATH, std::ios::binary);
        Result<Mnemonics> load = ReadMnemonicTable(in);
        if (!load) throw std::runtime_error("KORV.MNE does not load: " + load.Failure());
        return *load;
    }();
    return mnemonics;
}

std::string ShippedMnemonicFile() {
    std::ifstream in(KORV_MNE_PATH, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const MnemonicTable& ShippedTable() { return ShippedMnemonics().table; }

MnemonicTable TableWith(const std::map<int, std::string>& entries) {
    MnemonicTable table;
    for (int opcode = 0; opcode < 256; ++opcode)
        table[opcode] = LowerHex(opcode, 2) + "       db $" + LowerHex(opcode, 2);
    for (const auto& [opcode, entry] : entries) table[opcode] = entry;
    return table;
}

MemoryImage MemoryWith(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    MemoryImage memory;
    for (std::uint8_t b : bytes) memory.Set(address++, b);
    return memory;
}

std::string FileText(const MnemonicTable& table, const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : table) text += line + lineEnd;
    return text;
}

}  // namespace korv::testing
