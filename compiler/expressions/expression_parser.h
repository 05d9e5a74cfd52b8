// The recursive-descent parser behind CompileExpression, shared by the
// operator levels and the operand rules (built-in functions and names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/code/byte_code.h"
#include "core/records/source_position.h"
#include "core/records/symbol_list.h"

namespace velco {

struct Compiler;
struct SymbolEntry;

// The levels of the binary operators, loosest first; comparisons sit between
// AND and the sums.
enum class OperatorLevel : std::uint8_t { kOr, kAnd, kSum, kProduct };

class ExpressionParser {
public:
    ExpressionParser(Compiler& c, int position) : c_(c), pos_(position) {}

    bool Expression();  // the loosest level: OR, NOR, XOR
    int position() const { return pos_; }
    const std::string& failure() const { return failure_; }
    // The token the failure is about.
    const TokenSpan& failureToken() const { return failureToken_; }

private:
    // A chain of operators of the level and the tighter one of its group
    // (OR and AND; sums and products) between their operands.
    bool BinaryLevel(OperatorLevel lowest);
    bool ComparisonLevel();
    bool Operand();

    // Operand rules after the name has been stepped over; the entry is the
    // identifier of the name, or null.
    bool Name(std::string_view name, const SymbolEntry* entry);
    bool BuiltinFunction(std::string_view name, bool& handled);
    bool SysFunction();
    bool LookTabFunction();
    bool AddressOf();
    bool ReadThroughPointer();
    bool FunctionCall(std::string_view name);
    ReferenceUse UseOfCalledName(std::string_view name, bool arguments) const;
    bool FixedArguments(int count);
    bool VariableArguments();

    std::string_view Token() const;
    void Step() { ++pos_; }
    // A failure about the token at the position, or about the one given.
    bool Fail(std::string message);
    bool FailAt(int token, std::string message);
    bool FailAt(const TokenSpan& token, std::string message);
    bool Expect(std::string_view text);

    Compiler& c_;
    int pos_;
    int nameToken_ = 0;  // the name the operand rules are working on
    std::string failure_;
    TokenSpan failureToken_;
};

}  // namespace velco
