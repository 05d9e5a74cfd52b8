#include "opcode_reference/opcode_reference.h"

#include <cstdio>

#include "core/code/byte_code.h"

namespace velco::testing {
namespace {

std::string HexByte(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

// The sub-codes of an instruction, as "`01` OPEN.READ, ...".
std::string SubCodes(Op op) {
    std::string text;
    for (unsigned code = 0; code < 256; ++code) {
        const std::string_view name = SubCodeName(op, static_cast<std::uint8_t>(code));
        if (name.empty()) continue;
        if (!text.empty()) text += ", ";
        text += "`" + HexByte(code) + "` " + std::string(name);
    }
    return text;
}

std::string OperandText(const Instruction& row, OperandLayout operand) {
    switch (operand) {
        case OperandLayout::kByte:
            return "a byte";
        case OperandLayout::kWord:
            return "a word (high byte first)";
        case OperandLayout::kVariable:
            return "the index of a variable, port or system variable";
        case OperandLayout::kAddress:
            return "an address (high byte first)";
        case OperandLayout::kString:
            return "the characters of a string and a 00 byte";
        case OperandLayout::kSubCode:
            return "a sub-code: " + SubCodes(row.op);
        case OperandLayout::kMachineCodeFollows:
            return "none; 68HC08 machine code may follow";
    }
    return "";
}

std::size_t LineEnd(const std::string& text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return end == std::string::npos ? text.size() : end + 1;
}

struct Marks {
    std::size_t partBegin = 0;  // after the opening mark's line
    std::size_t partEnd = 0;    // at the closing mark's line
};

std::optional<Marks> FindMarks(const std::string& document) {
    const std::size_t begin = document.find(kOpcodeReferenceBegin);
    if (begin == std::string::npos) return std::nullopt;
    const std::size_t partBegin = LineEnd(document, begin);
    const std::size_t end = document.find(kOpcodeReferenceEnd, partBegin);
    if (end == std::string::npos) return std::nullopt;
    return Marks{partBegin, end};
}

}  // namespace

std::string OpcodeReferenceTable() {
    std::string table = "| opcode | name | operands |\n|---|---|---|\n";
    for (const Instruction& row : InstructionSet()) {
        std::string operands;
        for (OperandLayout operand : row.operands) {
            if (!operands.empty()) operands += ", then ";
            operands += OperandText(row, operand);
        }
        if (operands.empty()) operands = "none";
        if (row.afterByteLoad) operands += " (this meaning right after LOAD.BYTE)";
        table += "| `" + HexByte(row.code) + "` | `" + std::string(row.name) + "` | " + operands + " |\n";
    }
    return table;
}

std::optional<std::string> GeneratedPart(const std::string& document) {
    const std::optional<Marks> marks = FindMarks(document);
    if (!marks) return std::nullopt;
    return document.substr(marks->partBegin, marks->partEnd - marks->partBegin);
}

std::optional<std::string> WithGeneratedPart(const std::string& document, const std::string& part) {
    const std::optional<Marks> marks = FindMarks(document);
    if (!marks) return std::nullopt;
    return document.substr(0, marks->partBegin) + part + document.substr(marks->partEnd);
}

}  // namespace velco::testing
