#include "symbols/name_checks.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"

namespace velco {
namespace {

// The statement and function words that a name should not copy. INPUT and
// GET appear twice, as the list has always had them.
constexpr std::string_view kReservedWords[] = {
    "MIN",      "MAX",      "SQR",       "ABS",    "SGN",       "RAND",      "RXD",    "CTS",     "EOF",
    "GET",      "INPUT",    "INPUT#",    "POP",    "SYS",       "LOOKTAB",   "PRINT",  "SYSCODE", "SYSEND",
    "ENDSYS",   "TABLE",    "TABEND",    "ENDTAB", "PAUSE",     "ON",        "GOTO",   "GOSUB",   "TOG",
    "PULSE",    "DEACT",    "INPUT",     "GET",    "REMOVETOS", "PUT",       "RANDOMIZE", "HANDSHAKE",
    "INTERRUPT", "BAUD",    "WAIT",      "BEEP",   "OFF",       "PUSH",      "WHILE",  "WEND",    "FOR",
    "NEXT",     "TO",       "DBNZ",      "IF",     "THEN",      "ELSEIF",    "ELSE",   "ENDIF",   "END",
    "SLOWMODE", "RETURN",   "OPEN#",     "CLOSE#", "PRINT#",    "DEFINE",    "DIM",    "AS",      "BIT",
    "BYTE",     "WORD",     "INT",       "LONG",   "PORT",      "BYTEPORT",  "WORDPORT", "AD",    "ADPORT",
    "DA",       "DAPORT",   "IVAR",      "OPTION", "REPEAT",    "UNTIL",     "INCLUDE", "ADD",    "SUB",
};

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

bool HasValidForm(std::string_view name, bool allowHash) {
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    return std::all_of(name.begin(), name.end(), [&](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || (allowHash && ch == '#');
    });
}

}  // namespace

bool IsReservedWord(std::string_view name) {
    return std::find(std::begin(kReservedWords), std::end(kReservedWords), name) != std::end(kReservedWords);
}

bool CheckIdentifierName(Compiler& c, std::string_view name) {
    if (!HasValidForm(name, false)) return false;
    if (!c.symbols.IsNewLabel(name))
        PrintWarning(c, "Bezeichner " + Quoted(name) + " existiert bereits als Label");
    else if (IsReservedWord(name))
        PrintWarning(c, "Bezeichner " + Quoted(name) + " heisst wie ein reserviertes Wort");
    return true;
}

bool CheckLabelName(Compiler& c, std::string_view name) {
    if (!HasValidForm(name, true)) return false;
    if (!c.symbols.IsNewIdentifier(name))
        PrintWarning(c, "Label " + Quoted(name) + " existiert bereits als Bezeichner");
    else if (IsReservedWord(name))
        PrintWarning(c, "Label " + Quoted(name) + " heisst wie ein reserviertes Wort");
    return true;
}

}  // namespace velco
