#include "core/diagnostics.h"

#include <ostream>
#include <string>

#include "core/compiler_context.h"
#include "core/text_rules.h"

namespace velco {
namespace {

std::ostream& LineStart(Compiler& c, std::uint32_t line) { return c.out << "Zeile " << DecimalText(line) << ": "; }

void PrintLine(Compiler& c, std::uint32_t line, std::string_view text) { LineStart(c, line) << text << '\n'; }

}  // namespace

void SkipToStatementEnd(const Compiler& c, int& index) {
    while (!IsEndOrElse(c.tokens[index])) ++index;
}

void ReportError(Compiler& c, std::string_view message, std::string_view context, int& index) {
    LineStart(c, c.lineNumber) << message;
    if (!context.empty()) c.out << " bei " << context;
    c.out << '\n';
    ++c.errorCount;
    SkipToStatementEnd(c, index);
}

void PrintDirectLine(Compiler& c, std::string_view text) { PrintLine(c, c.lineNumber, text); }

void PrintCountedLine(Compiler& c, std::string_view text) {
    PrintLine(c, c.lineNumber, text);
    ++c.errorCount;
}

void PrintCountedLineAt(Compiler& c, std::uint32_t line, std::string_view text) {
    PrintLine(c, line, text);
    ++c.errorCount;
}

void PrintWarning(Compiler& c, std::string_view text) {
    PrintLine(c, c.lineNumber, std::string("Warnung - ").append(text));
}

std::string InternalErrorText(int number, int place) {
    return "Interner Fehler " + DecimalText(number) + " an Adresse " + DecimalText(place);
}

void StopWithInternalError(Compiler& c, int number, int place) {
    c.out << InternalErrorText(number, place) << '\n';
    throw FatalStop{};
}

}  // namespace velco
