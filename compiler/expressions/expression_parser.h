// The recursive-descent parser behind CompileExpression, shared by the
// operator levels and the operand rules (built-in functions and names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_code.h"

namespace velco {

struct Compiler;

class ExpressionParser {
public:
    ExpressionParser(Compiler& c, int position) : c_(c), pos_(position) {}

    bool Expression();  // the loosest level: OR, NOR, XOR
    int position() const { return pos_; }
    const std::string& failure() const { return failure_; }

private:
    struct BinaryOperator {
        std::string_view text;
        Op op;
    };
    using Level = bool (ExpressionParser::*)();

    bool BinaryLevel(std::initializer_list<BinaryOperator> operators, Level next);
    bool AndLevel();
    bool ComparisonLevel();
    bool SumLevel();
    bool ProductLevel();
    bool Operand();

    // Operand rules after the name has been stepped over.
    bool Name(const std::string& name);
    bool BuiltinFunction(const std::string& name, bool& handled);
    bool SysFunction();
    bool LookTabFunction();
    bool AddressOf();
    bool ReadThroughPointer();
    bool FunctionCall(const std::string& name);
    bool FixedArguments(int count);
    bool VariableArguments();

    const std::string& Token() const;
    const std::string& TokenAt(int offset) const;
    void Step() { ++pos_; }
    bool Fail(std::string message);
    bool Expect(std::string_view text);

    Compiler& c_;
    int pos_;
    std::string failure_;
};

}  // namespace velco
