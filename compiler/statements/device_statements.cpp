// The statements that drive the board and the interpreter, PRINT, SYS,
// LOOKTAB, END, INLASM and the plain assignment.
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text_rules.h"
#include "core/variable_access.h"
#include "expressions/expression_compiler.h"
#include "source/constants.h"
#include "statements/handlers.h"
#include "symbols/labels.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

bool RequireComma(Compiler& c, int& index, std::string_view context) {
    if (c.tokens[index] != ",") {
        ReportError(c, ", erwartet", context, index);
        return false;
    }
    ++index;
    return true;
}

void EmitLineEnd(Compiler& c) {
    if (c.dialect == 0)
        EmitBytes(c, std::string_view("\x1F\x0D\x0A\x00", 4));
    else
        EmitByte(c, 0x26);
}

void EmitStringLiteral(Compiler& c, std::string_view token) {
    EmitByte(c, 0x1F);
    EmitBytes(c, StripQuotes(token));
    EmitByte(c, 0x00);
}

void StoreIntoTicks(Compiler& c) { EmitStore(c, "TICKS"); }

}  // namespace

void EmitRemoveTos(Compiler& c) {
    if (c.dialect == 0)
        EmitBytes(c, "\x08\x14\x99");
    else
        EmitByte(c, 0x43);
}

bool StoreIntoVariable(Compiler& c, int& index) {
    const std::string name = c.tokens[index];
    const AccessResult result = EmitStore(c, name);
    if (result == AccessResult::kDone) {
        ++index;
        return true;
    }
    ReportError(c, StoreFailureText(result, name), "", index);
    return false;
}

After CompilePrint(Compiler& c, int& index, StatementFrame&, const std::string&) {
    for (;;) {
        const std::string item = c.tokens[index];
        if (!item.empty() && item[0] == '"') {
            EmitStringLiteral(c, item);
            ++index;
        } else if (!IsEndOrElse(item) && item != "," && item != ";") {
            if (!CompileReportedExpression(c, index, "PRINT")) return After::kEndCheck;
            EmitByte(c, 0x1E);
        }
        const std::string& separator = c.tokens[index];
        if (separator == ";") {
            ++index;
        } else if (separator == ",") {
            EmitBytes(c, std::string_view("\x1F\x09\x00", 3));
            ++index;
        } else if (IsEndOrElse(separator)) {
            EmitLineEnd(c);
        }
        if (IsEndOrElse(c.tokens[index])) return After::kEndCheck;
    }
}

After CompileExpressionStatement(Compiler& c, int& index, StatementFrame&, const std::string& keyword) {
    if (keyword == "PUSH" && c.tokens[index] == "=") ++index;
    if (!CompileReportedExpression(c, index, keyword)) return After::kEndCheck;
    if (keyword == "PAUSE") EmitByte(c, 0x02);
    if (keyword == "PUT") EmitByte(c, 0x20);
    if (keyword == "RANDOMIZE") EmitByte(c, 0x30);
    return After::kEndCheck;
}

After CompileStoreStatement(Compiler& c, int& index, StatementFrame&, const std::string& keyword) {
    if (IsStatementEnd(c.tokens[index])) {
        ReportError(c, "Variable erwartet", keyword, index);
        return After::kEndCheck;
    }
    if (keyword == "INPUT") EmitByte(c, 0x23);
    if (keyword == "GET") EmitByte(c, 0x22);
    StoreIntoVariable(c, index);
    return After::kEndCheck;
}

After CompileRemoveTos(Compiler& c, int&, StatementFrame&, const std::string&) {
    EmitRemoveTos(c);
    return After::kEndCheck;
}

After CompileWait(Compiler& c, int& index, StatementFrame&, const std::string&) {
    // The interpreter evaluates the condition again until it is true.
    const std::uint16_t start = c.image.emitAddress();
    if (!CompileReportedExpression(c, index, "WAIT")) return After::kEndCheck;
    EmitByte(c, 0x04);
    EmitWord(c, start);
    return After::kEndCheck;
}

After CompilePortStatement(Compiler& c, int& index, StatementFrame&, const std::string& keyword) {
    const std::string& port = c.tokens[index];
    const SymbolEntry* entry = c.symbols.LookupIdentifier(port);
    const std::uint8_t k = entry != nullptr ? entry->kind : 0;
    const std::uint8_t n = entry != nullptr ? static_cast<std::uint8_t>(entry->value & 0xFF) : 0;
    if (keyword == "DEACT") {
        if (k == kind::kPort || k == kind::kBytePort) {
            EmitByte(c, k == kind::kPort ? 0x52 : 0x53);
            EmitByte(c, n);
        } else if (k == kind::kWordPort) {
            EmitByte(c, 0x54);
        } else {
            ReportError(c, "Port statt '" + port + "' erwartet", keyword, index);
            return After::kEndCheck;
        }
    } else {
        if (k != kind::kPort) {
            ReportError(c, "Bitport statt '" + port + "' erwartet", keyword, index);
            return After::kEndCheck;
        }
        EmitByte(c, keyword == "TOG" ? 0x50 : 0x51);
        EmitByte(c, n);
    }
    ++index;
    return After::kEndCheck;
}

After CompileConstantStatement(Compiler& c, int& index, StatementFrame&, const std::string& keyword) {
    std::uint16_t value = 0;
    if (!ParseConstant(c, index, value)) {
        ReportError(c, "Konstante statt '" + c.tokens[index] + "' erwartet", keyword, index);
        return After::kEndCheck;
    }
    EmitByte(c, keyword == "HANDSHAKE" ? 0x24 : keyword == "BAUD" ? 0x48 : 0x09);
    EmitByte(c, value & 0xFF);
    return After::kEndCheck;
}

After CompileInterrupt(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::string label = c.tokens[index];
    if (label == "OFF" || label == "ON") {
        EmitByte(c, 0x49);
        EmitWord(c, label == "ON" ? 0xFFFF : 0x0000);
        ++index;
        return After::kEndCheck;
    }
    if (!CheckLabelOrReport(c, label, "INTERRUPT", index)) return After::kEndCheck;
    ++index;
    EmitByte(c, 0x49);
    EmitLabelAddress(c, label);
    return After::kEndCheck;
}

After CompileBeep(Compiler& c, int& index, StatementFrame&, const std::string&) {
    if (c.tokens[index] == "OFF") {
        ++index;
        EmitConstant(c, 0);
        StoreIntoTicks(c);
        return After::kEndCheck;
    }
    if (!CompileReportedExpression(c, index, "BEEP")) return After::kEndCheck;
    StoreIntoTicks(c);
    if (!RequireComma(c, index, "BEEP")) return After::kEndCheck;
    if (!CompileReportedExpression(c, index, "BEEP")) return After::kEndCheck;
    EmitByte(c, 0x02);
    if (!RequireComma(c, index, "BEEP")) return After::kEndCheck;
    // Jump over the reset of TICKS: two address bytes, the long push of 0
    // and the store into TICKS are 7 bytes.
    EmitByte(c, 0x04);
    EmitWord(c, c.image.emitAddress() + 7);
    EmitBytes(c, std::string_view("\x14\x00\x00", 3));
    StoreIntoTicks(c);
    if (!CompileReportedExpression(c, index, "BEEP")) return After::kEndCheck;
    EmitByte(c, 0x02);
    return After::kEndCheck;
}

After CompileSys(Compiler& c, int& index, StatementFrame&, const std::string&) {
    std::uint16_t address = 0;
    std::string label;
    if (!ParseConstant(c, index, address)) {
        label = c.tokens[index];
        if (c.features.reduced) {  // no SYS references
            ReportError(c, "Konstante statt '" + label + "' erwartet", "SYS", index);
            return After::kEndCheck;
        }
        if (!CheckLabelOrReport(c, label, "SYS", index)) return After::kEndCheck;
        ++index;
    }
    bool afterTarget = true;
    while (!IsEndOrElse(c.tokens[index])) {
        if (c.tokens[index] == ",") {
            if (afterTarget) {
                ReportError(c, "Komma hinter Adresse nicht erlaubt", "SYS", index);
                return After::kEndCheck;
            }
            ++index;
        } else if (!afterTarget) {
            ReportError(c, ", erwartet", "SYS", index);
            return After::kEndCheck;
        }
        if (!CompileReportedExpression(c, index, "SYS")) return After::kEndCheck;
        afterTarget = false;
    }
    EmitByte(c, 0x08);
    if (!label.empty()) AddPendingReference(c, reference_tag::kSys, label, c.image.emitAddress());
    EmitWord(c, address);
    return After::kEndCheck;
}

After CompileLookTab(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::string label = c.tokens[index];
    if (!CheckLabelOrReport(c, label, "LOOKTAB", index)) return After::kEndCheck;
    ++index;
    if (!RequireComma(c, index, "LOOKTAB")) return After::kEndCheck;
    if (!CompileReportedExpression(c, index, "LOOKTAB")) return After::kEndCheck;
    EmitByte(c, 0x1B);
    EmitLabelAddress(c, label);
    if (!RequireComma(c, index, "LOOKTAB")) return After::kEndCheck;
    if (IsStatementEnd(c.tokens[index])) {
        ReportError(c, "Variable erwartet", "LOOKTAB", index);
        return After::kEndCheck;
    }
    StoreIntoVariable(c, index);
    return After::kEndCheck;
}

After CompileEndWord(Compiler& c, int& index, StatementFrame& frame, const std::string& keyword) {
    const std::string& next = c.tokens[index];
    if (next == "IF") {
        ++index;
        return CompileEndIf(c, index, frame, keyword);
    }
    if (next == "FUNC" || next == "FUNCTION" || next == "PROC" || next == "PROCEDURE") {
        ++index;
        return CompileProcedureEnd(c, index, frame, keyword + " " + next);
    }
    EmitByte(c, 0xFF);
    return After::kEndCheck;
}

After CompileInlAsm(Compiler& c, int&, StatementFrame&, const std::string&) {
    EmitByte(c, 0x12);
    return After::kEndCheck;
}

After CompileAssignment(Compiler& c, int& index, StatementFrame&, const std::string& keyword) {
    ++index;  // the "="
    if (!CompileReportedExpression(c, index, "Zuweisung")) return After::kEndCheck;
    const AccessResult result = EmitStore(c, keyword);
    if (result != AccessResult::kDone) ReportError(c, StoreFailureText(result, keyword), "Zuweisung", index);
    return After::kEndCheck;
}

}  // namespace velco
