#include "asm/addressing_modes.h"

#include <cstdint>
#include <optional>

#include "asm/asm_messages.h"
#include "asm/operand_value.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"

namespace velco {
namespace {

// Instructions that address relative to the stack pointer carry this prefix
// before their opcode.
constexpr std::uint8_t kStackPointerPrefix = 0x9E;

bool IsStackPointerMode(AsmMode mode) { return mode == AsmMode::kSp1 || mode == AsmMode::kSp2; }

int OperandBytes(AsmMode mode) {
    switch (mode) {
        case AsmMode::kIx:
            return 0;
        case AsmMode::kExt:
        case AsmMode::kIx2:
        case AsmMode::kSp2:
            return 2;
        default:
            return 1;
    }
}

void EmitInMode(Compiler& c, const AsmModeOpcodes& modes, AsmMode mode, std::uint16_t operand) {
    if (IsStackPointerMode(mode)) EmitByte(c, kStackPointerPrefix);
    EmitByte(c, *modes[mode]);
    if (OperandBytes(mode) == 2) EmitWord(c, operand);
    if (OperandBytes(mode) == 1) EmitByte(c, operand & 0xFF);
}

// The shortest mode that holds the address; nothing when none of the
// candidates, shortest first, is available.
std::optional<AsmMode> Shortest(const AsmModeOpcodes& modes, std::uint16_t address, std::optional<AsmMode> zero,
                                AsmMode byte, AsmMode word) {
    if (zero && address == 0 && modes.Has(*zero)) return zero;
    if (address < 256 && modes.Has(byte)) return byte;
    if (modes.Has(word)) return word;
    return std::nullopt;
}

std::optional<AsmMode> ModeFor(const AsmModeOpcodes& modes, std::string_view indexRegister, std::uint16_t address) {
    if (indexRegister == "X") return Shortest(modes, address, AsmMode::kIx, AsmMode::kIx1, AsmMode::kIx2);
    if (indexRegister == "SP") return Shortest(modes, address, std::nullopt, AsmMode::kSp1, AsmMode::kSp2);
    return Shortest(modes, address, std::nullopt, AsmMode::kDir, AsmMode::kExt);
}

bool AssembleImmediate(Compiler& c, const AsmModeOpcodes& modes, std::int32_t value, int& index,
                       std::string_view context, const TokenSpan& operand) {
    if (!modes.Has(AsmMode::kImm)) {
        ReportErrorAt(c, operand, asm_message::kModeNotAllowed, context, index);
        return false;
    }
    // Signed and unsigned bytes are both accepted.
    if (value >= 256 || value <= -129) {
        ReportErrorAt(c, operand, asm_message::kOutOfRange, context, index);
        return false;
    }
    EmitInMode(c, modes, AsmMode::kImm, static_cast<std::uint16_t>(value & 0xFF));
    return true;
}

}  // namespace

bool AssembleOperand(Compiler& c, const AsmModeOpcodes& modes, int& index, std::string_view context) {
    const int operandStart = index;
    const auto operand = ParseAsmOperand(c, index, context);
    if (!operand) return false;
    if (operand->immediate)
        return AssembleImmediate(c, modes, operand->value, index, context,
                                 SpanOfTokens(c.reading, operandStart, index - 1));

    // Addresses and offsets wrap to 16 bits: -1 is 0xFFFF.
    const auto address = static_cast<std::uint16_t>(operand->value & 0xFFFF);
    std::string_view indexRegister;
    if (modes.HasIndexed() && c.reading.tokens[index] == ",") {
        const std::string_view afterComma = c.reading.tokens[index + 1];
        if (afterComma == "X" || afterComma == "SP") {
            indexRegister = afterComma;
            index += 2;
        }
    }
    const auto mode = ModeFor(modes, indexRegister, address);
    if (!mode) {
        ReportErrorAt(c, SpanOfTokens(c.reading, operandStart, index - 1), asm_message::kModeNotAllowed, context,
                      index);
        return false;
    }
    EmitInMode(c, modes, *mode, address);
    return true;
}

}  // namespace velco
