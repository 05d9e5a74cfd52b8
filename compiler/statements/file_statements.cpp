// OPEN#, CLOSE#, PRINT# and INPUT# on the interpreter's one data file:
// opcode 0x46 followed by the operation.
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "expressions/expression_compiler.h"
#include "statements/handlers.h"

namespace velco {
namespace {

constexpr std::uint8_t kFileOpcode = 0x46;

struct OpenMode {
    std::string_view word;
    std::uint8_t operation;
};
constexpr OpenMode kOpenModes[] = {{"READ", 0x01}, {"WRITE", 0x02}, {"APPEND", 0x03}};
constexpr std::uint8_t kClose = 0x04;
constexpr std::uint8_t kWrite = 0x05;
constexpr std::uint8_t kRead = 0x06;

void EmitFileOperation(Compiler& c, std::uint8_t operation) {
    EmitByte(c, kFileOpcode);
    EmitByte(c, operation);
}

}  // namespace

After CompileFileStatement(Compiler& c, int& index, StatementFrame&, const std::string& keyword) {
    if (keyword == "OPEN#") {
        if (c.tokens[index] == "FOR") ++index;
        for (const OpenMode& mode : kOpenModes) {
            if (c.tokens[index] != mode.word) continue;
            ++index;
            EmitFileOperation(c, mode.operation);
            return After::kEndCheck;
        }
        ReportError(c, "READ, WRITE oder APPEND statt '" + c.tokens[index] + "' erwartet", "OPEN#", index);
    } else if (keyword == "CLOSE#") {
        EmitFileOperation(c, kClose);
    } else if (keyword == "PRINT#") {
        if (CompileReportedExpression(c, index, "PRINT#")) EmitFileOperation(c, kWrite);
    } else {  // INPUT#
        if (IsStatementEnd(c.tokens[index])) {
            ReportError(c, "Variable erwartet", "INPUT#", index);
            return After::kEndCheck;
        }
        EmitFileOperation(c, kRead);
        StoreIntoVariable(c, index);
    }
    return After::kEndCheck;
}

}  // namespace velco
