// Message texts that several parts of the assembler report.
#pragma once

#include <string_view>

namespace velco::asm_message {

inline constexpr std::string_view kModeNotAllowed = "Adressierungsart nicht erlaubt";
inline constexpr std::string_view kOutOfRange = "Ausdruck ausserhalb des gueltigen Wertebereichs";
inline constexpr std::string_view kMissingOperand = "Fehlender Operand";

}  // namespace velco::asm_message
