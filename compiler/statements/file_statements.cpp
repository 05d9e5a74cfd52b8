// OPEN#, CLOSE#, PRINT# and INPUT# on the interpreter's one data file:
// the file instruction followed by the operation.
#include "core/code/byte_code.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "expressions/expression_compiler.h"
#include "statements/handlers.h"

namespace velco {
namespace {

// Compiles the four file statements into one instruction, which EmitFileOperation writes, followed
// by a byte that selects the operation. Values travel over the interpreter's stack, so PRINT#
// compiles its expression before the operation and INPUT# stores its variable after it.
struct OpenMode {
    std::string_view word;
    std::uint8_t operation;
};
constexpr OpenMode kOpenModes[] = {{"READ", file_operation::kOpenRead},
                                   {"WRITE", file_operation::kOpenWrite},
                                   {"APPEND", file_operation::kOpenAppend}};

void EmitFileOperation(Compiler& c, std::uint8_t operation) {
    EmitOp(c, Op::kFile);
    EmitByte(c, operation);
}

}  // namespace

// OPEN# [FOR] READ|WRITE|APPEND | CLOSE# | PRINT# expr | INPUT# var
After CompileFileStatement(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    if (keyword == "OPEN#") {
        // FOR is optional and leaves no trace in the code.
        if (c.reading.tokens[index] == "FOR") ++index;
        for (const OpenMode& mode : kOpenModes) {
            if (c.reading.tokens[index] != mode.word) continue;
            ++index;
            EmitFileOperation(c, mode.operation);
            return After::kEndCheck;
        }
        // Nothing has been emitted at this point, so an unknown mode leaves no half instruction
        // behind.
        ReportError(c, "READ, WRITE oder APPEND statt '" + std::string(c.reading.tokens[index]) + "' erwartet", "OPEN#",
                    index);
    } else if (keyword == "CLOSE#") {
        EmitFileOperation(c, file_operation::kClose);
    } else if (keyword == "PRINT#") {
        // If the expression fails, the error is already reported and the write is left out.
        if (CompileReportedExpression(c, index, "PRINT#")) EmitFileOperation(c, file_operation::kWrite);
    } else {  // INPUT#
        // Checked first, so that no read is emitted without a variable to receive it.
        if (IsStatementEnd(c.reading.tokens[index])) {
            ReportError(c, "Variable erwartet", "INPUT#", index);
            return After::kEndCheck;
        }
        EmitFileOperation(c, file_operation::kRead);
        StoreIntoVariable(c, index);
    }
    return After::kEndCheck;
}

}  // namespace velco
