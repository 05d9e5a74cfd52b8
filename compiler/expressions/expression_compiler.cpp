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
        const BinaryOperator* found = nullptr;
        for (const BinaryOperator& op : operators)
            if (Token() == op.text) found = &op;
        if (found == nullptr) return true;
        Step();
        if (!(this->*next)()) return false;
        EmitByte(c_, found->opcode);
    }
}

bool ExpressionParser::Expression() {
    return BinaryLevel({{"OR", 0x2B}, {"NOR", 0x2C}, {"XOR", 0x2D}}, &ExpressionParser::AndLevel);
}

bool ExpressionParser::AndLevel() {
    return BinaryLevel({{"AND", 0x29}, {"NAND", 0x2A}}, &ExpressionParser::ComparisonLevel);
}

namespace {

bool IsComparisonChar(std::string_view t) { return t == "=" || t == "<" || t == ">"; }

struct Comparison {
    std::string_view text;
    std::uint8_t opcode;
};
constexpr Comparison kComparisons[] = {
    {"=", 0x40}, {"==", 0x40}, {"<>", 0x41}, {"><", 0x41}, {"<", 0x3E},
    {">", 0x3C}, {">=", 0x3D}, {"=>", 0x3D}, {"<=", 0x3F}, {"=<", 0x3F},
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
        EmitByte(c_, found->opcode);
    }
    if (negate) EmitByte(c_, 0x28);
    return true;
}

bool ExpressionParser::SumLevel() {
    return BinaryLevel({{"+", 0x33}, {"-", 0x34}}, &ExpressionParser::ProductLevel);
}

bool ExpressionParser::ProductLevel() {
    return BinaryLevel({{"*", 0x35}, {"/", 0x36}, {"MOD", 0x37}, {"SHL", 0x2E}, {"SHR", 0x2F}},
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
            return Fail(InternalErrorText(internal_error::kNumberTooLarge, 4101));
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
    if (negate) EmitByte(c_, 0x32);
    return true;
}

}  // namespace velco
