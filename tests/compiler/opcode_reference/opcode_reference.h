// The opcode reference of docs/language.md, made from the instruction table:
// one row per instruction with its opcode, name and operands.
#pragma once

#include <optional>
#include <string>

namespace velco::testing {

// The lines that open and close the generated part of the document.
inline constexpr const char* kOpcodeReferenceBegin =
    "<!-- The table up to the closing mark is made from compiler/core/code/byte_code.cpp by "
    "scripts/update-opcode-reference.sh; do not edit it by hand. -->";
inline constexpr const char* kOpcodeReferenceEnd = "<!-- End of the generated table. -->";

// The Markdown table, every line ended by "\n".
std::string OpcodeReferenceTable();

// The text between the two marks (their lines excluded), or nothing when the
// document lacks them.
std::optional<std::string> GeneratedPart(const std::string& document);

// The document with the text between the marks replaced; nothing when it lacks them.
std::optional<std::string> WithGeneratedPart(const std::string& document, const std::string& part);

}  // namespace velco::testing
