// Error and warning lines.
//
// Classic form, on standard output: "Zeile N: message[ bei CONTEXT]", N the
// line of the main file. Gnu form, on standard error:
// "FILE:LINE[:COLUMN]: Fehler: message" (or "Warnung: "), FILE and LINE
// where the text really is, inside INCLUDE files too; lines that belong to
// no source line read "velco: Fehler: message".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "core/run_settings.h"
#include "core/records/source_position.h"

namespace velco {

struct Compiler;
struct ReadingPosition;

// Every diagnostic is about a token (TokenSpan), chosen where the fault is
// found: the one at the handler's index unless the handler names another.
// The gnu form shows its column, the language server marks it.

// The token at the index of the current line; an empty token is the place
// where the statement ends.
TokenSpan SpanOfToken(const ReadingPosition& reading, int index);
// The tokens from first to last of the current line, and what lies between.
TokenSpan SpanOfTokens(const ReadingPosition& reading, int first, int last);
// Characters of the current line, from the 1-based column on.
TokenSpan SpanOfCharacters(const ReadingPosition& reading, std::uint32_t column, std::uint32_t length);
// The token, or the part of one, whose text the view is, as the token list
// handed it out (a name a statement read); no token for any other text.
TokenSpan SpanOfView(const ReadingPosition& reading, std::string_view token);

// Prints the error with the statement's context word, counts it and skips
// the index to the end of the statement (or to an ELSE). It is about the
// token at the index, or about the token at `about`.
void ReportError(Compiler& c, std::string_view message, std::string_view context, int& index);
void ReportErrorAbout(Compiler& c, int about, std::string_view message, std::string_view context, int& index);
void ReportErrorAt(Compiler& c, const TokenSpan& about, std::string_view message, std::string_view context, int& index);

// Moves the index to the next empty token or ELSE.
void SkipToStatementEnd(const ReadingPosition& reading, int& index);

// "Zeile N: text" for the current line as a whole; not counted (fatal lines).
void PrintUncountedLine(Compiler& c, std::string_view text);
// The same, counted as an error; about a token where one is given.
void PrintCountedLine(Compiler& c, std::string_view text, const TokenSpan& token = {});
// A counted line at a position kept in a list entry.
void PrintCountedLineAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text);

// "Zeile N: Warnung - text"; warnings are never counted. `replacements`:
// what the text offers to write instead of the token (DiagnosticEvent).
void PrintWarning(Compiler& c, const TokenSpan& token, std::string_view text,
                  std::span<const std::string> replacements = {});
void PrintWarningAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text);

// "FILE:LINE:COLUMN: Hinweis: text" after the error it belongs to, in the
// gnu form only; never counted.
void PrintHint(Compiler& c, const TokenSpan& token, std::string_view text,
               std::span<const std::string> replacements = {});
void PrintHintAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text,
                 std::span<const std::string> replacements = {});

// A line about the whole run, outside any source line (a missing main file,
// a .dat that cannot be written): the text alone, or "velco: Fehler: text".
void PrintRunError(Compiler& c, std::string_view text);
void PrintRunError(std::ostream& out, std::ostream& err, DiagnosticForm form, std::string_view program,
                   std::string_view text);
// Where such lines go: standard output in the classic form, else standard error.
std::ostream& RunMessageStream(std::ostream& out, std::ostream& err, DiagnosticForm form);

// Ends the run through the unexpected-failure path:
// "Interner Fehler N an Adresse PLACE", exit status 255.
[[noreturn]] void StopWithInternalError(Compiler& c, int number, int place);

// The text of an internal failure, also reported as an ordinary counted
// error by the expression compiler.
std::string InternalErrorText(int number, int place);

// The places an unexpected failure names after "an Adresse": each is the one
// spot in the compiler where that failure is noticed, so that a report
// tells where to look.
namespace failure_place {
constexpr int kOutOfMemory = 1101;          // memory ran out anywhere in the run
constexpr int kUnexpectedException = 1102;  // any other failure that reached the driver
constexpr int kDatFileWrite = 1301;         // the .dat file could not be written
constexpr int kConstantNumber = 2201;       // a constant outside expressions beyond 32 bits
constexpr int kExpressionNumber = 4101;     // a number in an expression beyond 32 bits
constexpr int kLongPointerOperand = 4201;   // a pointer to LONG as an operand
constexpr int kSysAddressNumber = 4202;     // the address of SYS( ) beyond 32 bits
constexpr int kLongPointerRead = 4203;      // a pointer to LONG read through "@"
constexpr int kAssemblerNumber = 6201;      // an assembler operand beyond 32 bits
}  // namespace failure_place

// Numbers of the unexpected failures the compiler itself defines.
namespace internal_error {
constexpr int kNumberTooLarge = 6;  // a numeric text beyond the 32-bit range
constexpr int kLongPointerOperand = 68;
constexpr int kLongPointerRead = 103;
constexpr int kUnexpected = 51;  // a failure the compiler does not foresee
}  // namespace internal_error

}  // namespace velco
