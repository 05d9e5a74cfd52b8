#include "info_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "ascii_text.h"
#include "binary_loader.h"
#include "blank_words.h"
#include "messages.h"
#include "number_parsing.h"
#include "word_wrap.h"

namespace korv {
namespace {

struct Keyword {
    std::string_view word;
    enum class Shape : std::uint8_t { Range, Address, Named, Commented } shape;
    InfoRange::Kind kind;
};

constexpr std::array<Keyword, 8> kKeywords = {{
    {"code", Keyword::Shape::Range, InfoRange::Kind::Code},
    {"bytes", Keyword::Shape::Range, InfoRange::Kind::Bytes},
    {"words", Keyword::Shape::Range, InfoRange::Kind::Words},
    {"text", Keyword::Shape::Range, InfoRange::Kind::Text},
    {"jumptable", Keyword::Shape::Range, InfoRange::Kind::JumpTable},
    {"entry", Keyword::Shape::Address, InfoRange::Kind::Code},
    {"label", Keyword::Shape::Named, InfoRange::Kind::Code},
    {"comment", Keyword::Shape::Commented, InfoRange::Kind::Code},
}};

// A name as korv writes it: a letter, "_" or "." first, then letters,
// digits, "_", "." and "$".
bool IsName(std::string_view name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.'; };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '$') return false;
    return true;
}

}  // namespace

Result<InfoFile> ReadInfoFile(std::istream& in, std::string_view shownName) {
    InfoFile info;
    std::string text;
    for (std::size_t number = 1; std::getline(in, text); ++number) {
        auto refused = [&](std::string_view what) {
            return Refusal{ConsoleMessage(std::string(text::kInfoFileBefore) + std::string(shownName) +
                                          std::string(text::kInfoFileLine) + std::to_string(number) + ": " +
                                          std::string(what))};
        };
        std::string_view line = text;
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t at = 0;
        const std::string keywordText = ascii::Lowered(NextWord(line, at));
        if (keywordText.empty()) continue;
        const auto keyword =
            std::find_if(kKeywords.begin(), kKeywords.end(), [&](const Keyword& k) { return k.word == keywordText; });
        if (keyword == kKeywords.end()) return refused(text::Framed(text::kInfoUnknownBefore, keywordText, "'"));
        const std::string_view where = NextWord(line, at);
        if (where.empty()) return refused(text::kInfoAddressMissing);
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        const std::size_t dash = keyword->shape == Keyword::Shape::Range ? where.find('-') : std::string_view::npos;
        const std::optional<std::uint16_t> from = ParseCommandAddress(where.substr(0, dash));
        if (!from) return refused(text::InvalidAddress(where.substr(0, dash)));
        first = last = *from;
        if (dash != std::string_view::npos) {
            const std::optional<std::uint16_t> to = ParseCommandAddress(where.substr(dash + 1));
            if (!to) return refused(text::InvalidAddress(where.substr(dash + 1)));
            last = *to;
            if (last < first) return refused(text::kInfoRangeBackwards);
        }
        const std::string_view rest = ascii::Trim(line.substr(at), kWordBlanks);
        switch (keyword->shape) {
            case Keyword::Shape::Range:
            case Keyword::Shape::Address:
                if (!rest.empty()) return refused(text::Framed(text::kInfoTrailingBefore, rest, "'"));
                if (keyword->shape == Keyword::Shape::Range)
                    info.ranges.push_back({keyword->kind, first, last});
                else
                    info.entries.push_back(first);
                break;
            case Keyword::Shape::Named:
                if (!IsName(rest)) return refused(text::Framed(text::kInfoBadNameBefore, rest, "'"));
                info.labels.push_back({first, std::string(rest)});
                break;
            case Keyword::Shape::Commented:
                if (rest.empty()) return refused(text::kInfoCommentMissing);
                info.comments.push_back({first, std::string(rest)});
                break;
        }
    }
    return info;
}

Result<InfoFile> LoadInfoFile(const std::filesystem::path& path, std::string_view shownName) {
    std::ifstream in;
    if (!OpenInputFile(path, in)) return FileMissing(shownName);
    return ReadInfoFile(in, shownName);
}

}  // namespace korv
