#include "core/diagnostics.h"

#include <ostream>
#include <string>

#include "core/compiler_context.h"
#include "core/text_rules.h"
#include "core/texts.h"

namespace velco {
namespace {

enum class Severity { kError, kWarning };

void PrintAt(Compiler& c, Severity severity, const SourcePosition& where, std::string_view text) {
    if (c.onDiagnostic) c.onDiagnostic({severity == Severity::kWarning, where, text});
    std::ostream& out = *c.diagnostics;
    if (c.settings.diagnostics == DiagnosticForm::kClassic) {
        out << "Zeile " << DecimalText(where.mainLine) << ": ";
        if (severity == Severity::kWarning) out << "Warnung - ";
        out << text << '\n';
        return;
    }
    const std::string_view kind = severity == Severity::kWarning ? text::kGnuWarning : text::kGnuError;
    if (!where.InFile()) {
        out << text::GnuProgram(c.programName) << kind << text << '\n';
        return;
    }
    out << c.sourceFiles[where.file].displayPath << ':' << DecimalText(where.line) << ':';
    if (where.column > 0) out << DecimalText(where.column) << ':';
    out << ' ' << kind << text << '\n';
}

// True when the tokens from `first` on, joined, spell the text exactly up to
// a token's end ("<<" is the two tokens "<" and "<").
bool TokensSpell(const TokenList& tokens, int first, std::string_view text) {
    std::string joined;
    for (int i = first; joined.size() < text.size() && !tokens[i].empty(); ++i) joined += tokens[i];
    return joined == text;
}

}  // namespace

std::uint32_t QuotedTokenColumn(const Compiler& c, std::string_view message, int index) {
    const std::size_t open = message.find('\'');
    if (open == std::string_view::npos) return 0;
    const std::size_t close = message.find('\'', open + 1);
    if (close == std::string_view::npos || close == open + 1) return 0;
    const std::string_view quoted = message.substr(open + 1, close - open - 1);
    const TokenList& tokens = c.tokens;
    const auto spells = [&](int i) { return !tokens[i].empty() && TokensSpell(tokens, i, quoted); };
    // The index usually rests on the offending token; otherwise the nearest
    // one of the statement that spells the quoted text, before it first.
    if (spells(index)) return tokens.column(index);
    for (int i = index - 1; i >= 0 && !tokens[i].empty(); --i)
        if (spells(i)) return tokens.column(i);
    for (int i = index + 1; i < tokens.count() && !tokens[i].empty(); ++i)
        if (spells(i)) return tokens.column(i);
    return 0;
}

void SkipToStatementEnd(const Compiler& c, int& index) {
    while (!IsEndOrElse(c.tokens[index])) ++index;
}

void ReportError(Compiler& c, std::string_view message, std::string_view context, int& index) {
    SourcePosition where = Here(c);
    where.column = QuotedTokenColumn(c, message, index);
    std::string text(message);
    if (!context.empty()) text.append(" bei ").append(context);
    PrintAt(c, Severity::kError, where, text);
    ++c.errorCount;
    SkipToStatementEnd(c, index);
}

void PrintUncountedLine(Compiler& c, std::string_view text) { PrintAt(c, Severity::kError, Here(c), text); }

void PrintCountedLine(Compiler& c, std::string_view text) {
    PrintAt(c, Severity::kError, Here(c), text);
    ++c.errorCount;
}

void PrintCountedLineAt(Compiler& c, const SourcePosition& where, std::string_view text) {
    PrintAt(c, Severity::kError, where, text);
    ++c.errorCount;
}

void PrintWarning(Compiler& c, std::string_view text) { PrintAt(c, Severity::kWarning, Here(c), text); }

void PrintWarningAt(Compiler& c, const SourcePosition& where, std::string_view text) {
    PrintAt(c, Severity::kWarning, where, text);
}

std::ostream& RunMessageStream(std::ostream& out, std::ostream& err, DiagnosticForm form) {
    return form == DiagnosticForm::kClassic ? out : err;
}

void PrintRunError(std::ostream& out, std::ostream& err, DiagnosticForm form, std::string_view program,
                   std::string_view text) {
    std::ostream& stream = RunMessageStream(out, err, form);
    if (form != DiagnosticForm::kClassic) stream << text::GnuProgram(program) << text::kGnuError;
    stream << text << '\n';
}

void PrintRunError(Compiler& c, std::string_view text) {
    if (c.onDiagnostic) c.onDiagnostic({false, SourcePosition{}, text});
    PrintRunError(c.out, *c.diagnostics, c.settings.diagnostics, c.programName, text);
}

std::string InternalErrorText(int number, int place) {
    return "Interner Fehler " + DecimalText(number) + " an Adresse " + DecimalText(place);
}

void StopWithInternalError(Compiler& c, int number, int place) {
    PrintRunError(c, InternalErrorText(number, place));
    throw FatalStop{};
}

}  // namespace velco
