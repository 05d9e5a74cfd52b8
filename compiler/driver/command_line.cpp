#include "driver/command_line.h"

#include <array>
#include <string_view>

namespace velco {
namespace {

using Action = CommandLine::Action;

// An option word and what it does; `value` is the text after "=" for the
// options that take one.
struct OptionWord {
    std::string_view word;
    std::string_view value;  // empty for options without a value
    void (*apply)(CommandLine&);
};

constexpr std::array<OptionWord, 20> kOptionWords = {{
    {"-h", "", [](CommandLine& c) { c.action = Action::kHelp; }},
    {"--help", "", [](CommandLine& c) { c.action = Action::kHelp; }},
    {"--version", "", [](CommandLine& c) { c.action = Action::kVersion; }},
    {"-l", "", [](CommandLine& c) { c.settings.listing = true; }},
    {"--listing", "", [](CommandLine& c) { c.settings.listing = true; }},
    {"-W", "", [](CommandLine& c) { c.settings.warnings = true; }},
    {"--warnings", "", [](CommandLine& c) { c.settings.warnings = true; }},
    {"--diagnostics", "gnu", [](CommandLine& c) { c.settings.diagnostics = DiagnosticForm::kGnu; }},
    {"--diagnostics", "classic", [](CommandLine& c) { c.settings.diagnostics = DiagnosticForm::kClassic; }},
    {"--deps", "", [](CommandLine& c) { c.settings.dependencies = true; }},
    {"--project", "", [](CommandLine& c) { c.project = true; }},
    {"--column-unit", "char", [](CommandLine& c) { c.settings.columns = ColumnUnit::kCharacter; }},
    {"--column-unit", "byte", [](CommandLine& c) { c.settings.columns = ColumnUnit::kByte; }},
    {"--encoding", "auto", [](CommandLine& c) { c.settings.encoding = SourceEncoding::kAuto; }},
    {"--encoding", "cp437", [](CommandLine& c) { c.settings.encoding = SourceEncoding::kCp437; }},
    {"--encoding", "utf-8", [](CommandLine& c) { c.settings.encoding = SourceEncoding::kUtf8; }},
    {"--encoding", "utf8", [](CommandLine& c) { c.settings.encoding = SourceEncoding::kUtf8; }},
    {"--reformat", "", [](CommandLine& c) { c.action = Action::kReformat; }},
    {"-i", "", [](CommandLine& c) { c.inPlace = true; }},
    {"--in-place", "", [](CommandLine& c) { c.inPlace = true; }},
}};

// The options whose value is a path: "-o FILE" or "-oFILE", "--output=FILE".
struct PathOption {
    std::string_view shortWord;
    std::string_view longWord;
    void (*apply)(CommandLine&, const std::string&);
};

constexpr std::array<PathOption, 2> kPathOptions = {{
    {"-o", "--output", [](CommandLine& c, const std::string& v) { c.settings.outputFile = v; }},
    {"-I", "--include-dir", [](CommandLine& c, const std::string& v) { c.settings.includeFolders.push_back(v); }},
}};

// Takes a path option at words[i] with its value; false when the word is
// none. A missing value refuses the line.
bool TakePathOption(const std::vector<std::string>& words, std::size_t& i, CommandLine& line) {
    const std::string& word = words[i];
    for (const PathOption& option : kPathOptions) {
        std::string value;
        if (word == option.shortWord || word == option.longWord) {
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                line.action = Action::kRefuse;
                line.refusedWord = word;
                line.missingValue = true;
                return true;
            }
            value = words[++i];
        } else if (word.starts_with(option.shortWord) && word.size() > option.shortWord.size() &&
                   word[option.shortWord.size()] != '-') {
            value = word.substr(option.shortWord.size());
        } else if (word.starts_with(std::string(option.longWord) + "=") && word.size() > option.longWord.size() + 1) {
            value = word.substr(option.longWord.size() + 1);
        } else {
            continue;
        }
        option.apply(line, value);
        return true;
    }
    return false;
}

const OptionWord* FindOption(std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::string_view word = text.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? "" : text.substr(equals + 1);
    for (const OptionWord& option : kOptionWords)
        if (option.word == word && option.value == value && (equals == std::string_view::npos) == value.empty())
            return &option;
    return nullptr;
}

std::string JoinedFrom(const std::vector<std::string>& words, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) text += ' ';
        text += words[i];
    }
    return text;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::function<bool(const std::string&)>& sourceExists) {
    CommandLine line;
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            ++i;
            break;
        }
        if (word.empty() || word[0] != '-') break;
        if (const OptionWord* option = FindOption(word)) {
            option->apply(line);
            continue;
        }
        if (sourceExists(JoinedFrom(words, i))) break;
        if (TakePathOption(words, i, line)) {
            if (line.action == Action::kRefuse) return line;
            continue;
        }
        line.action = Action::kRefuse;
        line.refusedWord = word;
        return line;
    }
    line.sourceText = JoinedFrom(words, i);
    // A name with blanks may come as several words; words that name no file
    // together are several names.
    line.severalNames = words.size() - i > 1 && !sourceExists(line.sourceText);
    if (line.inPlace && line.action != Action::kReformat) {  // -i rewrites only what --reformat lays out
        line.action = Action::kRefuse;
        line.refusedWord = "-i";
    }
    return line;
}

}  // namespace velco
