#include "symbol_file.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "ascii_text.h"
#include "binary_loader.h"
#include "blank_words.h"
#include "hex_text.h"
#include "messages.h"
#include "word_wrap.h"

namespace korv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A symbol file names addresses of a 64 KB space: even four names for each
// of the 65536 addresses, in lines of 256 characters, come to 64 MB. A
// larger file is no symbol file of such a program; reading it would only
// fill the memory that its lines are kept in.
constexpr std::uint64_t kMaxSymbolFileBytes = std::uint64_t{64} << 20;
constexpr std::string_view kAbsoluteArea = ".__.ABS.";

using ascii::SameIgnoringCase;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    for (std::string_view word = NextWord(line, at); !word.empty(); word = NextWord(line, at)) words.push_back(word);
    return words;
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

Refusal RefusedWhole(std::string_view shownName, std::string_view why) {
    return Refusal{ConsoleMessage(text::Framed(text::kSymbolFileBefore, shownName, why))};
}

Refusal Refused(std::string_view shownName, std::size_t lineNumber, const std::string& reason) {
    const std::string message = std::string(text::kSymbolFileBefore) + std::string(shownName) +
        std::string(text::kSymbolFileLine) + std::to_string(lineNumber) + std::string(text::kSymbolFileAfter) + reason;
    return Refusal{ConsoleMessage(message)};
}

// The words of each entry of a line of the assembler's symbol table or the
// linker's map: entries are parted by "|", and "=" stands apart.
std::vector<std::vector<std::string_view>> Entries(std::string_view line, std::string& spaced) {
    spaced.clear();
    for (char c : line) {
        if (c == '=')
            spaced += " = ";
        else
            spaced += c;
    }
    std::vector<std::vector<std::string_view>> entries;
    std::string_view rest = spaced;
    for (;;) {
        const std::size_t bar = rest.find('|');
        entries.push_back(Words(rest.substr(0, bar)));
        if (bar == std::string_view::npos) return entries;
        rest.remove_prefix(bar + 1);
    }
}

std::optional<std::uint32_t> PlainHex(std::string_view word, std::size_t maxDigits) {
    if (word.empty() || word.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : word) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool IsFlagWord(std::string_view word) {
    return !word.empty() && word.find_first_not_of("GRLX") == std::string_view::npos;
}

// sdas6808 -s: "Symbol Table", entries "[AREA] NAME [=] VALUE [FLAGS]", then
// "Area Table" with "NUMBER NAME size N flags F" (flag 8: absolute).
SymbolFileContent ReadAssemblerSymbols(const std::vector<std::string>& texts) {
    struct Entry {
        std::string area;
        std::string name;
        std::uint16_t value;
        bool relocatable;
        bool global;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> areas;  // number -> name, absolute
    enum class Section { None, Symbols, Areas } section = Section::None;
    std::string spaced;
    for (const std::string& text : texts) {
        const std::string_view trimmed = ascii::Trim(text, kWordBlanks);
        if (trimmed == "Symbol Table") {
            section = Section::Symbols;
            continue;
        }
        if (trimmed == "Area Table") {
            section = Section::Areas;
            continue;
        }
        if (section == Section::Areas) {
            const std::vector<std::string_view> words = Words(text);
            if (words.size() == 6 && words[2] == "size" && words[4] == "flags")
                if (const auto flags = PlainHex(words[5], 4))
                    areas.push_back({std::string(words[0]), {std::string(words[1]), (*flags & 0x08) != 0}});
            continue;
        }
        if (section != Section::Symbols) continue;
        for (std::vector<std::string_view> words : Entries(text, spaced)) {
            std::string_view flags;
            if (!words.empty() && IsFlagWord(words.back()) && words.size() >= 3) {
                flags = words.back();
                words.pop_back();
            }
            if (words.size() < 2) continue;
            const std::optional<std::uint32_t> value = PlainHex(words.back(), 4);
            words.pop_back();
            if (!value) continue;  // "****": not defined here
            if (!words.empty() && words.back() == "=") words.pop_back();
            if (words.empty() || words.size() > 2) continue;
            const std::string_view name = words.back();
            if (name.starts_with(".__.")) continue;
            entries.push_back({words.size() == 2 ? std::string(words[0]) : std::string(), std::string(name),
                               static_cast<std::uint16_t>(*value), flags.find('R') != std::string_view::npos,
                               flags.find('G') != std::string_view::npos});
        }
    }
    SymbolFileContent content;
    for (const Entry& entry : entries) {
        const auto area =
            std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a.first == entry.area; });
        const bool absolute = !entry.relocatable || entry.area.empty() || (area != areas.end() && area->second.second);
        if (absolute) {
            content.names.push_back({entry.name, entry.value});
        } else if (area != areas.end()) {
            content.relative.push_back({area->second.first, entry.value, entry.name, entry.global});
        }
    }
    return content;
}

// sdld6808 -m: entries "[C:] VALUE NAME [MODULE]" with eight-digit values.
std::vector<NamedAddress> ReadLinkerMap(const std::vector<std::string>& texts) {
    std::vector<NamedAddress> names;
    std::string spaced;
    for (const std::string& text : texts)
        for (std::vector<std::string_view> words : Entries(text, spaced)) {
            if (!words.empty() && words[0].size() == 2 && words[0][1] == ':') words.erase(words.begin());
            if (words.size() < 2 || words.size() > 3 || words[0].size() != 8) continue;
            const std::optional<std::uint32_t> value = PlainHex(words[0], 8);
            if (!value || *value > 0xFFFF) continue;
            names.push_back({std::string(words[1]), static_cast<std::uint16_t>(*value)});
        }
    return WithoutAreaNames(std::move(names));
}

enum class ToolListing { None, AssemblerSymbols, LinkerMap };

ToolListing ListingOf(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        const std::string_view trimmed = ascii::Trim(text, kWordBlanks);
        if (trimmed == "Symbol Table") return ToolListing::AssemblerSymbols;
        if (trimmed.starts_with("Value") && trimmed.find("Global") != std::string_view::npos)
            return ToolListing::LinkerMap;
    }
    return ToolListing::None;
}

}  // namespace

std::vector<NamedAddress> PlaceRelativeNames(const std::vector<AreaRelativeName>& relative, const SymbolTable& known) {
    std::vector<std::pair<std::string, std::uint16_t>> bases;
    for (const AreaRelativeName& entry : relative) {
        if (!entry.global) continue;
        const std::optional<std::uint16_t> address = known.AddressOf(entry.name);
        if (!address) continue;
        if (std::none_of(bases.begin(), bases.end(), [&](const auto& b) { return b.first == entry.area; }))
            bases.emplace_back(entry.area, static_cast<std::uint16_t>(*address - entry.offset));
    }
    std::vector<NamedAddress> placed;
    for (const AreaRelativeName& entry : relative) {
        const auto base =
            std::find_if(bases.begin(), bases.end(), [&](const auto& b) { return b.first == entry.area; });
        if (base != bases.end())
            placed.push_back({entry.name, static_cast<std::uint16_t>(base->second + entry.offset)});
    }
    return placed;
}

Result<std::vector<NamedAddress>> ReadSymbolFile(std::istream& in, std::string_view shownName) {
    Result<SymbolFileContent> content = ReadSymbolFileContent(in, shownName);
    if (!content) return Refusal{content.Failure()};
    return std::move(content->names);
}

Result<SymbolFileContent> ReadSymbolFileContent(std::istream& in, std::string_view shownName) {
    std::vector<std::string> texts;
    std::uint64_t bytes = 0;
    for (std::string text; std::getline(in, text);) {
        bytes += text.size() + 1;
        if (bytes > kMaxSymbolFileBytes) return RefusedWhole(shownName, text::kSymbolFileTooLarge);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (texts.empty() && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
        texts.push_back(std::move(text));
    }
    switch (ListingOf(texts)) {
        case ToolListing::AssemblerSymbols:
            return ReadAssemblerSymbols(texts);
        case ToolListing::LinkerMap:
            return SymbolFileContent{ReadLinkerMap(texts), {}};
        case ToolListing::None:
            break;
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
        if (!address) return Refused(shownName, i + 1, text::InvalidAddress(line.addressWord));
        names.push_back({std::string(line.name), *address});
    }
    if (noice) names = WithoutAreaNames(std::move(names));
    return SymbolFileContent{std::move(names), {}};
}

Result<std::vector<NamedAddress>> LoadSymbolFile(const std::filesystem::path& path, std::string_view shownName) {
    Result<SymbolFileContent> content = LoadSymbolFileContent(path, shownName);
    if (!content) return Refusal{content.Failure()};
    return std::move(content->names);
}

Result<SymbolFileContent> LoadSymbolFileContent(const std::filesystem::path& path, std::string_view shownName) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return FileMissing(shownName);
    // A device or a pipe may never end (/dev/zero) or wait for a writer.
    if (!std::filesystem::is_regular_file(status)) return RefusedWhole(shownName, text::kSymbolFileNotRegular);
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxSymbolFileBytes) return RefusedWhole(shownName, text::kSymbolFileTooLarge);
    std::ifstream in;
    if (!OpenInputFile(path, in)) return FileMissing(shownName);
    return ReadSymbolFileContent(in, shownName);
}

}  // namespace korv
