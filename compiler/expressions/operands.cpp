// What a name in an expression compiles to: a built-in function, "^" and
// "@", a declared identifier, or the call of a user function.
#include <array>
#include <optional>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/text/text_rules.h"
#include "core/variable_access.h"
#include "expressions/expression_parser.h"
#include "source/constants.h"
#include "symbols/labels.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

struct Builtin {
    std::string_view name;
    int arguments;         // a fixed count in parentheses; 0 takes no parentheses
    std::optional<Op> op;  // emitted after the arguments
    std::optional<std::uint8_t> subCode;
};

constexpr std::array<Builtin, 13> kBuiltins = {{
    {"MIN", 2, Op::kMin, {}},
    {"MAX", 2, Op::kMax, {}},
    {"SQR", 1, Op::kSqr, {}},
    {"ABS", 1, Op::kAbs, {}},
    {"SGN", 1, Op::kSgn, {}},
    {"RAND", 0, Op::kRand, {}},
    {"RXD", 0, Op::kRxd, {}},
    {"CTS", 0, Op::kCts, {}},
    {"EOF", 0, Op::kEof, {}},
    {"GET", 0, Op::kGet, {}},
    {"INPUT", 0, Op::kInput, {}},
    {"INPUT#", 0, Op::kFile, file_operation::kRead},
    // The value PUSHed earlier is already on the stack.
    {"POP", 0, {}, {}},
}};

constexpr std::array<bool, 256> BuildBuiltinStarts() {
    std::array<bool, 256> starts{};
    for (const Builtin& builtin : kBuiltins) starts[static_cast<unsigned char>(builtin.name[0])] = true;
    return starts;
}
// Most names are variables: their first character rules out every row.
constexpr std::array<bool, 256> kBuiltinStarts = BuildBuiltinStarts();

constexpr int kMaxCallArguments = 8;

}  // namespace

bool ExpressionParser::Name(std::string_view name, const SymbolEntry* entry) {
    bool handled = false;
    const bool ok = BuiltinFunction(name, handled);
    if (handled) return ok;
    if (name == "SYS") return SysFunction();
    if (name == "LOOKTAB") return LookTabFunction();
    if (name == "^") return AddressOf();
    if (name == "@") return ReadThroughPointer();

    if (entry != nullptr) {
        NoteUse(c_, name, *entry);
        if (entry->kind == kind::kLongPointer)
            return FailAt(nameToken_,
                          InternalErrorText(internal_error::kLongPointerOperand, failure_place::kLongPointerOperand));
        const AccessResult result = EmitLoad(c_, *entry);
        if (result == AccessResult::kWrongWay) return FailAt(nameToken_, ReadOfOutputText(name));
        return true;
    }
    return FunctionCall(name);
}

bool ExpressionParser::BuiltinFunction(std::string_view name, bool& handled) {
    if (name.empty() || !kBuiltinStarts[static_cast<unsigned char>(name[0])]) return false;
    for (const Builtin& builtin : kBuiltins) {
        if (!SameWord(builtin.name, name)) continue;
        handled = true;
        if (builtin.arguments > 0 && !FixedArguments(builtin.arguments)) return false;
        if (builtin.op) EmitOp(c_, *builtin.op);
        if (builtin.subCode) EmitByte(c_, *builtin.subCode);
        return true;
    }
    return false;
}

bool ExpressionParser::FixedArguments(int count) {
    if (!Expect("(")) return false;
    if (!Expression()) return false;
    for (int i = 1; i < count; ++i) {
        if (Token() != ",") return Fail(", erwartet");
        Step();
        if (!Expression()) return false;
    }
    return Expect(")");
}

bool ExpressionParser::VariableArguments() {
    if (!Expect("(")) return false;
    if (!Expression()) return false;
    for (int read = 1; read < kMaxCallArguments; ++read) {
        if (Token() == ")") break;
        if (Token() != ",") return Fail(", erwartet");
        Step();
        if (!Expression()) return false;
    }
    return Expect(")");
}

bool ExpressionParser::SysFunction() {
    if (!Expect("(")) return false;
    const std::string_view address = Token();
    const ConstantResult constant = ReadConstant(c_, pos_);
    if (constant.valid()) NoteUse(c_, address, NameClass::kIdentifier);
    if (constant.status == ConstantStatus::kTooLarge)
        return Fail(InternalErrorText(internal_error::kNumberTooLarge, failure_place::kSysAddressNumber));
    std::string label;
    if (!constant.valid()) {
        if (!c_.features.sysLabels) return Fail("Konstante statt '" + std::string(Token()) + "' erwartet");
        if (!CheckLabelNameAndWarn(c_, Token())) return Fail("ungueltiger Labelname '" + std::string(Token()) + "'");
        label = Token();
        NoteUse(c_, Token(), NameClass::kLabel);
        Step();
    }
    bool first = true;
    while (Token() != ")") {
        if (Token() == ",") {
            Step();
        } else if (!first) {
            return Fail(", erwartet");
        }
        if (!Expression()) return false;
        first = false;
    }
    Step();
    EmitOp(c_, Op::kSys);
    if (constant.valid()) {
        EmitWord(c_, constant.value);
    } else {
        AddPendingReference(c_, RecordKind::kSysReference, label, c_.output.image.emitAddress());
        EmitWord(c_, 0);
    }
    return true;
}

bool ExpressionParser::LookTabFunction() {
    if (!Expect("(")) return false;
    const std::string_view label = Token();
    if (!CheckLabelNameAndWarn(c_, label)) return Fail("ungueltiger Labelname '" + std::string(label) + "'");
    Step();
    if (!Expect(",")) return false;
    if (!Expression()) return false;
    if (!Expect(")")) return false;
    EmitOp(c_, Op::kLookTab);
    EmitLabelAddress(c_, label);
    return true;
}

bool ExpressionParser::AddressOf() {
    const std::string_view name = Token();
    const int nameAt = pos_;
    if (!name.empty()) Step();
    if (const SymbolEntry* entry = c_.symbols.LookupIdentifier(name)) {
        NoteUse(c_, name, *entry);
        EmitConstant(c_, entry->value);
        return true;
    }
    if (!CheckLabelNameAndWarn(c_, name)) return FailAt(nameAt, "ungueltiger Labelname '" + std::string(name) + "'");
    // Always the three-byte form, filled in after the last line even when
    // the label is known already.
    EmitOp(c_, Op::kPushWord);
    NoteUse(c_, name, NameClass::kLabel);
    AddPendingReference(c_, RecordKind::kAbsoluteReference, name, c_.output.image.emitAddress());
    EmitWord(c_, 0);
    return true;
}

bool ExpressionParser::ReadThroughPointer() {
    const std::string_view name = Token();
    const int nameAt = pos_;
    if (!name.empty()) Step();
    const SymbolEntry* entry = c_.symbols.LookupIdentifier(name);
    if (entry == nullptr || (entry->kind & kind::kPointerFlag) == 0)
        return FailAt(nameAt, "ungueltiger Zeiger '" + std::string(name) + "'");
    NoteUse(c_, name, *entry);
    if (entry->kind == kind::kLongPointer)
        return FailAt(nameAt, InternalErrorText(internal_error::kLongPointerRead, failure_place::kLongPointerRead));
    EmitLoad(c_, *entry);  // the pointer itself, a byte
    EmitOp(c_, Op::kPointer);
    EmitByte(c_, entry->kind == kind::kBytePointer ? pointer_operation::kReadByte : pointer_operation::kReadWord);
    return true;
}

// What the hint proposes when no label of the name turns up: END IF after a
// one-line IF is read as two calls, of END and of IF.
ReferenceUse ExpressionParser::UseOfCalledName(std::string_view name, bool arguments) const {
    if (c_.blocks.singleLineIfCount > 0 && (name == "END" || name == "ENDIF")) return ReferenceUse::kEndOfSingleLineIf;
    if (name == "IF" && c_.reading.tokens[nameToken_ - 1] == "END") return ReferenceUse::kNoHint;
    return arguments ? ReferenceUse::kCall : ReferenceUse::kValue;
}

bool ExpressionParser::FunctionCall(std::string_view name) {
    if (!CheckLabelNameAndWarn(c_, name))
        return FailAt(nameToken_, "ungueltiger Labelname '" + std::string(name) + "'");
    const bool arguments = Token() == "(";
    if (arguments && !VariableArguments()) return false;
    EmitOp(c_, Op::kCall);
    EmitLabelAddress(c_, name, UseOfCalledName(name, arguments));
    return true;
}

}  // namespace velco
