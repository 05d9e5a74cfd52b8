// INCLUDE "file": the driver switches to the file after this statement and
// comes back to the statement after it.
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/text_rules.h"
#include "source/file_names.h"
#include "source/file_system.h"
#include "statements/data_files.h"
#include "statements/handlers.h"

namespace velco {
namespace {

// The error text below spells out this number, so change both together.
constexpr int kMaxIncludeDepth = 16;

// Sources may write "/" where the main file's name has "\", or the reverse.
bool SameFileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Both separators are folded to "\", so "LIB/A" equals "LIB\A". Case is not folded: the
        // INCLUDE name is upper-cased before it gets here, and the other name must match that.
        const char x = a[i] == '/' ? '\\' : a[i];
        const char y = b[i] == '/' ? '\\' : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// INCLUDE "file"
After CompileInclude(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view token = c.reading.tokens[index];
    if (token.empty() || token[0] != '"') {
        ReportError(c, "Dateiname statt '" + std::string(token) + "' erwartet", "INCLUDE", index);
        return After::kEndCheck;
    }
    std::string name = UpperCased(StripQuotes(token));
    ++index;
    const bool foundInIncludeFolder = ResolveFileName(c, name);
    if (!c.files.Exists(name)) {
        ReportErrorAbout(c, index - 1, "Datei '" + name + "' nicht gefunden", "INCLUDE", index);
        return After::kEndCheck;
    }
    // A file that exists and still cannot be read (one of the kernel's that
    // would wait for data, say) is reported as the data files report it,
    // instead of being read as empty or waited for.
    if (const OpenResult opened = c.files.OpenForReading(name); !opened.stream && opened.errorNumber != 0) {
        ReportError(c, FailureText(opened.errorNumber, name), "INCLUDE", index);
        return After::kEndCheck;
    }
    if (c.blocks.singleLineIfCount > 0) {
        ReportErrorAbout(c, c.reading.statementStart, "INCLUDE innerhalb einzeiligem IF nicht erlaubt", "", index);
        return After::kEndCheck;
    }
    // A file found through -I is the main file when it is the same file,
    // however its name is written.
    if (SameFileName(name, c.sourceFile) ||
        (foundInIncludeFolder && c.files.DisplayName(name) == c.files.DisplayName(c.sourceFile))) {
        ReportErrorAbout(c, index - 1, "Rekursives INCLUDE von '" + name + "' nicht erlaubt", "", index);
        return After::kEndCheck;
    }
    if (c.include.depth >= kMaxIncludeDepth) {
        ReportErrorAbout(c, index - 1, "Mehr als 16 INCLUDE-Ebenen bei '" + name + "'", "", index);
        return After::kEndCheck;
    }
    if (c.names.recording()) {
        SourcePosition where = Here(c);
        where.column = c.reading.tokens.ColumnOf(token);
        c.names.Include(where, static_cast<std::uint32_t>(token.size()), name);
    }
    ++c.include.depth;
    c.include.file = name;
    c.include.pending = true;
    if (!IsStatementEnd(c.reading.tokens[index]))
        ReportError(c, "Anweisungsende statt '" + std::string(c.reading.tokens[index]) + "' erwartet", "", index);
    return After::kEndCheck;
}

}  // namespace velco
