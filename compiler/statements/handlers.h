// Every statement handler, grouped by the unit that compiles it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/code/byte_code.h"
#include "core/records/symbol_list.h"
#include "statements/statement.h"

namespace velco {

#define VELCO_HANDLER(name) After name(Compiler& c, int& index, StatementFrame& frame, std::string_view keyword)

// Device and interpreter statements, PRINT, SYS, LOOKTAB, END, INLASM
VELCO_HANDLER(CompilePrint);
VELCO_HANDLER(CompileExpressionStatement);  // PAUSE, PUT, RANDOMIZE, PUSH
VELCO_HANDLER(CompileStoreStatement);       // POP, INPUT, GET
VELCO_HANDLER(CompileRemoveTos);
VELCO_HANDLER(CompileWait);
VELCO_HANDLER(CompilePortStatement);      // TOG, PULSE, DEACT
VELCO_HANDLER(CompileConstantStatement);  // HANDSHAKE, BAUD, SLOWMODE
VELCO_HANDLER(CompileInterrupt);
VELCO_HANDLER(CompileBeep);
VELCO_HANDLER(CompileSys);
VELCO_HANDLER(CompileLookTab);
VELCO_HANDLER(CompileEndWord);  // END, END IF, END PROC..., END TAB/SYS outside blocks
VELCO_HANDLER(CompileInlAsm);
VELCO_HANDLER(CompileAssignment);

// Jumps and labels
VELCO_HANDLER(CompileGotoGosub);
VELCO_HANDLER(CompileOn);
VELCO_HANDLER(CompileLabelDefinition);
VELCO_HANDLER(CompileImplicitGoto);

// Control structures
VELCO_HANDLER(CompileIf);
VELCO_HANDLER(CompileElseIf);
VELCO_HANDLER(CompileElse);
VELCO_HANDLER(CompileEndIf);
VELCO_HANDLER(CompileWhile);
VELCO_HANDLER(CompileWend);
VELCO_HANDLER(CompileFor);
VELCO_HANDLER(CompileNext);
VELCO_HANDLER(CompileRepeat);
VELCO_HANDLER(CompileUntil);
VELCO_HANDLER(CompileDbnz);

// Procedures, calls and assignments
VELCO_HANDLER(CompileProcedureDefinition);
VELCO_HANDLER(CompileProcedureEnd);
VELCO_HANDLER(CompileReturn);
VELCO_HANDLER(CompileProcedureCall);
VELCO_HANDLER(CompilePointerAssignment);
VELCO_HANDLER(CompileAddSub);

// A statement the reduced build of the compiler does not have.
VELCO_HANDLER(CompileUnavailableStatement);

// Declarations, data blocks, files, options, INCLUDE, assembler
VELCO_HANDLER(CompileDefine);
VELCO_HANDLER(CompileTable);
VELCO_HANDLER(CompileSyscode);
VELCO_HANDLER(CompileFileStatement);  // OPEN#, CLOSE#, PRINT#, INPUT#
VELCO_HANDLER(CompileOption);
VELCO_HANDLER(CompileInclude);
VELCO_HANDLER(CompileAssemblerLine);

#undef VELCO_HANDLER

// An ELSE (block form, or single-line as met by the statement end check):
// emits the jump over the ELSE part and closes the IF branch. True when an
// IF was found.
bool CompileElseBranch(Compiler& c, int& index);

// Hands a statement to the open TABLE or SYSCODE block (index on its first token).
void ContinueDataBlock(Compiler& c, int& index);

// Reads a label with optional arguments and emits the instruction and the label's
// address. Arguments are read after "(" or, unless parenthesesOnly, bare
// after the label. False (after reporting) when the label or an argument fails.
bool EmitLabelJump(Compiler& c, Op op, int& index, std::string_view context, bool parenthesesOnly, ReferenceUse use);

// Steps over the token when it stands at the index; otherwise reports
// "TOKEN erwartet" with the context and returns false.
bool Expect(Compiler& c, int& index, std::string_view token, std::string_view context);

// Drops the top of the interpreter's stack.
void EmitRemoveTos(Compiler& c);

// The common last step of INPUT, GET, POP, LOOKTAB and INPUT#.
bool StoreIntoVariable(Compiler& c, int& index);

// Closes the single-line IFs opened on the line that has just ended.
void CloseSingleLineIfs(Compiler& c);

}  // namespace velco
