// GOTO, GOSUB, ON ... GOTO / GOSUB, "#" label lines and the implicit GOTO.
#include "core/code/byte_code.h"
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/text/texts.h"
#include "core/text/text_rules.h"
#include "core/variable_access.h"
#include "expressions/expression_compiler.h"
#include "statements/handlers.h"
#include "symbols/labels.h"

namespace velco {

bool EmitLabelJump(Compiler& c, Op op, int& index, std::string_view context, bool parenthesesOnly, ReferenceUse use) {
    const std::string_view label = c.reading.tokens[index];
    if (!CheckLabelOrReport(c, label, context, index)) {
        if (label.empty() && use == ReferenceUse::kJump)
            PrintHint(c, SpanOfToken(c.reading, c.reading.statementStart), text::MissingJumpTarget(context));
        return false;
    }
    ++index;
    const bool parenthesised = c.reading.tokens[index] == "(";
    if (parenthesised) ++index;
    if (parenthesised || (!parenthesesOnly && !IsEndOrElse(c.reading.tokens[index]))) {
        // Each argument leaves one value on the stack, the first one deepest.
        while (!IsStatementEnd(c.reading.tokens[index]) && c.reading.tokens[index] != ")") {
            if (!CompileReportedExpression(c, index, context)) return false;
            if (c.reading.tokens[index] != ",") break;
            ++index;
        }
    }
    if (parenthesised && !Expect(c, index, ")", context)) return false;
    EmitOp(c, op);
    EmitLabelAddress(c, label, use);
    return true;
}

// GOTO|GOSUB label [(expr {, expr})]
After CompileGotoGosub(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    EmitLabelJump(c, keyword == "GOTO" ? Op::kJump : Op::kCall, index, keyword, true, ReferenceUse::kJump);
    return After::kEndCheck;
}

// label   (alone after THEN or a single-line ELSE)
After CompileImplicitGoto(Compiler& c, int& index, StatementFrame&, std::string_view) {
    EmitLabelJump(c, Op::kJump, index, "GOTO", true, ReferenceUse::kStatement);
    return After::kEndCheck;
}

// #label [statement]
After CompileLabelDefinition(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    const std::string_view name = keyword.substr(1);
    if (!CheckNewLabelOrReport(c, name, "", index)) return After::kEndCheck;
    DefineLabel(c, name);
    return After::kRedispatch;  // a statement may follow the label on its line
}

// ON expr GOTO|GOSUB label {, label}
// The code of expr is repeated in front of the test for every label; label
// n is taken when expr equals n.
After CompileOn(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::uint16_t start = c.output.image.emitAddress();
    const std::size_t firstEntry = c.symbols.size();
    if (!CompileReportedExpression(c, index, "ON GOTO/GOSUB")) return After::kEndCheck;
    const std::uint16_t end = c.output.image.emitAddress();
    const std::string_view word = c.reading.tokens[index];
    if (word != "GOTO" && word != "GOSUB") {
        ReportError(c, "GOTO oder GOSUB erwartet", "ON GOTO/GOSUB", index);
        return After::kEndCheck;
    }
    const bool gosub = word == "GOSUB";
    const auto code = c.output.image.Slice(start, end);
    // A reference inside the index expression is made again for every copy,
    // so that no copy keeps a placeholder.
    const std::vector<MovedReference> refs = ReferencesWithin(c, firstEntry, start, end, false);
    const std::string endLabel = "_" + DecimalText(start);

    c.output.image.SetEmitAddress(start);
    for (std::uint16_t n = 0;; ++n) {
        ++index;  // past GOTO / GOSUB or the ","
        const std::uint16_t copyStart = c.output.image.emitAddress();
        {
            const SpanOriginScope copied(c, n > 0 ? SpanOrigin::kCopied : SpanOrigin::kCompiled);
            for (std::uint8_t b : code) EmitByte(c, b);
        }
        if (n > 0) RepeatReferences(c, refs, copyStart);
        EmitConstant(c, n);
        EmitOp(c, Op::kEqual);
        const std::uint16_t skip = EmitJump(c, Op::kJumpIfFalse);
        if (!EmitLabelJump(c, gosub ? Op::kCall : Op::kJump, index, gosub ? "ON..GOSUB" : "ON..GOTO", true,
                           ReferenceUse::kJump))
            return After::kEndCheck;
        if (c.reading.tokens[index] == ",") {
            if (gosub) {
                // After the subroutine, on to the end of the statement.
                EmitOp(c, Op::kJump);
                AddPendingReference(c, RecordKind::kAbsoluteReference, endLabel, c.output.image.emitAddress());
                EmitWord(c, 0);
            }
            PatchJumpHere(c, skip);
            continue;
        }
        PatchJumpHere(c, skip);
        if (gosub) DefineLabel(c, endLabel);
        return After::kEndCheck;
    }
}

}  // namespace velco
