/*
 * Turns raw byte code back into instructions and readable text. Decoding looks each opcode byte up
 * in two 256-entry tables, built once from the instruction set, and steps forward by the length
 * each instruction takes; the row of the instruction before is carried along because it can change
 * what an opcode byte means. The text functions take a decoded instruction together with the same
 * bytes and start address it was decoded from, and walk its operand layouts again to print the
 * values. Truncated or unknown bytes still yield an entry, so a walk covers the whole span.
 */
#include "core/code/byte_code_text.h"

#include <algorithm>
#include <array>

#include "core/text/hex_digits.h"

namespace velco {
namespace {

// An opcode's row, and the bytes its instruction takes where that is the
// same every time (0 where a string makes it vary).
struct CodeRow {
    // Null where no instruction has this opcode byte; decoding then treats the byte as unknown.
    const Instruction* instruction = nullptr;
    std::uint32_t fixedLength = 0;
};

// Two tables because one opcode byte may have two rows: a row flagged afterByteLoad goes into the
// second table, so it cannot overwrite the usual meaning of the same byte.
struct RowsByCode {
    std::array<CodeRow, 256> usual{};
    std::array<CodeRow, 256> afterByteLoad{};
};

// Starts at 1 for the opcode and adds the operand sizes, so a byte and an address give 1 + 1 + 2 =
// 4. A real length is at least 1, which leaves 0 free to mean "measure it in the bytes".
std::uint32_t FixedLength(const Instruction& row) {
    std::uint32_t length = 1;
    for (OperandLayout operand : row.operands) {
        switch (operand) {
            case OperandLayout::kByte:
            case OperandLayout::kVariable:
            case OperandLayout::kSubCode:
                length += 1;
                break;
            case OperandLayout::kWord:
            case OperandLayout::kAddress:
                length += 2;
                break;
            case OperandLayout::kString:
                return 0;
            case OperandLayout::kMachineCodeFollows:
                break;
        }
    }
    return length;
}

const RowsByCode& Rows() {
    // Built on the first call and shared afterwards. The rows are kept as pointers, so the storage
    // behind InstructionSet() must outlive the tables.
    static const RowsByCode rows = [] {
        RowsByCode r;
        for (const Instruction& row : InstructionSet())
            (row.afterByteLoad ? r.afterByteLoad : r.usual)[row.code] = {&row, FixedLength(row)};
        return r;
    }();
    return rows;
}

// Bytes an operand takes at the offset; 0 when the bytes end first.
std::uint32_t OperandLength(OperandLayout operand, std::span<const std::uint8_t> bytes, std::size_t offset) {
    // An offset past the end counts as nothing left; the plain subtraction would wrap to a huge
    // unsigned number.
    const std::size_t left = offset <= bytes.size() ? bytes.size() - offset : 0;
    std::size_t need = 0;
    switch (operand) {
        case OperandLayout::kByte:
        case OperandLayout::kVariable:
        case OperandLayout::kSubCode:
            need = 1;
            break;
        case OperandLayout::kWord:
        case OperandLayout::kAddress:
            need = 2;
            break;
        case OperandLayout::kString: {
            // The NUL counts as part of the operand: 41 42 00 takes 3 bytes and an empty string
            // takes 1. A result of 0 therefore means that no NUL was found.
            for (std::size_t i = offset; i < bytes.size(); ++i)
                if (bytes[i] == 0) return static_cast<std::uint32_t>(i - offset + 1);
            return 0;
        }
        case OperandLayout::kMachineCodeFollows:
            return 0;
    }
    return need <= left ? static_cast<std::uint32_t>(need) : 0;
}

// The bytes an instruction with a string takes at the offset, opcode
// included; 0 when the bytes end inside its operands.
std::uint32_t VaryingLength(const Instruction& row, std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t length = 1;
    for (OperandLayout operand : row.operands) {
        // This layout takes no bytes, and OperandLength answers 0 for it, which would be mistaken
        // below for a missing operand.
        if (operand == OperandLayout::kMachineCodeFollows) continue;
        const std::uint32_t operandLength = OperandLength(operand, bytes, offset + length);
        if (operandLength == 0) return 0;
        length += operandLength;
    }
    return length;
}

// Stops at the NUL or at the end of the bytes, so an unterminated string can be printed too.
// Quotes, backslashes and everything outside printable ASCII become a hex escape: byte 0x10 is
// written as \x10.
void WriteStringText(TextWriter& out, std::span<const std::uint8_t> bytes) {
    out.Append('"');
    for (std::uint8_t b : bytes) {
        if (b == 0) break;
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out.Append(static_cast<char>(b));
        } else {
            // Room for the backslash, the x and two digits.
            char* at = out.Room(4);
            *at++ = '\\';
            *at++ = 'x';
            out.Advance(PutHexDigits(at, b, 2));
        }
    }
    out.Append('"');
}

// An operand byte's value in decimal.
void WriteDecimal(TextWriter& out, std::uint8_t value) {
    char* at = out.Room(3);
    if (value >= 100) *at++ = static_cast<char>('0' + value / 100);
    // Tested against the whole value, not the tens digit, so that 205 keeps its middle zero.
    if (value >= 10) *at++ = static_cast<char>('0' + value / 10 % 10);
    *at++ = static_cast<char>('0' + value % 10);
    out.Advance(at);
}

}  // namespace

// The offset must lie inside the bytes, since the opcode is read without a check.
DecodedInstruction DecodeInstruction(std::span<const std::uint8_t> bytes, std::uint32_t start, std::size_t offset,
                                     const Instruction* previous) {
    const RowsByCode& rows = Rows();
    const std::uint8_t code = bytes[offset];
    const CodeRow* found = &rows.usual[code];
    // The second meaning applies only right after a kLoadByte and only if the byte has such a row;
    // otherwise the usual row stands.
    if (previous != nullptr && previous->op == Op::kLoadByte && rows.afterByteLoad[code].instruction != nullptr)
        found = &rows.afterByteLoad[code];
    const Instruction* row = found->instruction;
    DecodedInstruction decoded;
    decoded.address = static_cast<std::uint32_t>(start + offset);
    decoded.instruction = row;
    decoded.length = 1;
    decoded.complete = row != nullptr;
    // An unknown byte keeps length 1, so decoding resumes at the very next byte.
    if (row == nullptr) return decoded;
    const std::size_t left = bytes.size() - offset;
    const std::uint32_t length = found->fixedLength != 0 ? found->fixedLength : VaryingLength(*row, bytes, offset);
    // Missing operands leave the instruction the rest of the bytes.
    decoded.complete = length != 0 && length <= left;
    // With three bytes needed and two left, the length becomes 2 and the instruction is marked
    // incomplete. It is at least 1 either way, which DecodeByteCode relies on to move forward.
    decoded.length = static_cast<std::uint32_t>(decoded.complete ? length : left);
    return decoded;
}

std::vector<DecodedInstruction> DecodeByteCode(std::span<const std::uint8_t> bytes, std::uint32_t start) {
    std::vector<DecodedInstruction> out;
    const Instruction* previous = nullptr;
    for (std::size_t offset = 0; offset < bytes.size(); offset += out.back().length) {
        out.push_back(DecodeInstruction(bytes, start, offset, previous));
        // Becomes null after an unknown byte, so the instruction following one gets its usual
        // meaning.
        previous = out.back().instruction;
    }
    return out;
}

void WriteOperationText(TextWriter& out, const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes,
                        std::uint32_t start, const OperandNames* names) {
    // Addresses are turned back into indexes by subtracting start, so both must match the values
    // used for decoding.
    const auto own = bytes.subspan(decoded.address - start, decoded.length);
    const Instruction* row = decoded.instruction;
    if (row == nullptr) {
        out.Append('?');
        return;
    }
    out.Append(row->name);
    bool first = true;
    // Each operand is written straight after its separator.
    auto next = [&]() -> TextWriter& {
        // The first operand follows a single space, later ones a comma and a space.
        char* at = out.Room(2);
        if (!first) *at++ = ',';
        *at++ = ' ';
        out.Advance(at);
        first = false;
        return out;
    };
    auto hex = [&](char prefix, unsigned value, int digits) {
        next();
        char* at = out.Room(1 + 8);
        *at++ = prefix;
        out.Advance(PutHexDigits(at, value, digits));
    };
    // Skips the opcode byte.
    std::size_t offset = 1;
    for (OperandLayout operand : row->operands) {
        // Stops at operands the bytes no longer hold; the mark after the loop reports them.
        if (offset >= own.size()) break;
        const auto rest = own.subspan(offset);
        switch (operand) {
            case OperandLayout::kByte:
                hex('$', rest[0], 2);
                offset += 1;
                break;
            case OperandLayout::kVariable: {
                const std::string_view name =
                    names != nullptr ? names->VariableName(*row, rest[0]) : std::string_view();
                if (name.empty())
                    WriteDecimal(next(), rest[0]);
                else
                    next().Append(name);
                offset += 1;
                break;
            }
            case OperandLayout::kSubCode: {
                const std::string_view name = SubCodeName(row->op, rest[0]);
                if (name.empty())
                    hex('$', rest[0], 2);
                else
                    next().Append(name);
                offset += 1;
                break;
            }
            case OperandLayout::kWord:
            case OperandLayout::kAddress: {
                if (rest.size() < 2) {
                    // Returns at once, because falling through to the end would write the mark a
                    // second time.
                    out.Append(" ?");
                    return;
                }
                // High byte first: 12 34 gives 0x1234.
                const auto value = static_cast<std::uint16_t>(rest[0] * 256u + rest[1]);
                if (operand == OperandLayout::kAddress) {
                    // Where the operand itself lies, not where it points: for an opcode at 0006
                    // with the address as its first operand, this is 0007.
                    const std::uint32_t operandAddress = decoded.address + static_cast<std::uint32_t>(offset);
                    const std::string_view name =
                        names != nullptr ? names->LabelOfOperand(operandAddress, value) : std::string_view();
                    if (name.empty())
                        hex('@', value, 4);
                    else
                        next().Append(name);
                } else {
                    hex('$', value, 4);
                }
                offset += 2;
                break;
            }
            case OperandLayout::kString:
                WriteStringText(next(), rest);
                // The string takes all that remains, which ends the loop.
                offset = own.size();
                break;
            case OperandLayout::kMachineCodeFollows:
                break;
        }
    }
    if (!decoded.complete) out.Append(" ?");
}

std::string InstructionText(const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes,
                            std::uint32_t start) {
    const auto own = bytes.subspan(decoded.address - start, decoded.length);
    // Address, then up to four bytes in a column of 16, then the instruction.
    std::string text;
    AppendHexDigits(text, decoded.address, HexWidth(decoded.address, 4));
    text += "  ";
    const std::size_t column = text.size();
    for (std::uint8_t b : own.first(std::min<std::size_t>(own.size(), 4))) {
        // No space before the first byte, when nothing has been added to the column yet.
        if (text.size() > column) text += ' ';
        AppendHexDigits(text, b, 2);
    }
    if (own.size() > 4) text += " ..";
    // Four bytes take 11 characters and the " .." mark 3 more, 14 in all, so the column fits in
    // 16. The test keeps resize from ever cutting text off.
    if (text.size() < column + 16) text.resize(column + 16, ' ');
    text += "  ";
    AppendWritten(text, [&](TextWriter& out) { WriteOperationText(out, decoded, bytes, start); });
    return text;
}

// Decodes the whole span first, since the meaning of an opcode can depend on its predecessor, then
// formats each instruction without names, so operands appear as numbers.
std::string ByteCodeText(std::span<const std::uint8_t> bytes, std::uint32_t start) {
    std::string text;
    for (const DecodedInstruction& decoded : DecodeByteCode(bytes, start))
        text += InstructionText(decoded, bytes, start) + "\n";
    return text;
}

}  // namespace velco
