#include "analysis.h"

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <unistd.h>
#include <unordered_map>

#include "ascii_text.h"
#include "core/compiler_context.h"
#include "cp437.h"
#include "driver/build_variants.h"
#include "driver/driver.h"

namespace velco::lsp {
namespace {

// Output nobody reads: the banner and the closing report of the run.
class DiscardBuf : public std::streambuf {
protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Runs in the folder of the main file and goes back where it was, so that
// names are found as `velco PROG.BAS` finds them in that folder.
class FolderScope {
public:
    explicit FolderScope(const std::filesystem::path& folder) {
        std::error_code error;
        previous_ = std::filesystem::current_path(error);
        if (!error) std::filesystem::current_path(folder, error);
        entered_ = !error;
    }
    ~FolderScope() {
        std::error_code error;
        if (entered_) std::filesystem::current_path(previous_, error);
    }
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

private:
    std::filesystem::path previous_;
    bool entered_ = false;
};

struct RawFinding {
    bool warning;
    SourcePosition where;
    std::string text;  // code page 437
};

bool IsWordStart(char ch) { return (ch >= 'A' && ch <= 'Z') || ch == '_'; }

// Compiler file names compared as the INCLUDE statement writes them ("/" or "\").
std::string Separated(std::string_view name) {
    std::string out(name);
    for (char& ch : out)
        if (ch == '/') ch = '\\';
    return out;
}

std::string Unquoted(std::string_view token) {
    if (!token.empty() && token.front() == '"') token.remove_prefix(1);
    if (!token.empty() && token.back() == '"') token.remove_suffix(1);
    return Separated(ascii::Uppered(token));
}

std::uint64_t LineKey(int file, std::uint32_t line) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(file)) << 32 | line;
}

class MentionFinder {
public:
    MentionFinder(Analysis& a, const std::vector<std::string>& compilerNames) : a_(a), compilerNames_(compilerNames) {
        const auto& symbols = a.symbols();
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            auto& index = symbols[i].sort == listing::SymbolSort::kIdentifier ? identifiers_ : labels_;
            index.try_emplace(symbols[i].name, static_cast<int>(i));
        }
        defined_.assign(symbols.size(), false);
    }

    void Find() {
        for (const NotedLine& line : a_.notes->words()) {
            for (std::size_t k = 0; k < line.tokens.size(); ++k) {
                const NotedToken& token = line.tokens[k];
                const std::string& previous = k > 0 ? line.tokens[k - 1].text : kNone;
                Visit(line, token, previous);
            }
        }
    }

private:
    void Visit(const NotedLine& line, const NotedToken& token, const std::string& previous) {
        const std::string& text = token.text;
        if (text.empty()) return;
        const auto length = static_cast<std::uint32_t>(text.size());
        if (text[0] == '"' && previous == "INCLUDE") {
            const int target = IncludedFile(Unquoted(text));
            if (target >= 0)
                a_.mentions.push_back({Mention::Target::kIncludeFile, target, {line.file, line.number, token.column, length}, false});
            return;
        }
        if (text[0] == '#' && text.size() > 1 && previous.empty()) {
            const auto label = labels_.find(text.substr(1));
            if (label != labels_.end()) Add(line, label->second, token.column + 1, length - 1);
            return;
        }
        if (!IsWordStart(text[0])) return;
        const bool jump = previous == "GOTO" || previous == "GOSUB";
        const int symbol = jump ? Lookup(labels_, identifiers_, text) : Lookup(identifiers_, labels_, text);
        if (symbol >= 0) Add(line, symbol, token.column, length);
    }

    using NameIndex = std::unordered_map<std::string, int>;
    static int Lookup(const NameIndex& first, const NameIndex& second, const std::string& name) {
        if (const auto it = first.find(name); it != first.end()) return it->second;
        if (const auto it = second.find(name); it != second.end()) return it->second;
        return -1;
    }

    // The first mention on the line that defines a name is its definition.
    void Add(const NotedLine& line, int symbol, std::uint32_t column, std::uint32_t length) {
        const SourcePosition& at = a_.symbols()[static_cast<std::size_t>(symbol)].line;
        const bool definition = !defined_[static_cast<std::size_t>(symbol)] && at.file == line.file && at.line == line.number;
        if (definition) defined_[static_cast<std::size_t>(symbol)] = true;
        a_.mentions.push_back({Mention::Target::kSymbol, symbol, {line.file, line.number, column, length}, definition});
    }

    // The file an INCLUDE name refers to: the one of that name read by the
    // run, found beside the main file or below it where the name is relative.
    int IncludedFile(const std::string& name) const {
        for (std::size_t i = 0; i < compilerNames_.size(); ++i) {
            const std::string known = Separated(compilerNames_[i]);
            if (known == name || (known.ends_with(name) && known[known.size() - name.size() - 1] == '\\'))
                return static_cast<int>(i);
        }
        return -1;
    }

    inline static const std::string kNone;
    Analysis& a_;
    const std::vector<std::string>& compilerNames_;
    NameIndex identifiers_;
    NameIndex labels_;
    std::vector<bool> defined_;
};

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
    a.notes->keepWords = true;
    std::vector<RawFinding> raw;
    std::vector<std::string> compilerNames;

    RunOptions options = settings.reduced ? ReducedBuildOptions(false) : FullBuildOptions();
    options.onStart = [&](Compiler& c) {
        c.settings.warnings = settings.warnings;
        c.notes = a.notes.get();
        c.onDiagnostic = [&raw](const DiagnosticEvent& e) { raw.push_back({e.warning, e.where, std::string(e.text)}); };
    };
    options.onFinish = [&](const Compiler& c) {
        for (std::size_t i = 0; i < c.sourceFiles.size(); ++i) {
            compilerNames.push_back(c.sourceFiles[static_cast<int>(i)].name);
        }
        a.names.emplace(c, *a.notes);
        for (std::size_t i = 0; i < a.notes->predefinedEntries && i < c.symbols.size(); ++i)
            if (const SymbolEntry* e = c.symbols.SymbolAt(static_cast<int>(i)))
                a.predefined.push_back({e->name, e->kind, e->value});
    };

    const std::filesystem::path main(mainPath);
    {
        FolderScope folder(main.parent_path());
        DiscardBuf discard;
        std::ostream out(&discard);
        RunCompiler(cp437::FromUtf8(main.filename().string()), out, files, options);
        for (const std::string& name : compilerNames) a.files.push_back(files.AbsolutePath(name));
    }
    if (a.files.empty()) {  // the main file was never read
        a.files.push_back(mainPath);
        compilerNames.emplace_back();
    }

    std::unordered_map<std::uint64_t, const NotedLine*> lines;
    for (const NotedLine& line : a.notes->words()) lines.try_emplace(LineKey(line.file, line.number), &line);
    for (const RawFinding& f : raw) {
        Finding finding{f.warning, {}, cp437::ToUtf8(f.text, false)};
        if (f.where.InFile() && f.where.line > 0) {
            finding.place = {f.where.file, f.where.line, f.where.column, 0};
            if (const auto it = lines.find(LineKey(finding.place.file, finding.place.line));
                it != lines.end() && f.where.column > 0)
                for (const NotedToken& token : it->second->tokens)
                    if (token.column == f.where.column && !token.text.empty()) finding.place.length = static_cast<std::uint32_t>(token.text.size());
        } else {
            finding.place = {0, 1, 0, 0};
        }
        a.findings.push_back(std::move(finding));
    }
    MentionFinder(a, compilerNames).Find();
    return a;
}

}  // namespace velco::lsp
