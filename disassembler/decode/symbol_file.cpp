#include "symbol_file.h"

#include <fstream>
#include <set>

#include "ascii_text.h"
#include "binary_loader.h"
#include "hex_text.h"
#include "messages.h"
#include "word_wrap.h"

namespace korv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kAbsoluteArea = ".__.ABS.";

using ascii::SameIgnoringCase;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    for (;;) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return words;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// "$" or "0x" and hexadecimal digits, at most $ffff (leading zeros allowed).
std::optional<std::uint16_t> ParseAddress(std::string_view word) {
    if (word.starts_with('$'))
        word.remove_prefix(1);
    else if (word.starts_with("0x") || word.starts_with("0X"))
        word.remove_prefix(2);
    else
        return std::nullopt;
    if (word.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : word) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// One line and what it says.
struct Line {
    enum class Form { Skipped, Definition, Assignment, Unknown };
    Form form = Form::Unknown;
    std::string_view name;
    std::string_view addressWord;  // without a comment after it
};

Line ReadLine(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    if (words.empty() || words[0].starts_with(';')) return {Line::Form::Skipped, {}, {}};
    if (words.size() >= 3 && (words[1] == "=" || SameIgnoringCase(words[1], "equ"))) {
        std::string_view address = words[2];
        const std::size_t comment = address.find(';');
        const bool commentFollows = comment != std::string_view::npos || words.size() == 3 || words[3].starts_with(';');
        if (!commentFollows) return {};
        return {Line::Form::Assignment, words[0], address.substr(0, comment)};
    }
    if (words.size() == 3 && SameIgnoringCase(words[0], "def")) return {Line::Form::Definition, words[1], words[2]};
    return {};
}

// The names the linker gives each area it places: s_AREA for the start and
// l_AREA for the length, always the two together.
std::vector<NamedAddress> WithoutAreaNames(std::vector<NamedAddress> names) {
    std::set<std::string> all;
    for (const NamedAddress& entry : names) all.insert(entry.name);
    auto isAreaName = [&](const std::string& name) {
        if (name == kAbsoluteArea) return true;
        if (name.size() < 3 || name[1] != '_' || (name[0] != 's' && name[0] != 'l')) return false;
        const char partner = name[0] == 's' ? 'l' : 's';
        return all.contains(partner + name.substr(1));
    };
    std::erase_if(names, [&](const NamedAddress& entry) { return isAreaName(entry.name); });
    return names;
}

Refusal Refused(std::string_view shownName, std::size_t lineNumber, const std::string& reason) {
    const std::string message = std::string(text::kSymbolFileBefore) + std::string(shownName) +
                                std::string(text::kSymbolFileLine) + std::to_string(lineNumber) +
                                std::string(text::kSymbolFileAfter) + reason;
    return Refusal{ConsoleMessage(message)};
}

}  // namespace

Result<std::vector<NamedAddress>> ReadSymbolFile(std::istream& in, std::string_view shownName) {
    std::vector<std::string> texts;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (texts.empty() && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
        texts.push_back(std::move(text));
    }
    std::vector<Line> lines;
    lines.reserve(texts.size());
    bool noice = false;
    for (const std::string& text : texts) {
        lines.push_back(ReadLine(text));
        noice = noice || lines.back().form == Line::Form::Definition;
    }

    const Line::Form counted = noice ? Line::Form::Definition : Line::Form::Assignment;
    std::vector<NamedAddress> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.form == Line::Form::Skipped || (noice && line.form != counted)) continue;
        if (line.form != counted) return Refused(shownName, i + 1, std::string(text::kSymbolLineForms));
        const std::optional<std::uint16_t> address = ParseAddress(line.addressWord);
        if (!address)
            return Refused(shownName, i + 1, text::InvalidAddress(line.addressWord));
        names.push_back({std::string(line.name), *address});
    }
    if (noice) names = WithoutAreaNames(std::move(names));
    return names;
}

Result<std::vector<NamedAddress>> LoadSymbolFile(const std::filesystem::path& path, std::string_view shownName) {
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        return FileMissing(shownName);
    }
    return ReadSymbolFile(in, shownName);
}

}  // namespace korv
