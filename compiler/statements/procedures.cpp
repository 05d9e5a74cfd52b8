// Procedures and functions, RETURN, procedure calls, the assignment through
// a pointer, and ADD / SUB.
//
// A procedure is a label plus a procedure record that stays open until a
// RETURN is compiled. Its parameters are global variables: the caller pushes the
// arguments, first argument first, and the procedure's first bytes store
// them, last parameter first.
#include <optional>
#include <string>

#include "core/code/byte_code.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/variable_access.h"
#include "expressions/expression_compiler.h"
#include "statements/handlers.h"
#include "symbols/labels.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

// Shared by the parameter list and by ADD / SUB, so the two accept the same four kinds. Both
// callers test the looked-up entry for null first, since the kind is read from it.
bool IsParameterKind(std::uint8_t k) {
    return k == kind::kByte || k == kind::kWord || k == kind::kBytePointer || k == kind::kWordPointer;
}

// Closes the newest open procedure record; returns its name, if there was one.
std::optional<std::string> CloseNewestProcedure(Compiler& c) {
    // NewestOpen gives a negative index when no procedure is open. That is an ordinary result
    // here: a RETURN may end a plain GOSUB subroutine.
    const int record = c.symbols.NewestOpen(RecordKind::kProcedure);
    if (record < 0) return std::nullopt;
    // The name is copied out while the record is still open, so the returned text does not depend
    // on what Close does to the record.
    std::string name = c.symbols.RecordOf(record).As<ProcedureRecord>().name;
    c.symbols.Close(record);
    return name;
}

}  // namespace

// PROC|PROCEDURE|FUNC|FUNCTION name [(] [param {[,] param}] [)] ... RETURN [expr]
After CompileProcedureDefinition(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    // The label is bound to the address in front of the parameter stores, so a call lands on them
    // and they run before the body. For this the record and the label are made first, then the
    // parameter list is read, and only then is code emitted.
    const std::string_view name = c.reading.tokens[index];
    if (!CheckLabelOrReport(c, name, "", index)) return After::kEndCheck;
    ++index;
    // The index is already past the name here, so the error points back at index - 1.
    if (!c.symbols.IsNewLabel(name)) {
        ReportErrorAbout(c, index - 1, "Label '" + std::string(name) + "' bereits vorhanden", "", index);
        return After::kEndCheck;
    }
    // The open record is what a RETURN closes. One that is never closed is reported by ENDPROC or
    // by the walk after the last line.
    AddRecord(c, RecordKind::kProcedure, ProcedureRecord{std::string(name)});
    DefineLabel(c, name);

    std::vector<std::string> parameters;
    if (!IsStatementEnd(c.reading.tokens[index])) {
        if (c.reading.tokens[index] == "(") ++index;
        for (;;) {
            const std::string_view parameter = c.reading.tokens[index];
            const SymbolEntry* entry = c.symbols.LookupIdentifier(parameter);
            if (entry != nullptr) NoteUse(c, parameter, *entry);
            // Parameters are not declared here: each must already be a known variable of a byte,
            // word or pointer kind.
            if (entry == nullptr || !IsParameterKind(entry->kind)) {
                ReportError(c, ByteOrWordExpectedText(parameter), keyword, index);
                // With the list cleared, no stores are emitted for a partly read header. The
                // record and the label stay, so a later RETURN still has its procedure to close
                // and calls to the name still find a target.
                parameters.clear();
                break;
            }
            parameters.emplace_back(parameter);
            ++index;
            const std::string_view next = c.reading.tokens[index];
            if (next == ")") {
                ++index;
                break;
            }
            if (IsStatementEnd(next)) break;
            // The comma is optional: "A, B" and "A B" give the same list, because without a comma
            // the next token is simply taken as the next parameter.
            if (next == ",") ++index;
        }
    }
    if (c.notes) c.notes->AddProcedure({std::string(name), parameters});
    // The last argument lies on top of the stack, so the stores run backwards. For parameters A, B
    // the code is: store B, remove the top value, store A. The removal comes before each store but
    // the first, to uncover the argument below. An empty list emits nothing.
    for (std::size_t i = parameters.size(); i-- > 0;) {
        if (i + 1 < parameters.size()) EmitRemoveTos(c);
        EmitStore(c, parameters[i]);
    }
    return After::kEndCheck;
}

// ENDPROC | ENDFUNC | END PROC|PROCEDURE|FUNC|FUNCTION
After CompileProcedureEnd(Compiler& c, int& index, StatementFrame& frame, std::string_view keyword) {
    if (!c.features.procedures) return CompileUnavailableStatement(c, index, frame, keyword);
    // A procedure that had its RETURN is closed by now, so the end line normally emits nothing and
    // only checks. When one is still open it is closed as well as reported, which keeps the walk
    // at the end from reporting it a second time.
    if (const std::optional<std::string> name = CloseNewestProcedure(c))
        ReportError(c, "PROCEDURE oder FUNCTION '" + *name + "' ohne RETURN", "", index);
    return After::kEndCheck;
}

// RETURN [INTERRUPT | expr]
After CompileReturn(Compiler& c, int& index, StatementFrame&, std::string_view) {
    // INTERRUPT is tested before the expression, which would otherwise try to read the word as a
    // name.
    if (c.reading.tokens[index] == "INTERRUPT") {
        ++index;
        EmitOp(c, Op::kReturnFromInterrupt);
    } else if (IsEndOrElse(c.reading.tokens[index]) || CompileReportedExpression(c, index, "RETURN")) {
        // A bare RETURN emits only the opcode. With an expression, its code comes first, so the
        // value is on the stack when the return runs. If the expression fails, the opcode is left
        // out.
        EmitOp(c, Op::kReturn);
    }
    // The first RETURN after the header closes the procedure, even one inside an IF and even one
    // whose expression failed. Further RETURNs in the same body still emit their opcode. With no
    // procedure open the call changes nothing.
    CloseNewestProcedure(c);
    return After::kEndCheck;
}

// name [(expr {, expr}) | expr {, expr}]
After CompileProcedureCall(Compiler& c, int& index, StatementFrame&, std::string_view) {
    // The false allows arguments without parentheses, so "P 1, 2" and "P(1, 2)" give the same
    // code: both values, then the call. kStatement matters when the name is never defined: the
    // hint then looks for a misspelt statement word before it looks for a label.
    EmitLabelJump(c, Op::kCall, index, "Funktions- oder Subroutinenaufruf", false, ReferenceUse::kStatement);
    return After::kEndCheck;
}

// @ pointer = expr
After CompilePointerAssignment(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view pointer = c.reading.tokens[index];
    if (!CheckIdentifierNameAndWarn(c, pointer)) {
        ReportError(c, "ungueltiger Variablenname '" + std::string(pointer) + "'", "Zuweisung", index);
        return After::kEndCheck;
    }
    ++index;
    if (!Expect(c, index, "=", "Zuweisung")) return After::kEndCheck;
    if (!CompileReportedExpression(c, index, "Zuweisung")) return After::kEndCheck;
    // The lookup waits until the expression has compiled, so an error in the expression is
    // reported before a wrong pointer kind.
    const SymbolEntry* entry = c.symbols.LookupIdentifier(pointer);
    if (entry != nullptr) NoteUse(c, pointer, *entry);
    if (entry == nullptr || (entry->kind != kind::kBytePointer && entry->kind != kind::kWordPointer)) {
        ReportError(c, "Zeiger statt '" + std::string(pointer) + "' erwartet", "Zuweisung", index);
        return After::kEndCheck;
    }
    // The order on the stack counts: the value of the expression is already there, and the pointer
    // goes on top of it. The operation byte after kPointer then selects a byte or a word write by
    // the kind of the pointer.
    EmitLoad(c, *entry);  // the pointer itself, a byte
    EmitOp(c, Op::kPointer);
    EmitByte(c, entry->kind == kind::kBytePointer ? pointer_operation::kWriteByte : pointer_operation::kWriteWord);
    return After::kEndCheck;
}

// ADD var, expr | SUB var, expr
After CompileAddSub(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    const std::string_view variable = c.reading.tokens[index];
    const SymbolEntry* entry = c.symbols.LookupIdentifier(variable);
    if (entry != nullptr) NoteUse(c, variable, *entry);
    if (entry == nullptr || !IsParameterKind(entry->kind)) {
        ReportError(c, ByteOrWordExpectedText(variable), keyword, index);
        return After::kEndCheck;
    }
    // Kind and index are copied now, so that nothing after the expression is compiled relies on
    // the entry pointer.
    const std::uint8_t varKind = entry->kind;
    const std::uint8_t varIndex = entry->value & 0xFF;
    ++index;
    if (!Expect(c, index, ",", keyword)) return After::kEndCheck;
    bool negate = false;
    // There is no subtract form, so SUB adds the negated value. For a single token the comma is
    // overwritten with "-" and the expression starts there. A longer expression must be negated as
    // a whole: with V = 10 and A = 2, "SUB V, A + 1" adds -(2 + 1) and gives 7, while a leading
    // minus would add -2 + 1 and give 9.
    if (keyword == "SUB") {
        if (IsEndOrElse(c.reading.tokens[index + 1])) {
            // A single token is negated where it is read: SUB V, 1 adds -1.
            --index;
            c.reading.tokens.ReplaceCharacter(index, '-');
        } else {
            negate = true;
        }
    }
    if (!CompileReportedExpression(c, index, keyword)) return After::kEndCheck;
    if (negate) EmitOp(c, Op::kNegate);
    // Only a word variable takes the word form. Both pointer kinds go with the byte form, because
    // the pointer itself is a byte, whatever it points to.
    EmitOp(c, varKind == kind::kWord ? Op::kAddToWord : Op::kAddToByte);
    EmitByte(c, varIndex);
    return After::kEndCheck;
}

}  // namespace velco
