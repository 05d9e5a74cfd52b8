// The second names of instructions: alias and the mnemonic it stands for.
#pragma once

#include <string_view>
#include <utility>

namespace velco::testing {

inline constexpr std::pair<std::string_view, std::string_view> kAsmAliases[] = {
    {"CMPA", "CMP"},   {"CMPX", "CPX"},  {"OR", "ORA"},     {"CMPHX", "CPHX"}, {"POPA", "PULA"},
    {"PUSHA", "PSHA"}, {"POPX", "PULX"}, {"PUSHX", "PSHX"}, {"POPH", "PULH"},  {"PUSHH", "PSHH"},
    {"BHS", "BCC"},    {"BLO", "BCS"},   {"FCB", "DB"},     {"FCW", "DW"},
};

}  // namespace velco::testing
