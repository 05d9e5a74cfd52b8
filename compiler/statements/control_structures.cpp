// IF / ELSEIF / ELSE / END IF, WHILE ... WEND, REPEAT ... UNTIL,
// FOR ... NEXT and DBNZ.
//
// Forward jumps are emitted with a two-byte placeholder that is patched when
// the target becomes known. What a patch needs is kept in block records of
// the symbol list, found newest first by their tag letter.
#include "core/byte_code.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/variable_access.h"
#include "expressions/expression_compiler.h"
#include "statements/handlers.h"
#include "symbols/labels.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

constexpr char kIfTag = 'i';
constexpr char kWhileTag = 'w';
constexpr char kRepeatTag = 'r';
constexpr char kForTag = 'f';

void AddIfRecord(Compiler& c, std::string_view branch, std::uint16_t placeholder) {
    SymbolEntry entry;
    entry.name = std::string(1, kIfTag) + static_cast<char>(c.ifLevel & 0xFF) + std::string(branch);
    entry.kind = kind::kLabel;
    entry.value = placeholder;
    entry.line = Here(c);
    entry.level = c.ifLevel;
    AddEntry(c, std::move(entry));
}

void AddLoopRecord(Compiler& c, char tag, std::string_view word, std::uint16_t start, std::uint16_t exit) {
    SymbolEntry entry;
    entry.name = std::string(1, tag).append(word);
    entry.kind = kind::kLabel;
    entry.value = start;
    entry.value2 = exit;
    entry.line = Here(c);
    AddEntry(c, std::move(entry));
}

// Patches the placeholder of an IF record with the current address and closes it.
void CloseIfRecord(Compiler& c, int index) {
    PatchJumpHere(c, c.symbols[static_cast<std::size_t>(index)].value);
    c.symbols.Retire(index);
}

// The newest open IF or ELSEIF branch, of any level, now jumps here.
bool CloseIfBranch(Compiler& c) {
    const int index = c.symbols.NewestActive(kIfTag, [](const SymbolEntry& e) {
        const std::string_view branch = std::string_view(e.name).substr(2);
        return branch == "IF" || branch == "ELSEIF";
    });
    if (index < 0) return false;
    CloseIfRecord(c, index);
    return true;
}

// Every open record of the level (condition, ELSEIF and ELSE jumps) now
// jumps here.
bool CloseIfLevel(Compiler& c, int level) {
    bool found = false;
    for (int index : c.symbols.ActiveWithTag(kIfTag)) {
        if (c.symbols[static_cast<std::size_t>(index)].level != level) continue;
        CloseIfRecord(c, index);
        found = true;
    }
    return found;
}

bool IsLoopVariableKind(std::uint8_t k) { return k == kind::kByte || k == kind::kWord; }

}  // namespace

After CompileIf(Compiler& c, int& index, StatementFrame& frame, const std::string&) {
    if (!CompileReportedExpression(c, index, "IF..THEN")) return After::kEndCheck;
    ++c.ifLevel;
    AddIfRecord(c, "IF", EmitJump(c, Op::kJumpIfFalse));
    if (c.tokens[index] == "THEN") ++index;
    if (!IsStatementEnd(c.tokens[index]) || c.singleLineIfCount > 0) {
        ++c.singleLineIfCount;
        frame.statementStart = index;
        return After::kRedispatch;
    }
    return After::kEndCheck;
}

After CompileElseIf(Compiler& c, int& index, StatementFrame&, const std::string&) {
    if (c.singleLineIfCount > 0) {
        ReportError(c, "ELSEIF bei einzeiligem IF nicht erlaubt", "", index);
        return After::kEndCheck;
    }
    const std::uint16_t toEnd = EmitJump(c, Op::kJump);
    if (!CloseIfBranch(c)) {
        ReportError(c, "ELSEIF ohne IF", "", index);
        return After::kEndCheck;
    }
    AddIfRecord(c, "ELSEIF", toEnd);
    if (!CompileReportedExpression(c, index, "ELSEIF")) return After::kEndCheck;
    AddIfRecord(c, "ELSEIF", EmitJump(c, Op::kJumpIfFalse));
    if (c.tokens[index] == "THEN") ++index;
    return After::kEndCheck;
}

bool CompileElseBranch(Compiler& c, int& index) {
    const std::uint16_t toEnd = EmitJump(c, Op::kJump);
    if (!CloseIfBranch(c)) {
        ReportError(c, "ELSE ohne IF", "", index);
        return false;
    }
    AddIfRecord(c, "ELSE", toEnd);
    return true;
}

After CompileElse(Compiler& c, int& index, StatementFrame& frame, const std::string& keyword) {
    if (c.singleLineIfCount > 0) {
        --index;  // the statement end check compiles the single-line ELSE
        return After::kEndCheck;
    }
    if (c.tokens[index] == "IF") {
        ++index;
        return CompileElseIf(c, index, frame, keyword);
    }
    CompileElseBranch(c, index);
    return After::kEndCheck;
}

After CompileEndIf(Compiler& c, int& index, StatementFrame&, const std::string&) {
    if (c.singleLineIfCount > 0) {
        ReportError(c, "END IF bei einzeiligem IF nicht erlaubt", "", index);
        return After::kEndCheck;
    }
    if (CloseIfLevel(c, c.ifLevel))
        --c.ifLevel;
    else
        ReportError(c, "END IF ohne IF", "", index);
    return After::kEndCheck;
}

void CloseSingleLineIfs(Compiler& c) {
    for (int i = 0; i < c.singleLineIfCount; ++i)
        if (CloseIfLevel(c, c.ifLevel)) --c.ifLevel;
    c.singleLineIfCount = 0;
}

After CompileWhile(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::uint16_t start = c.image.emitAddress();
    const std::string& first = c.tokens[index];
    if ((first == "ON" || first == "TRUE" || first == "1") && IsStatementEnd(c.tokens[index + 1])) {
        ++index;  // an endless loop needs no test
        AddLoopRecord(c, kWhileTag, "WHILE", start, 0);
        return After::kEndCheck;
    }
    if (!CompileReportedExpression(c, index, "WHILE")) return After::kEndCheck;
    AddLoopRecord(c, kWhileTag, "WHILE", start, EmitJump(c, Op::kJumpIfFalse));
    return After::kEndCheck;
}

After CompileWend(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const int record = c.symbols.NewestActive(kWhileTag);
    if (record < 0) {
        ReportError(c, "WEND ohne WHILE", "", index);
        return After::kEndCheck;
    }
    c.symbols.Retire(record);
    const SymbolEntry& e = c.symbols[static_cast<std::size_t>(record)];
    EmitJumpBack(c, Op::kJump, e.value);
    if (e.value2 != 0) PatchJumpHere(c, e.value2);
    return After::kEndCheck;
}

After CompileRepeat(Compiler& c, int&, StatementFrame&, const std::string&) {
    AddLoopRecord(c, kRepeatTag, "REPEAT", c.image.emitAddress(), 0);
    return After::kEndCheck;
}

After CompileUntil(Compiler& c, int& index, StatementFrame&, const std::string&) {
    if (!CompileReportedExpression(c, index, "UNTIL")) return After::kEndCheck;
    const int record = c.symbols.NewestActive(kRepeatTag);
    if (record < 0) {
        ReportError(c, "UNTIL ohne REPEAT", "", index);
        return After::kEndCheck;
    }
    c.symbols.Retire(record);
    EmitJumpBack(c, Op::kJumpIfFalse, c.symbols[static_cast<std::size_t>(record)].value);
    return After::kEndCheck;
}

After CompileFor(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::string variable = c.tokens[index];
    const SymbolEntry* entry = c.symbols.LookupIdentifier(variable);
    if (entry == nullptr || !IsLoopVariableKind(entry->kind)) {
        ReportError(c, ByteOrWordExpectedText(variable), "FOR", index);
        return After::kEndCheck;
    }
    const std::uint8_t varKind = entry->kind;
    const std::uint16_t varIndex = entry->value;
    const bool isByte = varKind == kind::kByte;
    ++index;
    if (c.tokens[index] != "=") {
        ReportError(c, "Zuweisung erwartet", "FOR", index);
        return After::kEndCheck;
    }
    ++index;
    if (!CompileReportedExpression(c, index, "FOR")) return After::kEndCheck;
    EmitStore(c, variable);

    const std::string& direction = c.tokens[index];
    if (direction != "TO" && direction != "DOWNTO") {
        ReportError(c, "TO erwartet", "FOR", index);
        return After::kEndCheck;
    }
    const bool down = direction == "DOWNTO";
    ++index;

    // The loop header (limit test and step) is compiled here and moved
    // behind the body, where NEXT emits it.
    const std::uint16_t start = c.image.emitAddress();
    const std::size_t firstEntry = c.symbols.size();
    if (!CompileReportedExpression(c, index, "FOR")) return After::kEndCheck;
    EmitOp(c, isByte ? Op::kForTestByte : Op::kForTestWord);
    EmitByte(c, varIndex & 0xFF);
    const std::uint16_t exitPlaceholder = c.image.emitAddress();
    EmitWord(c, 0);
    if (!down && c.tokens[index] == "STEP") {
        ++index;
        if (!CompileReportedExpression(c, index, "FOR")) return After::kEndCheck;
    } else {
        EmitConstant(c, down ? 65535 : 1);
    }
    EmitOp(c, isByte ? Op::kForStepByte : Op::kForStepWord);
    EmitByte(c, varIndex & 0xFF);
    EmitWord(c, start);
    const std::uint16_t end = c.image.emitAddress();

    SymbolEntry record;
    record.name = std::string(1, kForTag) + "FOR";
    record.kind = kind::kLoopOrInclude;
    record.varKind = varKind;
    record.varIndex = varIndex;
    record.exitOffset = static_cast<std::uint16_t>(exitPlaceholder - start);
    const auto header = c.image.Slice(start, end);
    record.header.assign(header.begin(), header.end());
    record.movedReferences = ReferencesWithin(c, firstEntry, start, end, true);
    record.line = Here(c);
    AddEntry(c, std::move(record));
    c.image.SetEmitAddress(start);
    return After::kEndCheck;
}

After CompileNext(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const SymbolEntry* variable = nullptr;
    if (!IsEndOrElse(c.tokens[index])) {
        const std::string name = c.tokens[index];
        ++index;
        variable = c.symbols.LookupIdentifier(name);
        if (variable == nullptr || !IsLoopVariableKind(variable->kind)) {
            ReportError(c, ByteOrWordExpectedText(name), "NEXT", index);
            return After::kEndCheck;
        }
    }
    const int record = c.symbols.NewestActive(kForTag);
    if (record < 0) {
        ReportError(c, "NEXT ohne FOR", "", index);
        return After::kEndCheck;
    }
    const SymbolEntry& loop = c.symbols[static_cast<std::size_t>(record)];
    if (variable != nullptr && (variable->kind != loop.varKind || variable->value != loop.varIndex)) {
        ReportError(c, "nicht zum letzten FOR passende Variable", "NEXT", index);
        return After::kEndCheck;
    }
    c.symbols.Retire(record);
    const std::uint16_t headerStart = c.image.emitAddress();
    const std::string header = loop.header;
    const std::vector<MovedReference> moved = loop.movedReferences;
    const std::uint16_t exitOffset = loop.exitOffset;
    const std::uint32_t forLine = loop.line.mainLine;
    {
        const SpanOriginScope fromFor(c, SpanOrigin::kMoved, forLine);
        EmitBytes(c, header);
    }
    c.image.PutWord(static_cast<std::uint16_t>(headerStart + exitOffset), c.image.emitAddress());
    RepeatReferences(c, moved, headerStart);
    return After::kEndCheck;
}

After CompileDbnz(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::string label = c.tokens[index];
    if (!CheckLabelOrReport(c, label, "DBNZ", index)) return After::kEndCheck;
    EmitOp(c, Op::kDbnz);
    ++index;
    EmitLabelAddress(c, label);
    return After::kEndCheck;
}

}  // namespace velco
