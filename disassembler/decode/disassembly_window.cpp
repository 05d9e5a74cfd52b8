#include "disassembly_window.h"

namespace korv {

std::vector<DisassemblyRow> DisassembleRows(const InstructionDecoder& decoder, const MemoryImage& memory,
                                            std::uint16_t address, int rowCount) {
    std::vector<DisassemblyRow> rows;
    while (static_cast<int>(rows.size()) < rowCount) {
        const std::uint16_t at = address;
        const std::uint8_t opcode = memory.At(at);
        rows.push_back({decoder.DecodeInstruction(memory, address), at});
        if (IsFlowBreak(opcode) && static_cast<int>(rows.size()) < rowCount) rows.push_back({});
    }
    return rows;
}

}  // namespace korv
