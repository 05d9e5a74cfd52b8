// Error and warning lines: "Zeile N: message[ bei CONTEXT]".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velco {

struct Compiler;

// Prints the error with the statement's context word, counts it and skips
// the index to the end of the statement (or to an ELSE).
void ReportError(Compiler& c, std::string_view message, std::string_view context, int& index);

// Moves the index to the next empty token or ELSE.
void SkipToStatementEnd(const Compiler& c, int& index);

// "Zeile N: text" for the current line; not counted (fatal lines, warnings).
void PrintDirectLine(Compiler& c, std::string_view text);
// The same, counted as an error.
void PrintCountedLine(Compiler& c, std::string_view text);
// A counted line with a line number taken from a list entry.
void PrintCountedLineAt(Compiler& c, std::uint32_t line, std::string_view text);

// "Zeile N: Warnung - text"; warnings are never counted.
void PrintWarning(Compiler& c, std::string_view text);

// Ends the run through the unexpected-failure path:
// "Interner Fehler N an Adresse PLACE", exit status 255.
[[noreturn]] void StopWithInternalError(Compiler& c, int number, int place);

// The text of an internal failure, also reported as an ordinary counted
// error by the expression compiler.
std::string InternalErrorText(int number, int place);

// Numbers of the unexpected failures the compiler itself defines.
namespace internal_error {
constexpr int kNumberTooLarge = 6;     // a numeric text beyond the 32-bit range
constexpr int kLongPointerOperand = 68;
constexpr int kLongPointerRead = 103;
}  // namespace internal_error

}  // namespace velco
