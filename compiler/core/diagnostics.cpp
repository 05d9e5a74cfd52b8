#include "core/diagnostics.h"

#include <array>
#include <ostream>
#include <string>

#include "core/compiler_context.h"
#include "core/text/text_rules.h"
#include "core/text/texts.h"
#include "cp437.h"

namespace velco {
namespace {

void PrintAt(Compiler& c, DiagnosticKind kind, SourcePosition where, const TokenSpan& token, std::string_view text,
             std::span<const std::string> replacements = {}) {
    const bool gnu = c.settings.diagnostics == DiagnosticForm::kGnu;
    if (kind == DiagnosticKind::kHint && !gnu && !c.onDiagnostic) return;
    where.column = token.column;
    if (c.onDiagnostic) c.onDiagnostic({kind, where, token, text, replacements});
    std::ostream& out = *c.diagnostics;
    if (!gnu) {
        if (kind == DiagnosticKind::kHint) return;  // the classic form has none
        out << "Zeile " << DecimalText(where.mainLine) << ": ";
        if (kind == DiagnosticKind::kWarning) out << "Warnung - ";
        out << text << '\n';
        return;
    }
    const std::string_view label = kind == DiagnosticKind::kWarning ? text::kGnuWarning
        : kind == DiagnosticKind::kHint                             ? text::kGnuHint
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

// How many bytes each code page 437 character takes in UTF-8: the bytes an
// editor that holds its text in UTF-8 counts for a code page 437 file. The
// control bytes are themselves there (a TAB is one byte).
std::uint8_t Utf8Length(unsigned char b) {
    static const std::array<std::uint8_t, 256> lengths = [] {
        std::array<std::uint8_t, 256> l{};
        l.fill(1);
        for (std::size_t b = 0x80; b < l.size(); ++b) {
            const char32_t u = cp437::ToUnicode(static_cast<std::uint8_t>(b));
            l[b] = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
        return l;
    }();
    return lengths[b];
}

// The byte where the character at the 0-based offset of the current line
// begins, counting the line as UTF-8: a UTF-8 file's own bytes, a code page
// 437 line's characters in UTF-8. Beyond the line each character counts one.
std::uint32_t ByteOffset(const ReadingPosition& reading, std::uint32_t offset) {
    const std::vector<std::uint32_t>& starts = reading.lineByteStarts;
    if (!starts.empty()) {
        if (offset < starts.size()) return starts[offset];
        return starts.back() + (offset - static_cast<std::uint32_t>(starts.size() - 1));
    }
    // Most lines are ASCII: one byte a character.
    if (reading.tokens.IsAscii()) return offset;
    const std::uint32_t kept = static_cast<std::uint32_t>(reading.tokens.lineLength());
    std::uint32_t bytes = 0;
    for (std::uint32_t i = 0; i < offset; ++i)
        bytes += i < kept ? Utf8Length(static_cast<unsigned char>(reading.tokens.At(i))) : 1;
    return bytes;
}

}  // namespace

TokenSpan SpanOfCharacters(const ReadingPosition& reading, std::uint32_t column, std::uint32_t length) {
    if (column == 0) return {};
    if (reading.lineByteStarts.empty() && reading.tokens.IsAscii()) return {column, length, column, length};
    const std::uint32_t first = ByteOffset(reading, column - 1);
    return {column, length, first + 1, ByteOffset(reading, column - 1 + length) - first};
}

TokenSpan SpanOfToken(const ReadingPosition& reading, int index) {
    const std::uint32_t column = reading.tokens.column(index);
    if (column == 0) return {};
    return SpanOfCharacters(reading, column, static_cast<std::uint32_t>(reading.tokens[index].size()));
}

TokenSpan SpanOfTokens(const ReadingPosition& reading, int first, int last) {
    if (last <= first) return SpanOfToken(reading, first);
    const std::uint32_t column = reading.tokens.column(first);
    const std::uint32_t end = reading.tokens.column(last) + static_cast<std::uint32_t>(reading.tokens[last].size());
    if (column == 0 || end <= column) return SpanOfToken(reading, first);
    return SpanOfCharacters(reading, column, end - column);
}

TokenSpan SpanOfView(const ReadingPosition& reading, std::string_view token) {
    return SpanOfCharacters(reading, reading.tokens.ColumnOfView(token), static_cast<std::uint32_t>(token.size()));
}

void SkipToStatementEnd(const ReadingPosition& reading, int& index) {
    while (!IsEndOrElse(reading.tokens[index])) ++index;
}

void ReportErrorAt(Compiler& c, const TokenSpan& about, std::string_view message, std::string_view context,
                   int& index) {
    std::string text(message);
    if (!context.empty()) text.append(" bei ").append(context);
    PrintAt(c, DiagnosticKind::kError, Here(c), about, text);
    ++c.errorCount;
    SkipToStatementEnd(c.reading, index);
}

void ReportErrorAbout(Compiler& c, int about, std::string_view message, std::string_view context, int& index) {
    ReportErrorAt(c, SpanOfToken(c.reading, about), message, context, index);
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

void PrintWarning(Compiler& c, const TokenSpan& token, std::string_view text,
                  std::span<const std::string> replacements) {
    PrintAt(c, DiagnosticKind::kWarning, Here(c), token, text, replacements);
}

void PrintWarningAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text) {
    PrintAt(c, DiagnosticKind::kWarning, where, token, text);
}

void PrintHint(Compiler& c, const TokenSpan& token, std::string_view text, std::span<const std::string> replacements) {
    PrintAt(c, DiagnosticKind::kHint, Here(c), token, text, replacements);
}

void PrintHintAt(Compiler& c, const SourcePosition& where, const TokenSpan& token, std::string_view text,
                 std::span<const std::string> replacements) {
    PrintAt(c, DiagnosticKind::kHint, where, token, text, replacements);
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
    if (c.onDiagnostic) c.onDiagnostic({DiagnosticKind::kError, SourcePosition{}, TokenSpan{}, text, {}});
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
