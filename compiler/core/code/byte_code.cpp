#include "core/code/byte_code.h"

#include <algorithm>
#include <array>


namespace velco {
namespace {

using enum OperandLayout;

constexpr OperandLayout kOneByte[] = {kByte};
constexpr OperandLayout kOneWord[] = {kWord};
constexpr OperandLayout kOneVariable[] = {kVariable};
constexpr OperandLayout kOneAddress[] = {kAddress};
constexpr OperandLayout kOneString[] = {kString};
constexpr OperandLayout kOneSubCode[] = {kSubCode};
constexpr OperandLayout kVariableAndAddress[] = {kVariable, kAddress};
constexpr OperandLayout kCodeFollows[] = {kMachineCodeFollows};

constexpr std::span<const OperandLayout> kNoOperands{};

// Ordered by opcode; the two meanings of 0x24 stand side by side.
constexpr Instruction kInstructions[] = {
    {Op::kPushZero, 0x01, "PUSH.0", kNoOperands},
    {Op::kPause, 0x02, "PAUSE", kNoOperands},
    {Op::kJump, 0x03, "JUMP", kOneAddress},
    {Op::kJumpIfFalse, 0x04, "JUMPF", kOneAddress},
    {Op::kCall, 0x05, "CALL", kOneAddress},
    {Op::kReturn, 0x06, "RETURN", kNoOperands},
    {Op::kReturnFromInterrupt, 0x07, "RETI", kNoOperands},
    {Op::kSys, 0x08, "SYS", kOneWord},
    {Op::kSlowMode, 0x09, "SLOWMODE", kOneByte},
    {Op::kLoadPort, 0x0A, "LOAD.PORT", kOneVariable},
    {Op::kLoadBytePort, 0x0B, "LOAD.BYTEPORT", kOneVariable},
    {Op::kLoadWordPort, 0x0C, "LOAD.WORDPORT", kNoOperands},
    {Op::kStorePort, 0x0D, "STORE.PORT", kOneVariable},
    {Op::kStoreBytePort, 0x0E, "STORE.BYTEPORT", kOneVariable},
    {Op::kStoreWordPort, 0x0F, "STORE.WORDPORT", kNoOperands},
    {Op::kLoadAnalogue, 0x10, "LOAD.AD", kOneVariable},
    {Op::kStoreAnalogue, 0x11, "STORE.DA", kOneVariable},
    {Op::kInlineAssembler, 0x12, "INLASM", kCodeFollows},
    {Op::kPushTrue, 0x13, "PUSH.TRUE", kNoOperands},
    {Op::kPushWord, 0x14, "PUSH.W", kOneWord},
    {Op::kLoadBit, 0x15, "LOAD.BIT", kOneVariable},
    {Op::kLoadByte, 0x16, "LOAD.BYTE", kOneVariable},
    {Op::kLoadWord, 0x17, "LOAD.WORD", kOneVariable},
    {Op::kStoreBit, 0x18, "STORE.BIT", kOneVariable},
    {Op::kStoreByte, 0x19, "STORE.BYTE", kOneVariable},
    {Op::kStoreWord, 0x1A, "STORE.WORD", kOneVariable},
    {Op::kLookTab, 0x1B, "LOOKTAB", kOneAddress},
    {Op::kLoadSystem, 0x1C, "LOAD.IVAR", kOneVariable},
    {Op::kStoreSystem, 0x1D, "STORE.IVAR", kOneVariable},
    {Op::kPrintNumber, 0x1E, "PRINT.NUM", kNoOperands},
    {Op::kPrintString, 0x1F, "PRINT.STR", kOneString},
    {Op::kPut, 0x20, "PUT", kNoOperands},
    {Op::kRxd, 0x21, "RXD", kNoOperands},
    {Op::kGet, 0x22, "GET", kNoOperands},
    {Op::kInput, 0x23, "INPUT", kNoOperands},
    {Op::kHandshake, 0x24, "HANDSHAKE", kOneByte},
    {Op::kPointer, 0x24, "POINTER", kOneSubCode, true},
    {Op::kCts, 0x25, "CTS", kNoOperands},
    {Op::kPrintLineEnd, 0x26, "PRINT.EOL", kNoOperands},
    {Op::kPushOne, 0x27, "PUSH.1", kNoOperands},
    {Op::kNot, 0x28, "NOT", kNoOperands},
    {Op::kAnd, 0x29, "AND", kNoOperands},
    {Op::kNand, 0x2A, "NAND", kNoOperands},
    {Op::kOr, 0x2B, "OR", kNoOperands},
    {Op::kNor, 0x2C, "NOR", kNoOperands},
    {Op::kXor, 0x2D, "XOR", kNoOperands},
    {Op::kShiftLeft, 0x2E, "SHL", kNoOperands},
    {Op::kShiftRight, 0x2F, "SHR", kNoOperands},
    {Op::kRandomize, 0x30, "RANDOMIZE", kNoOperands},
    {Op::kRand, 0x31, "RAND", kNoOperands},
    {Op::kNegate, 0x32, "NEG", kNoOperands},
    {Op::kAdd, 0x33, "ADD", kNoOperands},
    {Op::kSubtract, 0x34, "SUB", kNoOperands},
    {Op::kMultiply, 0x35, "MUL", kNoOperands},
    {Op::kDivide, 0x36, "DIV", kNoOperands},
    {Op::kModulo, 0x37, "MOD", kNoOperands},
    {Op::kAbs, 0x38, "ABS", kNoOperands},
    {Op::kSqr, 0x39, "SQR", kNoOperands},
    {Op::kMax, 0x3A, "MAX", kNoOperands},
    {Op::kMin, 0x3B, "MIN", kNoOperands},
    {Op::kGreater, 0x3C, "GT", kNoOperands},
    {Op::kGreaterOrEqual, 0x3D, "GE", kNoOperands},
    {Op::kLess, 0x3E, "LT", kNoOperands},
    {Op::kLessOrEqual, 0x3F, "LE", kNoOperands},
    {Op::kEqual, 0x40, "EQ", kNoOperands},
    {Op::kNotEqual, 0x41, "NE", kNoOperands},
    {Op::kSgn, 0x42, "SGN", kNoOperands},
    {Op::kRemoveTos, 0x43, "REMOVETOS", kNoOperands},
    {Op::kAddToByte, 0x44, "ADDVAR.BYTE", kOneVariable},
    {Op::kAddToWord, 0x45, "ADDVAR.WORD", kOneVariable},
    {Op::kFile, 0x46, "FILE", kOneSubCode},
    {Op::kEof, 0x47, "EOF", kNoOperands},
    {Op::kBaud, 0x48, "BAUD", kOneByte},
    {Op::kInterrupt, 0x49, "INTERRUPT", kOneAddress},
    {Op::kForTestByte, 0x4A, "FOR.TEST.BYTE", kVariableAndAddress},
    {Op::kForTestWord, 0x4B, "FOR.TEST.WORD", kVariableAndAddress},
    {Op::kForStepByte, 0x4C, "FOR.STEP.BYTE", kVariableAndAddress},
    {Op::kForStepWord, 0x4D, "FOR.STEP.WORD", kVariableAndAddress},
    {Op::kDbnz, 0x4E, "DBNZ", kOneAddress},
    {Op::kToggle, 0x50, "TOG", kOneVariable},
    {Op::kPulse, 0x51, "PULSE", kOneVariable},
    {Op::kDeactPort, 0x52, "DEACT.PORT", kOneVariable},
    {Op::kDeactBytePort, 0x53, "DEACT.BYTEPORT", kOneVariable},
    {Op::kDeactWordPort, 0x54, "DEACT.WORDPORT", kNoOperands},
    {Op::kPushByte, 0x55, "PUSH.B", kOneByte},
    {Op::kLoadLong, 0x64, "LOAD.LONG", kOneVariable},
    {Op::kStoreLong, 0x65, "STORE.LONG", kOneVariable},
    {Op::kEnd, 0xFF, "END", kNoOperands},
};

constexpr std::size_t kOpCount = static_cast<std::size_t>(Op::kEnd) + 1;

// Every Op has exactly one row: none is emitted without its byte, and none
// has two.
constexpr bool EveryOpHasOneRow() {
    for (std::size_t op = 0; op < kOpCount; ++op) {
        int rows = 0;
        for (const Instruction& row : kInstructions) rows += static_cast<std::size_t>(row.op) == op ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EveryOpHasOneRow(), "every Op needs exactly one row in kInstructions");

// Row of every Op, built once from the table.
const std::array<const Instruction*, kOpCount>& RowsByOp() {
    static const auto rows = [] {
        std::array<const Instruction*, kOpCount> r{};
        for (const Instruction& row : kInstructions) r[static_cast<std::size_t>(row.op)] = &row;
        return r;
    }();
    return rows;
}

struct SubCode {
    Op op;
    std::uint8_t code;
    std::string_view name;
};

constexpr SubCode kSubCodes[] = {
    {Op::kFile, file_operation::kOpenRead, "OPEN.READ"},
    {Op::kFile, file_operation::kOpenWrite, "OPEN.WRITE"},
    {Op::kFile, file_operation::kOpenAppend, "OPEN.APPEND"},
    {Op::kFile, file_operation::kClose, "CLOSE"},
    {Op::kFile, file_operation::kWrite, "WRITE"},
    {Op::kFile, file_operation::kRead, "READ"},
    {Op::kPointer, pointer_operation::kReadByte, "READ.BYTE"},
    {Op::kPointer, pointer_operation::kReadWord, "READ.WORD"},
    {Op::kPointer, pointer_operation::kWriteByte, "WRITE.BYTE"},
    {Op::kPointer, pointer_operation::kWriteWord, "WRITE.WORD"},
};

}  // namespace

std::span<const Instruction> InstructionSet() { return kInstructions; }

const Instruction& InstructionOf(Op op) { return *RowsByOp()[static_cast<std::size_t>(op)]; }

std::string_view SubCodeName(Op op, std::uint8_t subCode) {
    const auto* found = std::find_if(std::begin(kSubCodes), std::end(kSubCodes),
                                     [&](const SubCode& s) { return s.op == op && s.code == subCode; });
    return found == std::end(kSubCodes) ? std::string_view() : found->name;
}

}  // namespace velco
