#include "command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ascii_text.h"
#include "messages.h"
#include "number_parsing.h"
#include "word_wrap.h"

namespace korv {
namespace {

using Action = StartOptions::Action;

constexpr std::array<std::string_view, 4> kUsageRequests = {"?", "/?", "-?", "-h"};

struct FormatName {
    std::string_view name;
    FileFormat format;
};
constexpr std::array<FormatName, 3> kFormatNames = {{
    {"bin", FileFormat::Binary},
    {"srec", FileFormat::SRecord},
    {"ihex", FileFormat::IntelHex},
}};

using ascii::TrimBlanks;

Refusal Refused(std::string_view before, std::string_view word, std::string_view after) {
    return {ConsoleMessage(text::Framed(before, word, after))};
}

Refusal InvalidAddress(std::string_view word) {
    return {ConsoleMessage(text::InvalidAddress(word) + std::string(text::kDecimalAddressHint))};
}

template <typename Address>
Result<Address> AddressWord(std::string_view word, std::optional<Address> (*parse)(std::string_view)) {
    const std::optional<Address> value = parse(TrimBlanks(word));
    if (!value) return InvalidAddress(TrimBlanks(word));
    return *value;
}

}  // namespace

Result<StartOptions> ParseCommandLine(const std::vector<std::string>& words) {
    StartOptions options;
    std::string whole;
    for (const std::string& word : words) whole += (whole.empty() ? "" : " ") + word;
    const std::string_view trimmed = TrimBlanks(whole);
    if (trimmed.empty() || std::find(kUsageRequests.begin(), kUsageRequests.end(), trimmed) != kUsageRequests.end()) {
        options.action = Action::Usage;
        return options;
    }

    // Blank words (an empty "" on the shell's command line) are no words.
    std::vector<std::string_view> given;
    for (const std::string& word : words)
        if (!TrimBlanks(word).empty()) given.push_back(word);

    std::size_t i = 0;
    bool help = false;
    bool version = false;
    for (; i < given.size() && given[i].starts_with("--"); ++i) {
        const std::string_view word = given[i];
        if (word == "--") {
            ++i;
            break;
        }
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        // The options with a value take it after "=" or as the next word.
        auto value = [&]() -> std::string_view {
            if (equals != std::string_view::npos) return word.substr(equals + 1);
            return i + 1 < given.size() ? given[++i] : std::string_view{};
        };
        if (name == "--format") {
            const std::string_view format = value();
            const auto known = std::find_if(kFormatNames.begin(), kFormatNames.end(),
                                            [&](const FormatName& f) { return f.name == format; });
            if (known == kFormatNames.end())
                return Refused(text::kUnknownFormatBefore, format, text::kUnknownFormatAfter);
            options.format = known->format;
        } else if (name == "--symbols") {
            const std::string_view file = value();
            if (file.empty()) return Refused(text::kOptionValueMissingBefore, name, text::kOptionValueMissingAfter);
            options.symbolFiles.emplace_back(file);
        } else if (word == "--list") {
            options.action = Action::List;
        } else if (word == "--help") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else {
            return Refused(text::kUnknownOptionBefore, name, text::kUnknownOptionAfter);
        }
    }
    if (help || version) {
        options.action = help ? Action::Help : Action::Version;
        return options;
    }
    if (i == given.size()) return Refusal{ConsoleMessage(text::kBinaryFileMissing)};

    options.binaryFile = std::string(given[i]);
    const std::size_t rest = given.size() - i - 1;
    if (rest >= 1) {
        const Result<std::uint32_t> origin = AddressWord(given[i + 1], &ParseCommandLineNumber);
        if (!origin) return Refusal{origin.Failure()};
        options.origin = *origin;
    }
    if (rest >= 2) {
        const Result<std::uint16_t> start = AddressWord(given[i + 2], &ParseCommandLineAddress);
        if (!start) return Refusal{start.Failure()};
        options.startAddress = *start;
    }
    if (rest >= 3 && options.action == Action::List) {
        const Result<std::uint16_t> end = AddressWord(given[i + 3], &ParseCommandLineAddress);
        if (!end) return Refusal{end.Failure()};
        options.endAddress = *end;
    }
    return options;
}

}  // namespace korv
