#include "core/diagnostics.h"

#include <ostream>
#include <string>

#include "core/compiler_context.h"
#include "core/text_rules.h"
#include "core/texts.h"

namespace velco {
namespace {

void PrintAt(Compiler& c, DiagnosticKind kind, SourcePosition where, const TokenSpan& token, std::string_view text) {
    const bool gnu = c.settings.diagnostics == DiagnosticForm::kGnu;
    if (kind == DiagnosticKind::kHint && !gnu && !c.onDiagnostic) return;
    where.column = token.column;
    if (c.onDiagnostic) c.onDiagnostic({kind, where, token, text});
    std::ostream& out = *c.diagnostics;
    if (!gnu) {
        if (kind == DiagnosticKind::kHint) return;  // the classic form has none
        out << "Zeile " << DecimalText(where.mainLine) << ": ";
        if (kind == DiagnosticKind::kWarning) out << "Warnung - ";
        out << text << '\n';
        return;
    }
    const std::string_view label = kind == DiagnosticKind::kWarning ? text::kGnuWarning
                                   : kind == DiagnosticKind::kHint  ? text::kGnuHint
                                                                    : text::kGnuError;
    if (!where.InFile()) {
        out << text::GnuProgram(c.programName) << label << text << '\n';
        return;
    }
    out << c.sourceFiles[where.file].displayPath << ':' << DecimalText(where.line) << ':';
    const std::uint32_t column = c.settings.columns == ColumnUnit::kByte ? token.byteColumn : token.column;
    if (column > 0) out << DecimalText(column) << ':';
    out << ' ' << label << text << '\n';
}

// The byte where the character at the 0-based offset of the current line
// begins; beyond the line's end each character counts one byte.
std::uint32_t ByteOffset(const Compiler& c, std::uint32_t offset) {
    const std::vector<std::uint32_t>& starts = c.lineByteStarts;
    if (starts.empty()) return offset;
    if (offset < starts.size()) return starts[offset];
    return starts.back() + (offset - static_cast<std::uint32_t>(starts.size() - 1));
}

}  // namespace

TokenSpan SpanOfCharacters(const Compiler& c, std::uint32_t column, std::uint32_t length) {
    if (column == 0) return {};
    const std::uint32_t first = ByteOffset(c, column - 1);
    return {column, length, first + 1, ByteOffset(c, column - 1 + length) - first};
}

TokenSpan SpanOfToken(const Compiler& c, int index) {
    const std::uint32_t column = c.tokens.column(index);
    if (column == 0) return {};
    return SpanOfCharacters(c, column, static_cast<std::uint32_t>(c.tokens[index].size()));
}

TokenSpan SpanOfTokens(const Compiler& c, int first, int last) {
    if (last <= first) return SpanOfToken(c, first);
    const std::uint32_t column = c.tokens.column(first);
    const std::uint32_t end = c.tokens.column(last) + static_cast<std::uint32_t>(c.tokens[last].size());
    if (column == 0 || end <= column) return SpanOfToken(c, first);
    return SpanOfCharacters(c, column, end - column);
}

TokenSpan SpanOfView(const Compiler& c, std::string_view token) {
    return SpanOfCharacters(c, c.tokens.ColumnOfView(token), static_cast<std::uint32_t>(token.size()));
}

void SkipToStatementEnd(const Compiler& c, int& index) {
    while (!IsEndOrElse(c.tokens[index])) ++index;
}

void ReportErrorAt(Compiler& c, const TokenSpan& about, std::string_view message, std::string_view context,
                   int& index) {
    std::string text(message);
    if (!context.empty()) text.append(" bei ").append(context);
    PrintAt(c, DiagnosticKind::kError, Here(c), about, text);
    ++c.errorCount;
    SkipToStatementEnd(c, index);
}

void ReportErrorAbout(Compiler& c, int about, std::string_view message, std::string_view context, int& index) {
    ReportErrorAt(c, SpanOfToken(c, about), message, context, index);
}

void ReportError(Compiler& c, std::string_view message, std::string_view context, int& index) {
    ReportErrorAbout(c, index, message, context, index);
}

void PrintUncountedLine(Compiler& c, std::string_view text) { PrintAt(c, DiagnosticKind::kError, Here(c), {}, text); }

void PrintCountedLine(Compiler& c, std::string_view text, const TokenSpan& token) {
    PrintAt(c, DiagnosticKind::kError, Here(c), token, text);
    ++c.errorCount;
}

void PrintCountedLineAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text) {
    PrintAt(c, DiagnosticKind::kError, where, token, text);
    ++c.errorCount;
}

void PrintWarning(Compiler& c, const TokenSpan& token, std::string_view text) {
    PrintAt(c, DiagnosticKind::kWarning, Here(c), token, text);
}

void PrintWarningAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text) {
    PrintAt(c, DiagnosticKind::kWarning, where, token, text);
}

void PrintHint(Compiler& c, const TokenSpan& token, std::string_view text) {
    PrintAt(c, DiagnosticKind::kHint, Here(c), token, text);
}

void PrintHintAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text) {
    PrintAt(c, DiagnosticKind::kHint, where, token, text);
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
    if (c.onDiagnostic) c.onDiagnostic({DiagnosticKind::kError, SourcePosition{}, TokenSpan{}, text});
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
