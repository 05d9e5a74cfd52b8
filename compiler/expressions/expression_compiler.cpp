#include "expressions/expression_compiler.h"

#include <array>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/variable_access.h"
#include "core/text/text_rules.h"
#include "expressions/expression_parser.h"
#include "source/constants.h"

namespace velco {

std::optional<std::string> CompileExpression(Compiler& c, int& index) {
    ExpressionParser parser(c, index);
    const bool ok = parser.Expression();
    index = parser.position();
    if (ok) return std::nullopt;
    return parser.failure();
}

// The parser itself rather than CompileExpression: the statements compile
// most expressions here, and the message is read where the parser keeps it.
bool CompileReportedExpression(Compiler& c, int& index, std::string_view context) {
    ExpressionParser parser(c, index);
    const bool ok = parser.Expression();
    index = parser.position();
    if (!ok) ReportErrorAt(c, parser.failureToken(), parser.failure(), context, index);
    return ok;
}

std::string_view ExpressionParser::Token() const { return c_.reading.tokens[pos_]; }

bool ExpressionParser::Fail(std::string message) { return FailAt(pos_, std::move(message)); }

bool ExpressionParser::FailAt(int token, std::string message) {
    return FailAt(SpanOfToken(c_.reading, token), std::move(message));
}

bool ExpressionParser::FailAt(const TokenSpan& token, std::string message) {
    failure_ = std::move(message);
    failureToken_ = token;
    return false;
}

bool ExpressionParser::Expect(std::string_view text) {
    if (Token() != text) return Fail(std::string(text) + " erwartet");
    Step();
    return true;
}

namespace {

// The binary operators, loosest level first; each text occurs once.
struct BinaryOperator {
    std::string_view text;
    OperatorLevel level;
    Op op;
};
constexpr BinaryOperator kBinaryOperators[] = {
    {"OR", OperatorLevel::kOr, Op::kOr},
    {"NOR", OperatorLevel::kOr, Op::kNor},
    {"XOR", OperatorLevel::kOr, Op::kXor},
    {"AND", OperatorLevel::kAnd, Op::kAnd},
    {"NAND", OperatorLevel::kAnd, Op::kNand},
    {"+", OperatorLevel::kSum, Op::kAdd},
    {"-", OperatorLevel::kSum, Op::kSubtract},
    {"*", OperatorLevel::kProduct, Op::kMultiply},
    {"/", OperatorLevel::kProduct, Op::kDivide},
    {"MOD", OperatorLevel::kProduct, Op::kModulo},
    {"SHL", OperatorLevel::kProduct, Op::kShiftLeft},
    {"SHR", OperatorLevel::kProduct, Op::kShiftRight},
};

constexpr std::array<bool, 256> BuildOperatorStarts() {
    std::array<bool, 256> starts{};
    for (const BinaryOperator& op : kBinaryOperators) starts[static_cast<unsigned char>(op.text[0])] = true;
    return starts;
}
// The token after each operand is looked up, and most of those are no
// operator (")", ",", THEN, the statement end): their first character rules
// them out without comparing words.
constexpr std::array<bool, 256> kOperatorStarts = BuildOperatorStarts();

const BinaryOperator* FindBinaryOperator(std::string_view token) {
    if (token.empty() || !kOperatorStarts[static_cast<unsigned char>(token[0])]) return nullptr;
    for (const BinaryOperator& op : kBinaryOperators)
        if (SameWord(op.text, token)) return &op;
    return nullptr;
}

// The two levels of each group: OR and AND join comparisons, sums and
// products join operands.
bool IsLogical(OperatorLevel level) { return level <= OperatorLevel::kAnd; }

}  // namespace

// Precedence climbing within the group: the operand right of an operator
// takes only the operators that bind tighter, so one loop does the work of a
// function per level, and the token after each operand is looked up once.
bool ExpressionParser::BinaryLevel(OperatorLevel lowest) {
    const bool logical = IsLogical(lowest);
    const OperatorLevel tightest = logical ? OperatorLevel::kAnd : OperatorLevel::kProduct;
    if (!(logical ? ComparisonLevel() : Operand())) return false;
    for (;;) {
        const BinaryOperator* found = FindBinaryOperator(Token());
        if (found == nullptr || found->level < lowest || found->level > tightest) return true;
        Step();
        const bool right = found->level == tightest ? (logical ? ComparisonLevel() : Operand()) : BinaryLevel(tightest);
        if (!right) return false;
        EmitOp(c_, found->op);
    }
}

bool ExpressionParser::Expression() { return BinaryLevel(OperatorLevel::kOr); }

namespace {

bool IsComparisonChar(std::string_view t) { return t.size() == 1 && (t[0] == '=' || t[0] == '<' || t[0] == '>'); }

struct Comparison {
    std::string_view text;
    Op op;
};
constexpr Comparison kComparisons[] = {
    {"=", Op::kEqual},        {"==", Op::kEqual},       {"<>", Op::kNotEqual},       {"><", Op::kNotEqual},
    {"<", Op::kLess},         {">", Op::kGreater},      {">=", Op::kGreaterOrEqual}, {"=>", Op::kGreaterOrEqual},
    {"<=", Op::kLessOrEqual}, {"=<", Op::kLessOrEqual},
};

}  // namespace

bool ExpressionParser::ComparisonLevel() {
    // A leading NOT applies to the whole comparison chain of this level.
    const bool negate = Token() == "NOT";
    if (negate) Step();
    if (!BinaryLevel(OperatorLevel::kSum)) return false;
    while (IsComparisonChar(Token())) {
        // One or two one-character tokens ("<", "<" ">").
        const int first = pos_;
        char written[2] = {Token()[0], '\0'};
        std::size_t length = 1;
        Step();
        if (IsComparisonChar(Token())) {
            written[length++] = Token()[0];
            Step();
        }
        const std::string_view text(written, length);
        const Comparison* found = nullptr;
        for (const Comparison& cmp : kComparisons)
            if (cmp.text == text) found = &cmp;
        if (found == nullptr) {
            const std::uint32_t column = c_.reading.tokens.column(first);
            return FailAt(SpanOfCharacters(c_.reading, column, c_.reading.tokens.column(pos_ - 1) + 1 - column),
                          "ung\x81ltiger Vergleichsoperator '" + std::string(text) + "'");
        }
        if (!BinaryLevel(OperatorLevel::kSum)) return false;
        EmitOp(c_, found->op);
    }
    if (negate) EmitOp(c_, Op::kNot);
    return true;
}

bool ExpressionParser::Operand() {
    if (IsEndOrElse(Token())) return Fail("fehlender Operator");
    const int signStart = pos_;
    while (Token() == "+") Step();
    bool negate = false;
    while (Token() == "-") {
        negate = !negate;
        Step();
    }
    if (Token() == "(") {
        Step();
        if (!Expression()) return false;
        if (Token() != ")") return Fail("Klammer nicht geschlossen");
        Step();
    } else {
        // A word is looked up once, both as a named constant and as a name.
        const std::string_view word = Token();
        const bool isWord = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
        const SymbolEntry* entry = isWord ? c_.symbols.LookupIdentifier(word) : nullptr;
        if (entry != nullptr && entry->kind == kind::kConstant) {
            NoteUse(c_, word, *entry);
            Step();
            EmitConstant(c_, negate ? static_cast<std::uint16_t>(-entry->value) : entry->value);
            return true;
        }
        if (!isWord) {
            // The signs have been read above, so the token is all of the
            // constant's text.
            const ConstantResult constant = ConstantFromText(c_.symbols, word);
            if (constant.status == ConstantStatus::kTooLarge)
                return Fail(InternalErrorText(internal_error::kNumberTooLarge, failure_place::kExpressionNumber));
            if (constant.valid()) {
                // The signs are part of what the board computes with.
                if (c_.settings.warnings && c_.reading.tokens.column(pos_) != c_.constantWarnedAt)
                    WarnIfBeyond16Bits(c_, signStart, pos_ + 1, negate ? -constant.written : constant.written,
                                       negate ? static_cast<std::uint16_t>(-constant.value) : constant.value);
                Step();
                EmitConstant(c_, negate ? static_cast<std::uint16_t>(-constant.value) : constant.value);
                return true;
            }
            entry = c_.symbols.LookupIdentifier(word);
        }
        // The end of the statement is never stepped over, so that the
        // statements after a faulty one still compile.
        nameToken_ = pos_;
        if (!word.empty()) Step();
        if (!Name(word, entry)) return false;
    }
    if (negate) EmitOp(c_, Op::kNegate);
    return true;
}

}  // namespace velco
