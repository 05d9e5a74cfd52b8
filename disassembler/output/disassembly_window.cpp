#include "disassembly_window.h"

namespace korv {

std::string NameLine(const std::string& name) { return name + ":"; }

std::vector<DisassemblyRow> DisassembleRows(const InstructionDecoder& decoder, const MemoryImage& memory,
                                            std::uint16_t address, int rowCount, const SymbolTable* names) {
    std::vector<DisassemblyRow> rows;
    while (static_cast<int>(rows.size()) < rowCount) {
        const std::uint16_t at = address;
        if (const std::string* name = names != nullptr ? names->NameAt(at) : nullptr) {
            rows.push_back({NameLine(*name), std::nullopt});
            if (static_cast<int>(rows.size()) == rowCount) break;
        }
        const std::uint8_t opcode = memory.At(at);
        std::string text;
        decoder.AppendInstruction(memory, address, text, names);
        rows.push_back({std::move(text), at});
        if (IsFlowBreak(opcode) && static_cast<int>(rows.size()) < rowCount) rows.push_back({});
    }
    return rows;
}

}  // namespace korv
