// Compiling expressions into postfix byte code for the interpreter's stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velco {

struct Compiler;

// Compiles one expression starting at the index. On success returns no
// message and leaves the index on the first token after the expression; on
// failure returns the message for the caller to report with its own context.
// Bytes emitted before a failure stay in the image.
std::optional<std::string> CompileExpression(Compiler& c, int& index);

// Compiles an expression and reports a failure with the statement's context.
bool CompileReportedExpression(Compiler& c, int& index, std::string_view context);

}  // namespace velco
