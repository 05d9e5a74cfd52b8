// Assembler lines ("!" followed by a 68HC08 instruction or a data list):
// the handler of each instruction class, over the instruction table of asm/.
#include <optional>
#include <string>

#include "asm/addressing_modes.h"
#include "asm/asm_messages.h"
#include "asm/instruction_table.h"
#include "asm/operand_value.h"
#include "core/compiler_context.h"
#include "core/emission.h"
#include "core/records/emitted_spans.h"
#include "core/diagnostics.h"
#include "statements/data_blocks.h"
#include "statements/handlers.h"
#include "symbols/labels.h"

namespace velco {
namespace {

// Commas between the parts of the composite instructions may be left out.
void SkipOptionalComma(const Compiler& c, int& index) {
    if (c.reading.tokens[index] == ",") ++index;
}

void SkipOptionalPlus(const Compiler& c, int& index) {
    if (c.reading.tokens[index] == "+") ++index;
}

// The displacement of a compare-, test- or decrement-and-branch that
// follows its operand bytes.
void BranchAfterOperand(Compiler& c, int& index, std::string_view context) {
    SkipOptionalComma(c, index);
    EmitRelativeBranch(c, std::nullopt, index, context);
}

// LDHX and CPHX: a 16-bit immediate, or a direct address.
void AssembleWordImmediate(Compiler& c, const AsmInstruction& row, int& index, std::string_view context) {
    const int start = index;
    const auto operand = ParseAsmOperand(c, index, context);
    if (!operand) return;
    if (operand->immediate) {
        // No range check: the value is cut to 16 bits.
        EmitByte(c, *row.modes[AsmMode::kImm]);
        EmitWord(c, static_cast<unsigned>(operand->value) & 0xFFFF);
        return;
    }
    index = start;
    AssembleOperand(c, AsmModeOpcodes::Only(AsmMode::kDir, *row.modes[AsmMode::kDir]), index, context);
}

// Bit number and direct address of BSET, BCLR, BRSET and BRCLR; the bit
// number selects the opcode.
bool AssembleBitOperand(Compiler& c, const AsmInstruction& row, int& index, std::string_view context) {
    const int bitStart = index;
    const auto bit = ParseAsmOperand(c, index, context);  // a "#" before it means nothing
    if (!bit) return false;
    if (bit->value < 0 || bit->value > 7) {
        ReportErrorAt(c, SpanOfTokens(c.reading, bitStart, index - 1), asm_message::kOutOfRange, context, index);
        return false;
    }
    SkipOptionalComma(c, index);
    const auto opcode = static_cast<std::uint8_t>(row.opcode + 2 * bit->value);
    return AssembleOperand(c, AsmModeOpcodes::Only(AsmMode::kDir, opcode), index, context);
}

// MOV: the source operand is assembled with the instruction's own opcodes.
// Its last byte is where the destination's opcode would go, so the
// destination steps back over it and, as a direct-only operand whose opcode
// is that byte, emits it again followed by the destination address.
void AssembleMove(Compiler& c, const AsmInstruction& row, int& index, std::string_view context) {
    const std::uint16_t start = c.output.image.emitAddress();
    if (!AssembleOperand(c, row.modes, index, context)) return;
    const std::uint8_t opcode = c.output.image.at(start);
    const std::uint8_t directToIndexed = *row.modes[AsmMode::kIx1];
    const std::uint8_t indexedToDirect = *row.modes[AsmMode::kIx];
    if (opcode == directToIndexed || opcode == indexedToDirect) SkipOptionalPlus(c, index);
    if (opcode == directToIndexed) return;  // the destination is X, incremented
    SkipOptionalComma(c, index);
    const auto last = static_cast<std::uint16_t>(c.output.image.emitAddress() - 1);
    const std::uint8_t stepped = c.output.image.at(last);
    c.output.image.SetEmitAddress(last);
    AssembleOperand(c, AsmModeOpcodes::Only(AsmMode::kDir, stepped), index, context);
}

void AssembleByClass(Compiler& c, const AsmInstruction& row, int& index, std::string_view context) {
    switch (row.instructionClass) {
        case AsmClass::kInherent:
            EmitByte(c, row.opcode);
            return;
        case AsmClass::kRelative:
            EmitRelativeBranch(c, row.opcode, index, context);
            return;
        case AsmClass::kModes:
            AssembleOperand(c, row.modes, index, context);
            return;
        case AsmClass::kWordImmediate:
            AssembleWordImmediate(c, row, index, context);
            return;
        case AsmClass::kBitSet:
            AssembleBitOperand(c, row, index, context);
            return;
        case AsmClass::kBitBranch:
            if (AssembleBitOperand(c, row, index, context)) BranchAfterOperand(c, index, context);
            return;
        case AsmClass::kDecrementBranch:
        case AsmClass::kCompareImmediate:
            if (AssembleOperand(c, row.modes, index, context)) BranchAfterOperand(c, index, context);
            return;
        case AsmClass::kCompareBranch:
            // The "+" of the post-increment is optional and not checked against the mode.
            if (!AssembleOperand(c, row.modes, index, context)) return;
            SkipOptionalPlus(c, index);
            BranchAfterOperand(c, index, context);
            return;
        case AsmClass::kMove:
            AssembleMove(c, row, index, context);
            return;
        case AsmClass::kDataBytes:
            TableRow(c, index, 1, "ein DB-Byte");
            return;
        case AsmClass::kDataWords:
            TableRow(c, index, 2, "ein DW-Wort");
            return;
    }
}

// Compiles the assembler statement whose "!" is at the index into machine
// code at the emission address; leaves the index where the statement should
// end, for the dispatcher's end check.
void AssembleStatement(Compiler& c, int& index) {
    const SpanKindScope machineCode(c, SpanKind::kMachineCode);
    ++index;  // the "!"
    const std::string_view mnemonic = c.reading.tokens[index];
    if (IsStatementEnd(mnemonic)) return;  // a "!" alone is an empty statement
    ++index;
    const AsmInstruction* row = FindAsmInstruction(mnemonic);
    if (row == nullptr) {
        ReportErrorAbout(c, index - 1, "Unbekannter Assemblerbefehl '" + std::string(mnemonic) + "'", "", index);
        return;
    }
    AssembleByClass(c, *row, index, mnemonic);
}

}  // namespace

// ! mnemonic [operand {, operand}] | ! DB|DW row
After CompileAssemblerLine(Compiler& c, int& index, StatementFrame&, std::string_view) {
    --index;  // back onto the "!" that the dispatcher took as the keyword
    AssembleStatement(c, index);
    return After::kEndCheck;
}

}  // namespace velco
