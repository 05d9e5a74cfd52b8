// Placeholder: the inline assembler is being written.
#include "driver/compiler_context.h"
#include "source/diagnostics.h"
#include "statements/handlers.h"

namespace velco {

After CompileAssemblerLine(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::string mnemonic = c.tokens[index];
    if (mnemonic.empty()) return After::kEndCheck;
    ++index;
    ReportError(c, "Unbekannter Assemblerbefehl '" + mnemonic + "'", "", index);
    return After::kEndCheck;
}

}  // namespace velco
