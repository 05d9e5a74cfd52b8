// The statement compiler's entry point and the shape of its handlers.
#pragma once

#include <string_view>

namespace velco {

struct Compiler;

// State of one CompileStatement call.
struct StatementFrame {
    // Index of the statement that follows THEN or a single-line ELSE, or -1.
    // A label alone in that place is a jump to it.
    int statementStart = -1;
};

// What the dispatcher does after a handler.
enum class After {
    kEndCheck,    // the statement is done: check that it really ended
    kRedispatch,  // compile the statement at the index now, in the same call
};

// A statement handler is called with the index on the token after its keyword.
using StatementHandler = After (*)(Compiler& c, int& index, StatementFrame& frame, std::string_view keyword);

// Compiles the statement at the index (and those a single-line IF, an ELSE or
// a label carry with it) and leaves the index on the token that ended it.
void CompileStatement(Compiler& c, int& index);

}  // namespace velco
