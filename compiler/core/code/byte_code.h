// The interpreter's instruction set: one row per instruction the compiler
// emits, with its name and the layout of its operands. Every opcode is
// emitted through its name; where one opcode byte has two meanings (0x24 is
// HANDSHAKE and also the pointer access), each meaning has its own name and
// the emitting statement picks it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velco {

// What follows an opcode byte. Every 16-bit value is high byte first.
enum class OperandLayout : std::uint8_t {
    kByte,                // one byte: a constant's low byte, a baud rate, a mode
    kWord,                // a 16-bit value
    kVariable,            // one byte: the index of a variable, port or system variable
    kAddress,             // a 16-bit address in the program image (a jump or table target)
    kString,              // bytes up to and including a NUL
    kSubCode,             // one byte naming the operation of a family (file, pointer)
    kMachineCodeFollows,  // no byte; the statements after it may be 68HC08 code
};

enum class Op : std::uint8_t {
    kPushZero,
    kPushTrue,
    kPushOne,
    kPushByte,
    kPushWord,
    kLoadBit,
    kLoadByte,
    kLoadWord,
    kLoadLong,
    kLoadPort,
    kLoadBytePort,
    kLoadWordPort,
    kLoadAnalogue,
    kLoadSystem,
    kStoreBit,
    kStoreByte,
    kStoreWord,
    kStoreLong,
    kStorePort,
    kStoreBytePort,
    kStoreWordPort,
    kStoreAnalogue,
    kStoreSystem,
    kPointer,
    kNot,
    kAnd,
    kNand,
    kOr,
    kNor,
    kXor,
    kShiftLeft,
    kShiftRight,
    kNegate,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kModulo,
    kGreater,
    kGreaterOrEqual,
    kLess,
    kLessOrEqual,
    kEqual,
    kNotEqual,
    kAbs,
    kSqr,
    kMax,
    kMin,
    kSgn,
    kRand,
    kRxd,
    kCts,
    kEof,
    kGet,
    kInput,
    kJump,
    kJumpIfFalse,
    kCall,
    kReturn,
    kReturnFromInterrupt,
    kSys,
    kLookTab,
    kForTestByte,
    kForTestWord,
    kForStepByte,
    kForStepWord,
    kDbnz,
    kAddToByte,
    kAddToWord,
    kPause,
    kPut,
    kRandomize,
    kRemoveTos,
    kPrintNumber,
    kPrintString,
    kPrintLineEnd,
    kToggle,
    kPulse,
    kDeactPort,
    kDeactBytePort,
    kDeactWordPort,
    kHandshake,
    kBaud,
    kSlowMode,
    kInterrupt,
    kFile,
    kInlineAssembler,
    kEnd,  // last: the check that every Op has its row counts up to it
};

struct Instruction {
    Op op;
    std::uint8_t code;
    std::string_view name;
    std::span<const OperandLayout> operands;
    // For an opcode byte of two meanings: the instruction right before that
    // selects this one. The decoder takes the other meaning elsewhere.
    bool afterByteLoad = false;
};

// Every instruction, by opcode.
std::span<const Instruction> InstructionSet();
const Instruction& InstructionOf(Op op);

// Sub-codes of the file instruction.
namespace file_operation {
constexpr std::uint8_t kOpenRead = 0x01;
constexpr std::uint8_t kOpenWrite = 0x02;
constexpr std::uint8_t kOpenAppend = 0x03;
constexpr std::uint8_t kClose = 0x04;
constexpr std::uint8_t kWrite = 0x05;  // the value on the stack
constexpr std::uint8_t kRead = 0x06;   // a value onto the stack
}  // namespace file_operation

// Sub-codes of the pointer access: the pointer's value is on the stack.
namespace pointer_operation {
constexpr std::uint8_t kReadByte = 0x00;
constexpr std::uint8_t kReadWord = 0x01;
constexpr std::uint8_t kWriteByte = 0x02;
constexpr std::uint8_t kWriteWord = 0x03;
}  // namespace pointer_operation

// The name of a sub-code of the instruction, or empty when it has none.
std::string_view SubCodeName(Op op, std::uint8_t subCode);

}  // namespace velco
