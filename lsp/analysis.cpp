#include "analysis.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <ostream>
#include <streambuf>
#include <unordered_map>

#include "driver/velco.h"
#include "cp437.h"
#include "host_path.h"

namespace velco::lsp {
namespace {

// Output nobody reads: the banner and the closing report of the run.
class DiscardBuf : public std::streambuf {
protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct RawFinding {
    bool hint;
    bool warning;
    SourcePosition where;
    TokenSpan token;                        // as the compiler recorded it
    std::string text;                       // code page 437
    std::vector<std::string> replacements;  // code page 437
};

std::string SymbolKey(std::string_view name, bool label) { return (label ? "#" : "=") + std::string(name); }

// The mentions of the program's names and files, as the compiler recorded
// them where it resolved them.
void AddMentions(Analysis& a, const NameIndex& names) {
    std::unordered_map<std::string, int> byName;
    const auto& symbols = a.symbols();
    for (std::size_t i = 0; i < symbols.size(); ++i)
        byName.try_emplace(SymbolKey(symbols[i].name, symbols[i].sort != listing::SymbolSort::kIdentifier),
                           static_cast<int>(i));
    auto symbolOf = [&byName](std::string_view name, NameClass nameClass) {
        const auto it = byName.find(SymbolKey(name, nameClass == NameClass::kLabel));
        return it == byName.end() ? -1 : it->second;
    };
    for (const NameDefinition& d : names.definitions()) {
        const int symbol = symbolOf(d.name, d.nameClass);
        if (symbol < 0 || !d.where.InFile()) continue;
        a.mentions.push_back(
            {Mention::Target::kSymbol, symbol, {d.where.file, d.where.line, d.token.column, d.token.length}, true});
    }
    for (const NameUse& u : names.uses()) {
        const int symbol = symbolOf(u.name, u.nameClass);
        if (symbol < 0 || !u.where.InFile()) continue;
        a.mentions.push_back(
            {Mention::Target::kSymbol, symbol, {u.where.file, u.where.line, u.where.column, u.length}, false});
    }
    for (const IncludeUse& i : names.includes()) {
        if (i.file < 0 || !i.where.InFile()) continue;
        a.mentions.push_back(
            {Mention::Target::kIncludeFile, i.file, {i.where.file, i.where.line, i.where.column, i.length}, false});
    }
    std::stable_sort(a.mentions.begin(), a.mentions.end(), [](const Mention& x, const Mention& y) {
        return std::tie(x.place.file, x.place.line, x.place.column) <
            std::tie(y.place.file, y.place.line, y.place.column);
    });
}

}  // namespace

int Analysis::FileIndex(const std::string& path) const {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] == path) return static_cast<int>(i);
    return -1;
}

const std::vector<listing::ProgramSymbol>& Analysis::symbols() const {
    static const std::vector<listing::ProgramSymbol> kNone;
    return names ? names->symbols() : kNone;
}

const NotedLine* Analysis::Line(int file, std::uint32_t line) const {
    // Lines are noted in the order read; a file's lines in rising order.
    for (const NotedLine& noted : notes->words())
        if (noted.file == file && noted.number == line) return &noted;
    return nullptr;
}

Analysis Analyze(const std::string& mainPath, WorkspaceFiles& files, const AnalysisSettings& settings) {
    Analysis a;
    a.mainPath = mainPath;
    a.notes = std::make_unique<ListingNotes>();
    std::vector<RawFinding> raw;
    std::vector<std::string> compilerNames;

    RunSettings run;
    run.warnings = settings.warnings;
    run.record.names = true;
    run.record.tokens = true;
    RunOptions options = settings.reduced ? ReducedBuildOptions(false) : FullBuildOptions();
    options.onStart = [&raw](Compiler& c) {
        c.onDiagnostic = [&raw](const DiagnosticEvent& e) {
            raw.push_back({e.kind == DiagnosticKind::kHint,
                           e.kind == DiagnosticKind::kWarning,
                           e.where,
                           e.token,
                           std::string(e.text),
                           {e.replacements.begin(), e.replacements.end()}});
        };
    };
    options.onFinish = [&](const Compiler& c) {
        for (std::size_t i = 0; i < c.sourceFiles.size(); ++i)
            compilerNames.push_back(c.sourceFiles[static_cast<int>(i)].name);
        if (c.notes != nullptr) *a.notes = std::move(*c.notes);
        a.names.emplace(c, *a.notes);
        for (std::size_t i = 0; i < a.notes->predefinedEntries && i < c.symbols.size(); ++i)
            if (const SymbolEntry* e = c.symbols.SymbolAt(static_cast<int>(i)))
                a.predefined.push_back({e->name, e->kind, e->value});
        AddMentions(a, c.names);
    };

    // Names are found as `velco PROG.BAS` finds them in the main file's
    // folder: the folder is named to the file access, the process stays where it is.
    const std::filesystem::path main = host::PathFromText(mainPath);
    files.SetBaseFolder(host::TextOfPath(main.parent_path()));
    DiscardBuf discard;
    std::ostream out(&discard);
    RunCompiler(cp437::FromUtf8(host::TextOfPath(main.filename())), run, out, out, files, options);
    for (const std::string& name : compilerNames) a.files.push_back(files.AbsolutePath(name));
    files.SetBaseFolder("");
    if (a.files.empty()) {  // the main file was never read
        a.files.push_back(mainPath);
        compilerNames.emplace_back();
    }

    for (const RawFinding& f : raw) {
        Finding finding{f.warning, {}, cp437::ToUtf8(f.text, false), {}, {}};
        for (const std::string& name : f.replacements) finding.replacements.push_back(cp437::ToUtf8(name, false));
        if (f.where.InFile() && f.where.line > 0)
            finding.place = {f.where.file, f.where.line, f.token.column, f.token.length};
        else
            finding.place = {0, 1, 0, 0};
        if (f.hint) {  // a hint belongs to the diagnostic before it
            if (!a.findings.empty())
                a.findings.back().hints.push_back(
                    {finding.place, std::move(finding.message), std::move(finding.replacements)});
            continue;
        }
        a.findings.push_back(std::move(finding));
    }
    return a;
}

}  // namespace velco::lsp
