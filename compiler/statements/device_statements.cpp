// The statements that drive the board and the interpreter, PRINT, SYS,
// LOOKTAB, END, INLASM and the plain assignment.
#include "core/code/byte_code.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/text/text_rules.h"
#include "core/variable_access.h"
#include "expressions/expression_compiler.h"
#include "source/constants.h"
#include "statements/constant_warnings.h"
#include "statements/handlers.h"
#include "symbols/labels.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

// A string for the interpreter to print: the text without its quotes.
void EmitStringLiteral(Compiler& c, std::string_view token) {
    EmitOp(c, Op::kPrintString);
    EmitBytes(c, StripQuotes(token));
    // The zero byte marks the end of the text, as no length is emitted.
    EmitByte(c, 0x00);
}

// The dialect is read when the code is emitted, so an OPTION further down does not change line
// ends already written.
void EmitLineEnd(Compiler& c) {
    if (c.dialect == Dialect::kClassic)
        EmitStringLiteral(c, "\r\n");
    else
        EmitOp(c, Op::kPrintLineEnd);
}


void StoreIntoTicks(Compiler& c) { EmitStore(c, "TICKS"); }

// The machine routine of the board that drops the top of the stack, called
// where the interpreter has no instruction for it.
constexpr std::uint16_t kRemoveTosRoutine = 0x1499;

}  // namespace

// Both branches have the same effect on the stack; a caller need not know the dialect.
void EmitRemoveTos(Compiler& c) {
    if (c.dialect == Dialect::kClassic) {
        EmitOp(c, Op::kSys);
        EmitWord(c, kRemoveTosRoutine);
    } else {
        EmitOp(c, Op::kRemoveTos);
    }
}

// The value must be on the stack, or be put there by the instruction just emitted. The index moves
// past the name only on success; on failure the error has been reported here, which is why the
// callers can ignore the result.
bool StoreIntoVariable(Compiler& c, int& index) {
    const std::string_view name = c.reading.tokens[index];
    const AccessResult result = EmitStore(c, name);
    if (result == AccessResult::kDone) {
        ++index;
        return true;
    }
    ReportError(c, StoreFailureText(result, name), "", index);
    return false;
}

// PRINT|? [item] {(";" | ",") [item]}   item: "text" | expr
After CompilePrint(Compiler& c, int& index, StatementFrame&, std::string_view) {
    // Each round takes an optional item and an optional separator. PRINT "A";X emits the text,
    // then the number, then the line end. Two items with nothing between them are accepted and
    // print like items joined by ";".
    for (;;) {
        const std::string_view item = c.reading.tokens[index];
        // The test for an empty token must come first, since a bare PRINT has no character to look
        // at.
        if (!item.empty() && item[0] == '"') {
            EmitStringLiteral(c, item);
            ++index;
        } else if (!IsEndOrElse(item) && item != "," && item != ";") {
            if (!CompileReportedExpression(c, index, "PRINT")) return After::kEndCheck;
            EmitOp(c, Op::kPrintNumber);
        }
        const std::string_view separator = c.reading.tokens[index];
        if (separator == ";") {
            ++index;
        } else if (separator == ",") {
            EmitStringLiteral(c, "\t");
            ++index;
        } else if (IsEndOrElse(separator)) {
            EmitLineEnd(c);
        }
        // Reached with the end in sight after a trailing ";" or "," too, so PRINT A; returns
        // without a line end, while a bare PRINT emits one above.
        if (IsEndOrElse(c.reading.tokens[index])) return After::kEndCheck;
    }
}

// PAUSE expr | PUT expr | RANDOMIZE expr | PUSH [=] expr
After CompileExpressionStatement(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    if (keyword == "PUSH" && c.reading.tokens[index] == "=") ++index;
    if (!CompileReportedExpression(c, index, keyword)) return After::kEndCheck;
    // PUSH needs no instruction of its own: the compiled expression already leaves its value on
    // the stack.
    if (keyword == "PAUSE") EmitOp(c, Op::kPause);
    if (keyword == "PUT") EmitOp(c, Op::kPut);
    if (keyword == "RANDOMIZE") EmitOp(c, Op::kRandomize);
    return After::kEndCheck;
}

// POP var | INPUT var | GET var
After CompileStoreStatement(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    // Tested before anything is emitted, so that a missing variable gets its own message instead
    // of a store failure on an empty name.
    if (IsStatementEnd(c.reading.tokens[index])) {
        ReportError(c, "Variable erwartet", keyword, index);
        return After::kEndCheck;
    }
    // INPUT and GET first fetch a value, which the store then takes; POP stores what is already on
    // the stack.
    if (keyword == "INPUT") EmitOp(c, Op::kInput);
    if (keyword == "GET") EmitOp(c, Op::kGet);
    StoreIntoVariable(c, index);
    return After::kEndCheck;
}

// REMOVETOS
After CompileRemoveTos(Compiler& c, int&, StatementFrame&, std::string_view) {
    EmitRemoveTos(c);
    return After::kEndCheck;
}

// WAIT expr
After CompileWait(Compiler& c, int& index, StatementFrame&, std::string_view) {
    // The interpreter evaluates the condition again until it is true.
    const std::uint16_t start = c.output.image.emitAddress();
    // The start address is taken before this call, so the backward jump repeats the whole
    // evaluation and not just the test.
    if (!CompileReportedExpression(c, index, "WAIT")) return After::kEndCheck;
    EmitJumpBack(c, Op::kJumpIfFalse, start);
    return After::kEndCheck;
}

// TOG port | PULSE port | DEACT port
After CompilePortStatement(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    const std::string_view port = c.reading.tokens[index];
    const SymbolEntry* entry = c.symbols.LookupIdentifier(port);
    // Noted before the kind is checked, so a name of the wrong kind still counts as used.
    if (entry != nullptr) NoteUse(c, port, *entry);
    const std::uint8_t k = entry != nullptr ? entry->kind : 0;
    const std::uint8_t n = entry != nullptr ? static_cast<std::uint8_t>(entry->value & 0xFF) : 0;
    if (keyword == "DEACT") {
        if (k == kind::kPort || k == kind::kBytePort) {
            EmitOp(c, k == kind::kPort ? Op::kDeactPort : Op::kDeactBytePort);
            EmitByte(c, n);
        } else if (k == kind::kWordPort) {
            // No operand follows, because CompileDefine gives every WORDPORT it declares index 0.
            EmitOp(c, Op::kDeactWordPort);
        } else {
            ReportError(c, "Port statt '" + std::string(port) + "' erwartet", keyword, index);
            return After::kEndCheck;
        }
    } else {
        // TOG and PULSE work on a single bit, so the wider ports that DEACT accepts are refused
        // here.
        if (k != kind::kPort) {
            ReportError(c, "Bitport statt '" + std::string(port) + "' erwartet", keyword, index);
            return After::kEndCheck;
        }
        EmitOp(c, keyword == "TOG" ? Op::kToggle : Op::kPulse);
        EmitByte(c, n);
    }
    ++index;
    return After::kEndCheck;
}

// HANDSHAKE const | BAUD const | SLOWMODE const
After CompileConstantStatement(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    // Has to run before ParseConstant, which moves the index off the number.
    if (keyword == "BAUD") WarnIfPlainNumberForCode(c, index, keyword);
    std::uint16_t value = 0;
    if (!ParseConstant(c, index, value)) {
        ReportError(c, "Konstante statt '" + std::string(c.reading.tokens[index]) + "' erwartet", keyword, index);
        return After::kEndCheck;
    }
    EmitOp(c, keyword == "HANDSHAKE" ? Op::kHandshake : keyword == "BAUD" ? Op::kBaud : Op::kSlowMode);
    // The operand is one byte, so only the low 8 bits of the constant are emitted.
    EmitByte(c, value & 0xFF);
    return After::kEndCheck;
}

// INTERRUPT ON | OFF | label
After CompileInterrupt(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view label = c.reading.tokens[index];
    // ON and OFF are tested before labels, so they cannot serve as label names here. They fill the
    // same operand word that otherwise holds the label's address.
    if (label == "OFF" || label == "ON") {
        EmitOp(c, Op::kInterrupt);
        EmitWord(c, label == "ON" ? 0xFFFF : 0x0000);
        ++index;
        return After::kEndCheck;
    }
    if (!CheckLabelOrReport(c, label, "INTERRUPT", index)) return After::kEndCheck;
    ++index;
    EmitOp(c, Op::kInterrupt);
    EmitLabelAddress(c, label);
    return After::kEndCheck;
}

// BEEP OFF | BEEP expr, expr, expr
After CompileBeep(Compiler& c, int& index, StatementFrame&, std::string_view) {
    if (c.reading.tokens[index] == "OFF") {
        ++index;
        // Storing 0 in TICKS is all that OFF does; no pause is emitted.
        EmitConstant(c, 0);
        StoreIntoTicks(c);
        return After::kEndCheck;
    }
    if (!CompileReportedExpression(c, index, "BEEP")) return After::kEndCheck;
    // Stored before the second expression is compiled, so TICKS is already set when the first
    // pause runs.
    StoreIntoTicks(c);
    if (!Expect(c, index, ",", "BEEP")) return After::kEndCheck;
    if (!CompileReportedExpression(c, index, "BEEP")) return After::kEndCheck;
    EmitOp(c, Op::kPause);
    if (!Expect(c, index, ",", "BEEP")) return After::kEndCheck;
    // The reset of TICKS (always the long push of 0) is skipped while the
    // condition is false.
    const std::uint16_t skip = EmitJump(c, Op::kJumpIfFalse);
    EmitOp(c, Op::kPushWord);
    EmitWord(c, 0);
    StoreIntoTicks(c);
    PatchJumpHere(c, skip);
    if (!CompileReportedExpression(c, index, "BEEP")) return After::kEndCheck;
    EmitOp(c, Op::kPause);
    return After::kEndCheck;
}

// SYS const|label [expr {, expr}]
After CompileSys(Compiler& c, int& index, StatementFrame&, std::string_view) {
    std::uint16_t address = 0;
    std::string label;
    // On success the label stays empty, and that is what later tells the two forms apart.
    if (!ParseConstant(c, index, address)) {
        label = c.reading.tokens[index];
        if (!c.features.sysLabels) {
            ReportError(c, "Konstante statt '" + label + "' erwartet", "SYS", index);
            return After::kEndCheck;
        }
        if (!CheckLabelOrReport(c, label, "SYS", index)) return After::kEndCheck;
        NoteUse(c, c.reading.tokens[index], NameClass::kLabel);
        ++index;
    }
    // True until the first argument has been compiled. SYS 100 A, B is accepted: A follows the
    // address directly and B needs its comma. SYS 100, A and SYS 100 A B are both reported.
    bool afterTarget = true;
    while (!IsEndOrElse(c.reading.tokens[index])) {
        if (c.reading.tokens[index] == ",") {
            if (afterTarget) {
                ReportError(c, "Komma hinter Adresse nicht erlaubt", "SYS", index);
                return After::kEndCheck;
            }
            ++index;
        } else if (!afterTarget) {
            ReportError(c, ", erwartet", "SYS", index);
            return After::kEndCheck;
        }
        if (!CompileReportedExpression(c, index, "SYS")) return After::kEndCheck;
        afterTarget = false;
    }
    // Emitted after the arguments, so their values are on the stack when the call runs.
    EmitOp(c, Op::kSys);
    // Must stand between the instruction and its operand: the emit address is then that of the
    // operand word, which holds 0 until the label's address is filled in.
    if (!label.empty()) AddPendingReference(c, RecordKind::kSysReference, label, c.output.image.emitAddress());
    EmitWord(c, address);
    return After::kEndCheck;
}

// LOOKTAB label, expr, var
After CompileLookTab(Compiler& c, int& index, StatementFrame&, std::string_view) {
    // The label is checked first but emitted last, since its address is the operand of the
    // instruction that follows the compiled expression.
    const std::string_view label = c.reading.tokens[index];
    if (!CheckLabelOrReport(c, label, "LOOKTAB", index)) return After::kEndCheck;
    ++index;
    if (!Expect(c, index, ",", "LOOKTAB")) return After::kEndCheck;
    if (!CompileReportedExpression(c, index, "LOOKTAB")) return After::kEndCheck;
    EmitOp(c, Op::kLookTab);
    EmitLabelAddress(c, label);
    if (!Expect(c, index, ",", "LOOKTAB")) return After::kEndCheck;
    if (IsStatementEnd(c.reading.tokens[index])) {
        ReportError(c, "Variable erwartet", "LOOKTAB", index);
        return After::kEndCheck;
    }
    StoreIntoVariable(c, index);
    return After::kEndCheck;
}

// END | END IF | END PROC|PROCEDURE|FUNC|FUNCTION
After CompileEndWord(Compiler& c, int& index, StatementFrame& frame, std::string_view keyword) {
    const std::string_view next = c.reading.tokens[index];
    if (next == "IF") {
        ++index;
        return CompileEndIf(c, index, frame, keyword);
    }
    if (next == "FUNC" || next == "FUNCTION" || next == "PROC" || next == "PROCEDURE") {
        ++index;
        // The joined keyword, such as "END PROC", is a temporary that lives only until the call
        // returns, so the callee must not keep the view.
        return CompileProcedureEnd(c, index, frame, std::string(keyword) + " " + std::string(next));
    }
    // The index stays put, so any other word behind END is left for the statement end check to
    // report.
    EmitOp(c, Op::kEnd);
    return After::kEndCheck;
}

// INLASM
After CompileInlAsm(Compiler& c, int&, StatementFrame&, std::string_view) {
    EmitOp(c, Op::kInlineAssembler);
    return After::kEndCheck;
}

// name = expr
After CompileAssignment(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    ++index;  // the "="
    // Needs the index on the first token of the value, so it runs before the expression is
    // compiled.
    WarnIfConstantDoesNotFit(c, index, keyword);
    if (!CompileReportedExpression(c, index, "Zuweisung")) return After::kEndCheck;
    const AccessResult result = EmitStore(c, keyword);
    // StoreIntoVariable does not fit here, as it expects the name at the index. The name stands
    // before the "=", so the error is placed by its view.
    if (result != AccessResult::kDone)
        ReportErrorAt(c, SpanOfView(c.reading, keyword), StoreFailureText(result, keyword), "Zuweisung", index);
    return After::kEndCheck;
}

}  // namespace velco
