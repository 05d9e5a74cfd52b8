// The CPU08 opcode map as korv's table: one row per opcode, from the
// 68HC08 reference's instruction set summary and opcode map (lengths, bus
// cycles, condition-code effects).
#include "instruction_set.h"

namespace korv {
namespace {

using Op = Operation;
using Mode = AddressingMode;
using Reg = Register;
using Cond = Condition;
using Target = TargetSource;

// Columns: mnemonic, operation, mode, register, bit, length, cycles, flow,
// target source, the byte that holds the target, branch condition, V H I N Z C.
constexpr std::array<Instruction, 256> kOpcodes = {{
    /* 00 */ {"brset", Op::Brset, Mode::Direct, Reg::None, 0, 3, 5, Flow::ConditionalBranch, Target::Relative, 2,
              Cond::None, "-----x"},
    /* 01 */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 0, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 02 */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 1, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 03 */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 1, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 04 */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 2, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 05 */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 2, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 06 */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 3, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 07 */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 3, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 08 */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 4, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 09 */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 4, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 0a */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 5, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 0b */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 5, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 0c */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 6, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 0d */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 6, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 0e */
    {"brset", Op::Brset, Mode::Direct, Reg::None, 7, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 0f */
    {"brclr", Op::Brclr, Mode::Direct, Reg::None, 7, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "-----x"},
    /* 10 */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 11 */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 12 */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 1, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 13 */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 1, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 14 */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 2, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 15 */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 2, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 16 */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 3, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 17 */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 3, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 18 */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 4, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 19 */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 4, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 1a */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 5, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 1b */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 5, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 1c */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 6, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 1d */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 6, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 1e */
    {"bset", Op::Bset, Mode::Direct, Reg::None, 7, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 1f */
    {"bclr", Op::Bclr, Mode::Direct, Reg::None, 7, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 20 */
    {"bra", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::Jump, Target::Relative, 1, Cond::Always, "------"},
    /* 21 */
    {"brn", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::FallThrough, Target::Relative, 1, Cond::Never,
     "------"},
    /* 22 */
    {"bhi", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::Higher,
     "------"},
    /* 23 */
    {"bls", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::LowerOrSame, "------"},
    /* 24 */
    {"bcc", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::CarryClear, "------"},
    /* 25 */
    {"bcs", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::CarrySet, "------"},
    /* 26 */
    {"bne", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::NotEqual, "------"},
    /* 27 */
    {"beq", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::Equal,
     "------"},
    /* 28 */
    {"bhcc", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::HalfCarryClear, "------"},
    /* 29 */
    {"bhcs", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::HalfCarrySet, "------"},
    /* 2a */
    {"bpl", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::Plus,
     "------"},
    /* 2b */
    {"bmi", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::Minus,
     "------"},
    /* 2c */
    {"bmc", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::InterruptMaskClear, "------"},
    /* 2d */
    {"bms", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::InterruptMaskSet, "------"},
    /* 2e */
    {"bil", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::IrqLow,
     "------"},
    /* 2f */
    {"bih", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::IrqHigh,
     "------"},
    /* 30 */
    {"neg", Op::Neg, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 31 */
    {"cbeq", Op::Cbeq, Mode::Direct, Reg::None, 0, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "------"},
    /* 32 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 33 */
    {"com", Op::Com, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx1"},
    /* 34 */
    {"lsr", Op::Lsr, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--0xx"},
    /* 35 */
    {"sthx", Op::Sthx, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 36 */
    {"ror", Op::Ror, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 37 */
    {"asr", Op::Asr, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 38 */
    {"lsl", Op::Lsl, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 39 */
    {"rol", Op::Rol, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 3a */
    {"dec", Op::Dec, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 3b */
    {"dbnz", Op::Dbnz, Mode::Direct, Reg::None, 0, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "------"},
    /* 3c */
    {"inc", Op::Inc, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 3d */
    {"tst", Op::Tst, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 3e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 3f */
    {"clr", Op::Clr, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--01-"},
    /* 40 */
    {"nega", Op::Neg, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 41 */
    {"cbeqa", Op::Cbeq, Mode::Immediate, Reg::A, 0, 3, 4, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "------"},
    /* 42 */
    {"mul", Op::Mul, Mode::Inherent, Reg::None, 0, 1, 5, Flow::FallThrough, Target::None, 0, Cond::None, "-0---0"},
    /* 43 */
    {"coma", Op::Com, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx1"},
    /* 44 */
    {"lsra", Op::Lsr, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--0xx"},
    /* 45 */
    {"ldhx", Op::Ldhx, Mode::Immediate16, Reg::None, 0, 3, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 46 */
    {"rora", Op::Ror, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 47 */
    {"asra", Op::Asr, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 48 */
    {"lsla", Op::Lsl, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 49 */
    {"rola", Op::Rol, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 4a */
    {"deca", Op::Dec, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 4b */
    {"dbnza", Op::Dbnz, Mode::Inherent, Reg::A, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::None,
     "------"},
    /* 4c */
    {"inca", Op::Inc, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 4d */
    {"tsta", Op::Tst, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 4e */
    {"mov", Op::Mov, Mode::DirectToDirect, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None,
     "0--xx-"},
    /* 4f */
    {"clra", Op::Clr, Mode::Inherent, Reg::A, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "0--01-"},
    /* 50 */
    {"negx", Op::Neg, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 51 */
    {"cbeqx", Op::Cbeq, Mode::Immediate, Reg::X, 0, 3, 4, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "------"},
    /* 52 */
    {"div", Op::Div, Mode::Inherent, Reg::None, 0, 1, 7, Flow::FallThrough, Target::None, 0, Cond::None, "----xx"},
    /* 53 */
    {"comx", Op::Com, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx1"},
    /* 54 */
    {"lsrx", Op::Lsr, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--0xx"},
    /* 55 */
    {"ldhx", Op::Ldhx, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 56 */
    {"rorx", Op::Ror, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 57 */
    {"asrx", Op::Asr, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 58 */
    {"lslx", Op::Lsl, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 59 */
    {"rolx", Op::Rol, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 5a */
    {"decx", Op::Dec, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 5b */
    {"dbnzx", Op::Dbnz, Mode::Inherent, Reg::X, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::None,
     "------"},
    /* 5c */
    {"incx", Op::Inc, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 5d */
    {"tstx", Op::Tst, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 5e */
    {"mov", Op::Mov, Mode::DirectToIndexedPostIncrement, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0,
     Cond::None, "0--xx-"},
    /* 5f */
    {"clrx", Op::Clr, Mode::Inherent, Reg::X, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "0--01-"},
    /* 60 */
    {"neg", Op::Neg, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 61 */
    {"cbeq", Op::Cbeq, Mode::Indexed8PostIncrement, Reg::None, 0, 3, 5, Flow::ConditionalBranch, Target::Relative, 2,
     Cond::None, "------"},
    /* 62 */
    {"nsa", Op::Nsa, Mode::Inherent, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 63 */
    {"com", Op::Com, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx1"},
    /* 64 */
    {"lsr", Op::Lsr, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--0xx"},
    /* 65 */
    {"cphx", Op::Cphx, Mode::Immediate16, Reg::None, 0, 3, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 66 */
    {"ror", Op::Ror, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 67 */
    {"asr", Op::Asr, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 68 */
    {"lsl", Op::Lsl, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 69 */
    {"rol", Op::Rol, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 6a */
    {"dec", Op::Dec, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 6b */
    {"dbnz", Op::Dbnz, Mode::Indexed8, Reg::None, 0, 3, 5, Flow::ConditionalBranch, Target::Relative, 2, Cond::None,
     "------"},
    /* 6c */
    {"inc", Op::Inc, Mode::Indexed8, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 6d */
    {"tst", Op::Tst, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 6e */
    {"mov", Op::Mov, Mode::ImmediateToDirect, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None,
     "0--xx-"},
    /* 6f */
    {"clr", Op::Clr, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--01-"},
    /* 70 */
    {"neg", Op::Neg, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 71 */
    {"cbeq", Op::Cbeq, Mode::IndexedPostIncrement, Reg::None, 0, 2, 4, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::None, "------"},
    /* 72 */
    {"daa", Op::Daa, Mode::Inherent, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "u--xxx"},
    /* 73 */
    {"com", Op::Com, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx1"},
    /* 74 */
    {"lsr", Op::Lsr, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--0xx"},
    /* 75 */
    {"cphx", Op::Cphx, Mode::Direct, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 76 */
    {"ror", Op::Ror, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 77 */
    {"asr", Op::Asr, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 78 */
    {"lsl", Op::Lsl, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 79 */
    {"rol", Op::Rol, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 7a */
    {"dec", Op::Dec, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 7b */
    {"dbnz", Op::Dbnz, Mode::Indexed, Reg::None, 0, 2, 4, Flow::ConditionalBranch, Target::Relative, 1, Cond::None,
     "------"},
    /* 7c */
    {"inc", Op::Inc, Mode::Indexed, Reg::None, 0, 1, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 7d */
    {"tst", Op::Tst, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 7e */
    {"mov", Op::Mov, Mode::IndexedPostIncrementToDirect, Reg::None, 0, 2, 4, Flow::FallThrough, Target::None, 0,
     Cond::None, "0--xx-"},
    /* 7f */
    {"clr", Op::Clr, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--01-"},
    /* 80 */
    {"rti", Op::Rti, Mode::Inherent, Reg::None, 0, 1, 7, Flow::ReturnFromInterrupt, Target::None, 0, Cond::None,
     "xxxxxx"},
    /* 81 */ {"rts", Op::Rts, Mode::Inherent, Reg::None, 0, 1, 4, Flow::Return, Target::None, 0, Cond::None, "------"},
    /* 82 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 83 */
    {"swi", Op::Swi, Mode::Inherent, Reg::None, 0, 1, 9, Flow::SoftwareInterrupt, Target::None, 0, Cond::None,
     "--1---"},
    /* 84 */
    {"tap", Op::Tap, Mode::Inherent, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "xxxxxx"},
    /* 85 */
    {"tpa", Op::Tpa, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 86 */
    {"pula", Op::Pul, Mode::Inherent, Reg::A, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 87 */
    {"psha", Op::Psh, Mode::Inherent, Reg::A, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 88 */
    {"pulx", Op::Pul, Mode::Inherent, Reg::X, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 89 */
    {"pshx", Op::Psh, Mode::Inherent, Reg::X, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 8a */
    {"pulh", Op::Pul, Mode::Inherent, Reg::H, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 8b */
    {"pshh", Op::Psh, Mode::Inherent, Reg::H, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 8c */
    {"clrh", Op::Clrh, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 8d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 8e */ {"stop", Op::Stop, Mode::Inherent, Reg::None, 0, 1, 1, Flow::Stop, Target::None, 0, Cond::None, "--0---"},
    /* 8f */ {"wait", Op::Wait, Mode::Inherent, Reg::None, 0, 1, 1, Flow::Stop, Target::None, 0, Cond::None, "--0---"},
    /* 90 */
    {"bge", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::GreaterOrEqual, "------"},
    /* 91 */
    {"blt", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::Less,
     "------"},
    /* 92 */
    {"bgt", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1, Cond::Greater,
     "------"},
    /* 93 */
    {"ble", Op::Branch, Mode::Relative, Reg::None, 0, 2, 3, Flow::ConditionalBranch, Target::Relative, 1,
     Cond::LessOrEqual, "------"},
    /* 94 */
    {"txs", Op::Txs, Mode::Inherent, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 95 */
    {"tsx", Op::Tsx, Mode::Inherent, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 96 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 97 */
    {"tax", Op::Tax, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 98 */
    {"clc", Op::Clc, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "-----0"},
    /* 99 */
    {"sec", Op::Sec, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "-----1"},
    /* 9a */
    {"cli", Op::Cli, Mode::Inherent, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "--0---"},
    /* 9b */
    {"sei", Op::Sei, Mode::Inherent, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "--1---"},
    /* 9c */
    {"rsp", Op::Rsp, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 9d */
    {"nop", Op::Nop, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* 9e */
    {"", Op::Prefix, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9f */
    {"txa", Op::Txa, Mode::Inherent, Reg::None, 0, 1, 1, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* a0 */
    {"sub", Op::Sub, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* a1 */
    {"cmp", Op::Cmp, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* a2 */
    {"sbc", Op::Sbc, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* a3 */
    {"cpx", Op::Cpx, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* a4 */
    {"and", Op::And, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* a5 */
    {"bit", Op::Bit, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* a6 */
    {"lda", Op::Lda, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* a7 */
    {"ais", Op::Ais, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* a8 */
    {"eor", Op::Eor, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* a9 */
    {"adc", Op::Adc, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* aa */
    {"ora", Op::Ora, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* ab */
    {"add", Op::Add, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* ac */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* ad */
    {"bsr", Op::Bsr, Mode::Relative, Reg::None, 0, 2, 4, Flow::Call, Target::Relative, 1, Cond::None, "------"},
    /* ae */
    {"ldx", Op::Ldx, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* af */
    {"aix", Op::Aix, Mode::Immediate, Reg::None, 0, 2, 2, Flow::FallThrough, Target::None, 0, Cond::None, "------"},
    /* b0 */
    {"sub", Op::Sub, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* b1 */
    {"cmp", Op::Cmp, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* b2 */
    {"sbc", Op::Sbc, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* b3 */
    {"cpx", Op::Cpx, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* b4 */
    {"and", Op::And, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* b5 */
    {"bit", Op::Bit, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* b6 */
    {"lda", Op::Lda, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* b7 */
    {"sta", Op::Sta, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* b8 */
    {"eor", Op::Eor, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* b9 */
    {"adc", Op::Adc, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* ba */
    {"ora", Op::Ora, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* bb */
    {"add", Op::Add, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* bc */ {"jmp", Op::Jmp, Mode::Direct, Reg::None, 0, 2, 2, Flow::Jump, Target::Direct, 1, Cond::None, "------"},
    /* bd */ {"jsr", Op::Jsr, Mode::Direct, Reg::None, 0, 2, 4, Flow::Call, Target::Direct, 1, Cond::None, "------"},
    /* be */
    {"ldx", Op::Ldx, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* bf */
    {"stx", Op::Stx, Mode::Direct, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* c0 */
    {"sub", Op::Sub, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* c1 */
    {"cmp", Op::Cmp, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* c2 */
    {"sbc", Op::Sbc, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* c3 */
    {"cpx", Op::Cpx, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* c4 */
    {"and", Op::And, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* c5 */
    {"bit", Op::Bit, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* c6 */
    {"lda", Op::Lda, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* c7 */
    {"sta", Op::Sta, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* c8 */
    {"eor", Op::Eor, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* c9 */
    {"adc", Op::Adc, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* ca */
    {"ora", Op::Ora, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* cb */
    {"add", Op::Add, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* cc */
    {"jmp", Op::Jmp, Mode::Extended, Reg::None, 0, 3, 3, Flow::Jump, Target::Extended, 1, Cond::None, "------"},
    /* cd */
    {"jsr", Op::Jsr, Mode::Extended, Reg::None, 0, 3, 5, Flow::Call, Target::Extended, 1, Cond::None, "------"},
    /* ce */
    {"ldx", Op::Ldx, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* cf */
    {"stx", Op::Stx, Mode::Extended, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* d0 */
    {"sub", Op::Sub, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* d1 */
    {"cmp", Op::Cmp, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* d2 */
    {"sbc", Op::Sbc, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* d3 */
    {"cpx", Op::Cpx, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* d4 */
    {"and", Op::And, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* d5 */
    {"bit", Op::Bit, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* d6 */
    {"lda", Op::Lda, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* d7 */
    {"sta", Op::Sta, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* d8 */
    {"eor", Op::Eor, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* d9 */
    {"adc", Op::Adc, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* da */
    {"ora", Op::Ora, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* db */
    {"add", Op::Add, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* dc */
    {"jmp", Op::Jmp, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::IndexedJump, Target::Indexed, 0, Cond::None, "------"},
    /* dd */
    {"jsr", Op::Jsr, Mode::Indexed16, Reg::None, 0, 3, 6, Flow::IndexedCall, Target::Indexed, 0, Cond::None, "------"},
    /* de */
    {"ldx", Op::Ldx, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* df */
    {"stx", Op::Stx, Mode::Indexed16, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* e0 */
    {"sub", Op::Sub, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* e1 */
    {"cmp", Op::Cmp, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* e2 */
    {"sbc", Op::Sbc, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* e3 */
    {"cpx", Op::Cpx, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* e4 */
    {"and", Op::And, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* e5 */
    {"bit", Op::Bit, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* e6 */
    {"lda", Op::Lda, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* e7 */
    {"sta", Op::Sta, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* e8 */
    {"eor", Op::Eor, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* e9 */
    {"adc", Op::Adc, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* ea */
    {"ora", Op::Ora, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* eb */
    {"add", Op::Add, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* ec */
    {"jmp", Op::Jmp, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::IndexedJump, Target::Indexed, 0, Cond::None, "------"},
    /* ed */
    {"jsr", Op::Jsr, Mode::Indexed8, Reg::None, 0, 2, 5, Flow::IndexedCall, Target::Indexed, 0, Cond::None, "------"},
    /* ee */
    {"ldx", Op::Ldx, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* ef */
    {"stx", Op::Stx, Mode::Indexed8, Reg::None, 0, 2, 3, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* f0 */
    {"sub", Op::Sub, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* f1 */
    {"cmp", Op::Cmp, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* f2 */
    {"sbc", Op::Sbc, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* f3 */
    {"cpx", Op::Cpx, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* f4 */
    {"and", Op::And, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* f5 */
    {"bit", Op::Bit, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* f6 */
    {"lda", Op::Lda, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* f7 */
    {"sta", Op::Sta, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* f8 */
    {"eor", Op::Eor, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* f9 */
    {"adc", Op::Adc, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* fa */
    {"ora", Op::Ora, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* fb */
    {"add", Op::Add, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* fc */
    {"jmp", Op::Jmp, Mode::Indexed, Reg::None, 0, 1, 2, Flow::IndexedJump, Target::Indexed, 0, Cond::None, "------"},
    /* fd */
    {"jsr", Op::Jsr, Mode::Indexed, Reg::None, 0, 1, 4, Flow::IndexedCall, Target::Indexed, 0, Cond::None, "------"},
    /* fe */
    {"ldx", Op::Ldx, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* ff */
    {"stx", Op::Stx, Mode::Indexed, Reg::None, 0, 1, 2, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
}};

// The byte after the prefix 0x9E: the stack-pointer forms of the
// read-modify-write and register/memory instructions.
constexpr std::array<Instruction, 256> kPrefixed = {{
    /* 9e00 */ {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None,
                "------"},
    /* 9e01 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e02 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e03 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e04 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e05 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e06 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e07 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e08 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e09 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e0a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e0b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e0c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e0d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e0e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e0f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e10 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e11 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e12 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e13 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e14 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e15 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e16 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e17 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e18 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e19 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e1a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e1b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e1c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e1d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e1e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e1f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e20 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e21 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e22 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e23 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e24 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e25 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e26 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e27 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e28 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e29 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e2a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e2b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e2c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e2d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e2e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e2f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e30 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e31 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e32 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e33 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e34 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e35 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e36 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e37 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e38 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e39 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e3a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e3b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e3c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e3d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e3e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e3f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e40 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e41 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e42 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e43 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e44 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e45 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e46 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e47 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e48 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e49 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e4a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e4b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e4c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e4d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e4e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e4f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e50 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e51 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e52 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e53 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e54 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e55 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e56 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e57 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e58 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e59 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e5a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e5b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e5c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e5d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e5e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e5f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e60 */
    {"neg", Op::Neg, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9e61 */
    {"cbeq", Op::Cbeq, Mode::Stack8, Reg::None, 0, 4, 6, Flow::ConditionalBranch, Target::Relative, 3, Cond::None,
     "------"},
    /* 9e62 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e63 */
    {"com", Op::Com, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx1"},
    /* 9e64 */
    {"lsr", Op::Lsr, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--0xx"},
    /* 9e65 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e66 */
    {"ror", Op::Ror, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9e67 */
    {"asr", Op::Asr, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9e68 */
    {"lsl", Op::Lsl, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9e69 */
    {"rol", Op::Rol, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9e6a */
    {"dec", Op::Dec, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 9e6b */
    {"dbnz", Op::Dbnz, Mode::Stack8, Reg::None, 0, 4, 6, Flow::ConditionalBranch, Target::Relative, 3, Cond::None,
     "------"},
    /* 9e6c */
    {"inc", Op::Inc, Mode::Stack8, Reg::None, 0, 3, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xx-"},
    /* 9e6d */
    {"tst", Op::Tst, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9e6e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e6f */
    {"clr", Op::Clr, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--01-"},
    /* 9e70 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e71 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e72 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e73 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e74 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e75 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e76 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e77 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e78 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e79 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e7a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e7b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e7c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e7d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e7e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e7f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e80 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e81 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e82 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e83 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e84 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e85 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e86 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e87 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e88 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e89 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e8a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e8b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e8c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e8d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e8e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e8f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e90 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e91 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e92 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e93 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e94 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e95 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e96 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e97 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e98 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e99 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e9a */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e9b */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e9c */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e9d */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e9e */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9e9f */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea0 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea1 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea2 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea3 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea4 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea5 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea6 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea7 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea8 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ea9 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eaa */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eab */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eac */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ead */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eae */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eaf */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb0 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb1 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb2 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb3 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb4 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb5 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb6 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb7 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb8 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eb9 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eba */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ebb */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ebc */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ebd */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ebe */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ebf */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec0 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec1 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec2 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec3 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec4 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec5 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec6 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec7 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec8 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ec9 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eca */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ecb */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ecc */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ecd */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ece */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ecf */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ed0 */
    {"sub", Op::Sub, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ed1 */
    {"cmp", Op::Cmp, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ed2 */
    {"sbc", Op::Sbc, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ed3 */
    {"cpx", Op::Cpx, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ed4 */
    {"and", Op::And, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ed5 */
    {"bit", Op::Bit, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ed6 */
    {"lda", Op::Lda, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ed7 */
    {"sta", Op::Sta, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ed8 */
    {"eor", Op::Eor, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ed9 */
    {"adc", Op::Adc, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* 9eda */
    {"ora", Op::Ora, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9edb */
    {"add", Op::Add, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* 9edc */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9edd */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ede */
    {"ldx", Op::Ldx, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9edf */
    {"stx", Op::Stx, Mode::Stack16, Reg::None, 0, 4, 5, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ee0 */
    {"sub", Op::Sub, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ee1 */
    {"cmp", Op::Cmp, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ee2 */
    {"sbc", Op::Sbc, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ee3 */
    {"cpx", Op::Cpx, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "x--xxx"},
    /* 9ee4 */
    {"and", Op::And, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ee5 */
    {"bit", Op::Bit, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ee6 */
    {"lda", Op::Lda, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ee7 */
    {"sta", Op::Sta, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ee8 */
    {"eor", Op::Eor, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ee9 */
    {"adc", Op::Adc, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* 9eea */
    {"ora", Op::Ora, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9eeb */
    {"add", Op::Add, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "xx-xxx"},
    /* 9eec */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eed */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eee */
    {"ldx", Op::Ldx, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9eef */
    {"stx", Op::Stx, Mode::Stack8, Reg::None, 0, 3, 4, Flow::FallThrough, Target::None, 0, Cond::None, "0--xx-"},
    /* 9ef0 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef1 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef2 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef3 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef4 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef5 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef6 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef7 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef8 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9ef9 */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9efa */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9efb */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9efc */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9efd */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9efe */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
    /* 9eff */
    {"", Op::Undefined, Mode::Inherent, Reg::None, 0, 1, 0, Flow::Undefined, Target::None, 0, Cond::None, "------"},
}};

}  // namespace

const Instruction& OpcodeEntry(std::uint8_t opcode) { return kOpcodes[opcode]; }
const Instruction& PrefixedEntry(std::uint8_t opcode) { return kPrefixed[opcode]; }
const std::array<Instruction, 256>& OpcodeTable() { return kOpcodes; }
const std::array<Instruction, 256>& PrefixedTable() { return kPrefixed; }

}  // namespace korv
