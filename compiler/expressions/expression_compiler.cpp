#include "expressions/expression_compiler.h"

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/variable_access.h"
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

bool CompileReportedExpression(Compiler& c, int& index, std::string_view context) {
    if (auto failure = CompileExpression(c, index)) {
        ReportError(c, *failure, context, index);
        return false;
    }
    return true;
}

const std::string& ExpressionParser::Token() const { return c_.tokens[pos_]; }
const std::string& ExpressionParser::TokenAt(int offset) const { return c_.tokens[pos_ + offset]; }

bool ExpressionParser::Fail(std::string message) {
    failure_ = std::move(message);
    return false;
}

bool ExpressionParser::Expect(std::string_view text) {
    if (Token() != text) return Fail(std::string(text) + " erwartet");
    Step();
    return true;
}

bool ExpressionParser::BinaryLevel(std::initializer_list<BinaryOperator> operators, Level next) {
    if (!(this->*next)()) return false;
    for (;;) {
        // Most tokens after an operand are no operator of this level: the
        // first character settles that without comparing whole words.
        const std::string& token = Token();
        const BinaryOperator* found = nullptr;
        for (const BinaryOperator& op : operators)
            if (token[0] == op.text[0] && token == op.text) found = &op;
        if (found == nullptr) return true;
        Step();
        if (!(this->*next)()) return false;
        EmitOp(c_, found->op);
    }
}

bool ExpressionParser::Expression() {
    return BinaryLevel({{"OR", Op::kOr}, {"NOR", Op::kNor}, {"XOR", Op::kXor}}, &ExpressionParser::AndLevel);
}

bool ExpressionParser::AndLevel() {
    return BinaryLevel({{"AND", Op::kAnd}, {"NAND", Op::kNand}}, &ExpressionParser::ComparisonLevel);
}

namespace {

bool IsComparisonChar(std::string_view t) { return t == "=" || t == "<" || t == ">"; }

struct Comparison {
    std::string_view text;
    Op op;
};
constexpr Comparison kComparisons[] = {
    {"=", Op::kEqual},          {"==", Op::kEqual},         {"<>", Op::kNotEqual},    {"><", Op::kNotEqual},
    {"<", Op::kLess},           {">", Op::kGreater},        {">=", Op::kGreaterOrEqual}, {"=>", Op::kGreaterOrEqual},
    {"<=", Op::kLessOrEqual},   {"=<", Op::kLessOrEqual},
};

}  // namespace

bool ExpressionParser::ComparisonLevel() {
    // A leading NOT applies to the whole comparison chain of this level.
    const bool negate = Token() == "NOT";
    if (negate) Step();
    if (!SumLevel()) return false;
    while (IsComparisonChar(Token())) {
        std::string text = Token();
        Step();
        if (IsComparisonChar(Token())) {
            text += Token();
            Step();
        }
        const Comparison* found = nullptr;
        for (const Comparison& cmp : kComparisons)
            if (cmp.text == text) found = &cmp;
        if (found == nullptr) return Fail("ung\x81ltiger Vergleichsoperator '" + text + "'");
        if (!SumLevel()) return false;
        EmitOp(c_, found->op);
    }
    if (negate) EmitOp(c_, Op::kNot);
    return true;
}

bool ExpressionParser::SumLevel() {
    return BinaryLevel({{"+", Op::kAdd}, {"-", Op::kSubtract}}, &ExpressionParser::ProductLevel);
}

bool ExpressionParser::ProductLevel() {
    return BinaryLevel({{"*", Op::kMultiply}, {"/", Op::kDivide}, {"MOD", Op::kModulo}, {"SHL", Op::kShiftLeft}, {"SHR", Op::kShiftRight}},
                       &ExpressionParser::Operand);
}

bool ExpressionParser::Operand() {
    if (IsEndOrElse(Token())) return Fail("fehlender Operator");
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
        const ConstantResult constant = ReadConstant(c_, pos_);
        if (constant.status == ConstantStatus::kTooLarge)
            return Fail(InternalErrorText(internal_error::kNumberTooLarge, failure_place::kExpressionNumber));
        if (constant.valid()) {
            EmitConstant(c_, negate ? static_cast<std::uint16_t>(-constant.value) : constant.value);
            return true;
        }
        const std::string name = Token();
        // The end of the statement is never stepped over, so that the
        // statements after a faulty one still compile.
        if (!name.empty()) Step();
        if (!Name(name)) return false;
    }
    if (negate) EmitOp(c_, Op::kNegate);
    return true;
}

}  // namespace velco
