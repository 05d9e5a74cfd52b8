// IF / ELSEIF / ELSE / END IF, WHILE ... WEND, REPEAT ... UNTIL,
// FOR ... NEXT and DBNZ.
//
// Forward jumps are emitted with a two-byte placeholder that is patched when
// the target becomes known. What a patch needs is kept in block records of
// the symbol list, found newest first by their kind.
#include "core/code/byte_code.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/text/texts.h"
#include "core/variable_access.h"
#include "expressions/expression_compiler.h"
#include "statements/constant_warnings.h"
#include "statements/handlers.h"
#include "symbols/labels.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

void AddIfRecord(Compiler& c, IfBranch branch, std::uint16_t placeholder) {
    AddRecord(c, RecordKind::kIf, IfRecord{branch, c.blocks.ifLevel, placeholder});
}

// Patches the placeholder of an IF record with the current address and closes it.
void CloseIfRecord(Compiler& c, int index) {
    PatchJumpHere(c, c.symbols.RecordOf(index).As<IfRecord>().placeholder);
    c.symbols.Close(index);
}

// The newest open IF or ELSEIF branch, of any level, now jumps here.
bool CloseIfBranch(Compiler& c) {
    const int index = c.symbols.NewestOpen(RecordKind::kIf,
                                           [](const Record& r) { return r.As<IfRecord>().branch != IfBranch::kElse; });
    if (index < 0) return false;
    CloseIfRecord(c, index);
    return true;
}

// Every open record of the level (condition, ELSEIF and ELSE jumps) now
// jumps here.
bool CloseIfLevel(Compiler& c, int level) {
    bool found = false;
    for (int index : c.symbols.OpenOfKind(RecordKind::kIf)) {
        if (c.symbols.RecordOf(index).As<IfRecord>().level != level) continue;
        CloseIfRecord(c, index);
        found = true;
    }
    return found;
}

bool IsLoopVariableKind(std::uint8_t k) { return k == kind::kByte || k == kind::kWord; }

}  // namespace

// IF expr [THEN] [statement [ELSE statement]] ... {ELSEIF expr [THEN] ...} [ELSE ...] END IF
After CompileIf(Compiler& c, int& index, StatementFrame& frame, std::string_view) {
    if (!CompileReportedExpression(c, index, "IF..THEN")) return After::kEndCheck;
    ++c.blocks.ifLevel;
    AddIfRecord(c, IfBranch::kIf, EmitJump(c, Op::kJumpIfFalse));
    if (c.reading.tokens[index] == "THEN") ++index;
    if (!IsStatementEnd(c.reading.tokens[index]) || c.blocks.singleLineIfCount > 0) {
        ++c.blocks.singleLineIfCount;
        frame.statementStart = index;
        return After::kRedispatch;
    }
    return After::kEndCheck;
}

// ELSEIF expr [THEN]
After CompileElseIf(Compiler& c, int& index, StatementFrame&, std::string_view) {
    if (c.blocks.singleLineIfCount > 0) {
        ReportErrorAbout(c, c.reading.statementStart, "ELSEIF bei einzeiligem IF nicht erlaubt", "", index);
        return After::kEndCheck;
    }
    const std::uint16_t toEnd = EmitJump(c, Op::kJump);
    if (!CloseIfBranch(c)) {
        ReportErrorAbout(c, c.reading.statementStart, "ELSEIF ohne IF", "", index);
        return After::kEndCheck;
    }
    AddIfRecord(c, IfBranch::kElseIf, toEnd);
    if (!CompileReportedExpression(c, index, "ELSEIF")) return After::kEndCheck;
    AddIfRecord(c, IfBranch::kElseIf, EmitJump(c, Op::kJumpIfFalse));
    if (c.reading.tokens[index] == "THEN") ++index;
    return After::kEndCheck;
}

bool CompileElseBranch(Compiler& c, int& index) {
    const std::uint16_t toEnd = EmitJump(c, Op::kJump);
    if (!CloseIfBranch(c)) {
        ReportErrorAbout(c, index - 1, "ELSE ohne IF", "", index);
        return false;
    }
    AddIfRecord(c, IfBranch::kElse, toEnd);
    return true;
}

// ELSE | ELSE IF expr [THEN]
After CompileElse(Compiler& c, int& index, StatementFrame& frame, std::string_view keyword) {
    if (c.blocks.singleLineIfCount > 0) {
        --index;  // the statement end check compiles the single-line ELSE
        return After::kEndCheck;
    }
    if (c.reading.tokens[index] == "IF") {
        ++index;
        return CompileElseIf(c, index, frame, keyword);
    }
    CompileElseBranch(c, index);
    return After::kEndCheck;
}

// ENDIF | END IF
After CompileEndIf(Compiler& c, int& index, StatementFrame&, std::string_view) {
    if (c.blocks.singleLineIfCount > 0) {
        ReportErrorAbout(c, c.reading.statementStart, "END IF bei einzeiligem IF nicht erlaubt", "", index);
        PrintHint(c, SpanOfToken(c.reading, c.reading.statementStart), text::kEndIfOnSingleLineIf);
        return After::kEndCheck;
    }
    if (CloseIfLevel(c, c.blocks.ifLevel))
        --c.blocks.ifLevel;
    else
        ReportErrorAbout(c, c.reading.statementStart, "END IF ohne IF", "", index);
    return After::kEndCheck;
}

void CloseSingleLineIfs(Compiler& c) {
    for (int i = 0; i < c.blocks.singleLineIfCount; ++i)
        if (CloseIfLevel(c, c.blocks.ifLevel)) --c.blocks.ifLevel;
    c.blocks.singleLineIfCount = 0;
}

// WHILE expr ... WEND
After CompileWhile(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::uint16_t start = c.output.image.emitAddress();
    const std::string_view first = c.reading.tokens[index];
    if ((first == "ON" || first == "TRUE" || first == "1") && IsStatementEnd(c.reading.tokens[index + 1])) {
        ++index;  // an endless loop needs no test
        AddRecord(c, RecordKind::kWhile, WhileRecord{start, 0});
        return After::kEndCheck;
    }
    if (!CompileReportedExpression(c, index, "WHILE")) return After::kEndCheck;
    const std::uint16_t exit = EmitJump(c, Op::kJumpIfFalse);
    AddRecord(c, RecordKind::kWhile, WhileRecord{start, exit});
    return After::kEndCheck;
}

// WEND
After CompileWend(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const int record = c.symbols.NewestOpen(RecordKind::kWhile);
    if (record < 0) {
        ReportErrorAbout(c, c.reading.statementStart, "WEND ohne WHILE", "", index);
        return After::kEndCheck;
    }
    const WhileRecord loop = c.symbols.RecordOf(record).As<WhileRecord>();
    c.symbols.Close(record);
    EmitJumpBack(c, Op::kJump, loop.start);
    if (loop.exitPlaceholder != 0) PatchJumpHere(c, loop.exitPlaceholder);
    return After::kEndCheck;
}

// REPEAT ... UNTIL expr
After CompileRepeat(Compiler& c, int&, StatementFrame&, std::string_view) {
    AddRecord(c, RecordKind::kRepeat, RepeatRecord{c.output.image.emitAddress()});
    return After::kEndCheck;
}

// UNTIL expr
After CompileUntil(Compiler& c, int& index, StatementFrame&, std::string_view) {
    if (!CompileReportedExpression(c, index, "UNTIL")) return After::kEndCheck;
    const int record = c.symbols.NewestOpen(RecordKind::kRepeat);
    if (record < 0) {
        ReportErrorAbout(c, c.reading.statementStart, "UNTIL ohne REPEAT", "", index);
        return After::kEndCheck;
    }
    const std::uint16_t start = c.symbols.RecordOf(record).As<RepeatRecord>().start;
    c.symbols.Close(record);
    EmitJumpBack(c, Op::kJumpIfFalse, start);
    return After::kEndCheck;
}

// FOR var = expr TO expr [STEP expr] | FOR var = expr DOWNTO expr ... NEXT [var]
After CompileFor(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view variable = c.reading.tokens[index];
    const SymbolEntry* entry = c.symbols.LookupIdentifier(variable);
    if (entry != nullptr) NoteUse(c, variable, *entry);
    if (entry == nullptr || !IsLoopVariableKind(entry->kind)) {
        ReportError(c, ByteOrWordExpectedText(variable), "FOR", index);
        return After::kEndCheck;
    }
    const std::uint8_t varKind = entry->kind;
    const std::uint16_t varIndex = entry->value;
    const bool isByte = varKind == kind::kByte;
    ++index;
    if (c.reading.tokens[index] != "=") {
        ReportError(c, "Zuweisung erwartet", "FOR", index);
        return After::kEndCheck;
    }
    ++index;
    WarnIfForBoundDoesNotFit(c, index, variable);
    if (!CompileReportedExpression(c, index, "FOR")) return After::kEndCheck;
    EmitStore(c, variable);

    const std::string_view direction = c.reading.tokens[index];
    if (direction != "TO" && direction != "DOWNTO") {
        ReportError(c, "TO erwartet", "FOR", index);
        return After::kEndCheck;
    }
    const bool down = direction == "DOWNTO";
    ++index;

    // The loop header (limit test and step) is compiled here and moved
    // behind the body, where NEXT emits it.
    const std::uint16_t start = c.output.image.emitAddress();
    const std::size_t firstEntry = c.symbols.size();
    WarnIfForBoundDoesNotFit(c, index, variable);
    if (!CompileReportedExpression(c, index, "FOR")) return After::kEndCheck;
    EmitOp(c, isByte ? Op::kForTestByte : Op::kForTestWord);
    EmitByte(c, varIndex & 0xFF);
    const std::uint16_t exitPlaceholder = c.output.image.emitAddress();
    EmitWord(c, 0);
    if (!down && c.reading.tokens[index] == "STEP") {
        ++index;
        if (!CompileReportedExpression(c, index, "FOR")) return After::kEndCheck;
    } else {
        EmitConstant(c, down ? 65535 : 1);
    }
    EmitOp(c, isByte ? Op::kForStepByte : Op::kForStepWord);
    EmitByte(c, varIndex & 0xFF);
    EmitWord(c, start);
    const std::uint16_t end = c.output.image.emitAddress();

    ForRecord loop;
    loop.varKind = varKind;
    loop.varIndex = varIndex;
    loop.exitOffset = static_cast<std::uint16_t>(exitPlaceholder - start);
    const auto header = c.output.image.View(start, end);
    loop.header = std::make_unique<LoopHeaderCode>();
    loop.header->bytes.assign(header.begin(), header.end());
    loop.header->references = ReferencesWithin(c, firstEntry, start, end, true);
    AddRecord(c, RecordKind::kFor, std::move(loop));
    c.output.image.SetEmitAddress(start);
    return After::kEndCheck;
}

// NEXT [var]
After CompileNext(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const SymbolEntry* variable = nullptr;
    if (!IsEndOrElse(c.reading.tokens[index])) {
        const std::string_view name = c.reading.tokens[index];
        ++index;
        variable = c.symbols.LookupIdentifier(name);
        if (variable != nullptr) NoteUse(c, name, *variable);
        if (variable == nullptr || !IsLoopVariableKind(variable->kind)) {
            ReportError(c, ByteOrWordExpectedText(name), "NEXT", index);
            return After::kEndCheck;
        }
    }
    const int record = c.symbols.NewestOpen(RecordKind::kFor);
    if (record < 0) {
        ReportErrorAbout(c, c.reading.statementStart, "NEXT ohne FOR", "", index);
        return After::kEndCheck;
    }
    const Record& forRecord = c.symbols.RecordOf(record);
    const ForRecord& loop = forRecord.As<ForRecord>();
    if (variable != nullptr && (variable->kind != loop.varKind || variable->value != loop.varIndex)) {
        ReportError(c, "nicht zum letzten FOR passende Variable", "NEXT", index);
        return After::kEndCheck;
    }
    const std::uint16_t headerStart = c.output.image.emitAddress();
    const std::string header = loop.header->bytes;
    const std::vector<MovedReference> moved = loop.header->references;
    const std::uint16_t exitOffset = loop.exitOffset;
    const SourcePosition forLine = forRecord.where;
    c.symbols.Close(record);
    {
        const SpanOriginScope fromFor(c, SpanOrigin::kMoved, forLine);
        EmitBytes(c, header);
    }
    c.output.image.PutWord(static_cast<std::uint16_t>(headerStart + exitOffset), c.output.image.emitAddress());
    RepeatReferences(c, moved, headerStart);
    return After::kEndCheck;
}

// DBNZ label
After CompileDbnz(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view label = c.reading.tokens[index];
    if (!CheckLabelOrReport(c, label, "DBNZ", index)) return After::kEndCheck;
    EmitOp(c, Op::kDbnz);
    ++index;
    EmitLabelAddress(c, label);
    return After::kEndCheck;
}

}  // namespace velco
