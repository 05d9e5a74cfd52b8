#include "byte_code_expectation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "compile_helpers.h"
#include "core/code/byte_code_text.h"
#include "core/compiler_context.h"
#include "core/code/program_image.h"
#include "core/text/text_writer.h"

namespace velco::testing {
namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Splits at the separator outside quotes.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    for (char ch : text) {
        if (ch == '"') quoted = !quoted;
        if (ch == separator && !quoted) {
            parts.push_back(Trim(part));
            part.clear();
        } else {
            part += ch;
        }
    }
    parts.push_back(Trim(part));
    return parts;
}

const Instruction* RowNamed(std::string_view name) {
    for (const Instruction& row : InstructionSet())
        if (row.name == name) return &row;
    return nullptr;
}

std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "@%04X", value & 0xFFFFu);
    return text;
}

// The code with every name of a variable or label replaced by the number
// the listing shows without names, "" and a reason in `problem` when the
// code is not in the table's words.
std::string Resolved(const std::string& code, const Compiler& c, std::string& problem) {
    std::string out;
    if (Trim(code).empty()) return out;
    for (const std::string& item : Split(code, ';')) {
        const std::size_t blank = item.find(' ');
        const std::string name = item.substr(0, blank);
        const Instruction* row = RowNamed(name);
        if (row == nullptr) {
            problem = "no instruction is called '" + name + "'";
            return "";
        }
        std::vector<OperandLayout> layouts;
        for (OperandLayout layout : row->operands)
            if (layout != OperandLayout::kMachineCodeFollows) layouts.push_back(layout);
        std::vector<std::string> operands;
        if (blank != std::string::npos) operands = Split(std::string_view(item).substr(blank + 1), ',');
        if (operands.size() != layouts.size()) {
            problem = name + " takes " + std::to_string(layouts.size()) + " operand(s): '" + item + "'";
            return "";
        }
        std::string text = name;
        for (std::size_t i = 0; i < operands.size(); ++i) {
            std::string operand = operands[i];
            const bool isName = !operand.empty() && std::isalpha(static_cast<unsigned char>(operand[0]));
            if (layouts[i] == OperandLayout::kVariable && isName) {
                const SymbolEntry* entry = c.symbols.LookupIdentifier(operand);
                if (entry == nullptr) {
                    problem = "the program has no variable '" + operand + "'";
                    return "";
                }
                operand = std::to_string(entry->value);
            } else if (layouts[i] == OperandLayout::kAddress && isName) {
                if (c.symbols.FindLabelIndex(operand) < 0) {
                    problem = "the program has no label '" + operand + "'";
                    return "";
                }
                operand = Hex4(c.symbols.FindLabel(operand));
            }
            text += (i == 0 ? " " : ", ") + operand;
        }
        out += (out.empty() ? "" : "; ") + text;
    }
    return out;
}

std::string OperationText(const DecodedInstruction& decoded, std::span<const std::uint8_t> bytes, std::uint32_t start) {
    std::string text;
    AppendWritten(text, [&](TextWriter& out) { WriteOperationText(out, decoded, bytes, start); });
    return text;
}

}  // namespace

::testing::AssertionResult CompilesTo(const std::string& source, const Code& code, RunOptions options) {
    std::string wanted;
    std::string problem;
    options.onFinish = [&](const Compiler& c) { wanted = Resolved(code.text, c, problem); };
    const CompileOutcome outcome = Compile(source, {}, options);
    if (outcome.status != 0 || outcome.messages.size() != 1)
        return ::testing::AssertionFailure() << "compiler said:\n" << outcome.output;
    if (!problem.empty()) return ::testing::AssertionFailure() << "the expected code is wrong: " << problem;

    // As many instructions as the expectation has, then END and the filler
    // that makes the byte count even.
    const std::uint32_t start = ProgramImage::kCodeStart;
    const std::vector<DecodedInstruction> decoded = DecodeByteCode(outcome.basic, start);
    const std::size_t count = Trim(code.text).empty() ? 0 : Split(code.text, ';').size();
    std::string got;
    std::size_t length = 0;
    for (std::size_t i = 0; i < std::min(count, decoded.size()); ++i) {
        got += (i == 0 ? "" : "; ") + OperationText(decoded[i], outcome.basic, start);
        length += decoded[i].length;
    }
    std::vector<std::uint8_t> tail(
        outcome.basic.begin() + static_cast<std::ptrdiff_t>(std::min(length, outcome.basic.size())),
        outcome.basic.end());
    const std::vector<std::uint8_t> end = WithEnd(std::vector<std::uint8_t>(length, 0));
    const std::vector<std::uint8_t> wantedTail(end.begin() + static_cast<std::ptrdiff_t>(length), end.end());
    if (got != wanted || tail != wantedTail)
        return ::testing::AssertionFailure() << "code   " << got << (tail != wantedTail ? " (then more)" : "")
                                             << "\nwanted " << wanted << "\nas byte code:\n"
                                             << ByteCodeText(outcome.basic, start);
    return ::testing::AssertionSuccess();
}

}  // namespace velco::testing
