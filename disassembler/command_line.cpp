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
constexpr std::array<FormatName, 4> kFormatNames = {{
    {"bin", FileFormat::Binary},
    {"srec", FileFormat::SRecord},
    {"ihex", FileFormat::IntelHex},
    {"dat", FileFormat::Dat},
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

    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::optional<std::uint16_t> startOption;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string_view word = given[i];
        if (optionsEnded || !word.starts_with("--")) {
            positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        // The options with a value take it after "=" or as the next word.
        auto value = [&]() -> std::string_view {
            if (equals != std::string_view::npos) return word.substr(equals + 1);
            return i + 1 < given.size() ? given[++i] : std::string_view{};
        };
        auto fileValue = [&](std::string& into) -> std::optional<Refusal> {
            const std::string_view file = value();
            if (file.empty()) return Refused(text::kOptionValueMissingBefore, name, text::kOptionValueMissingAfter);
            into = std::string(file);
            return std::nullopt;
        };
        auto addressValue = [&](std::uint16_t& into) -> std::optional<Refusal> {
            const std::string_view address = value();
            if (address.empty())
                return Refused(text::kOptionValueMissingBefore, name, text::kOptionAddressMissingAfter);
            const Result<std::uint16_t> parsed = AddressWord(address, &ParseCommandLineAddress);
            if (!parsed) return Refusal{parsed.Failure()};
            into = *parsed;
            return std::nullopt;
        };
        std::optional<Refusal> refused;
        std::uint16_t address = 0;
        if (name == "--format") {
            const std::string_view format = value();
            const auto known = std::find_if(kFormatNames.begin(), kFormatNames.end(),
                                            [&](const FormatName& f) { return f.name == format; });
            if (known == kFormatNames.end())
                return Refused(text::kUnknownFormatBefore, format, text::kUnknownFormatAfter);
            options.format = known->format;
        } else if (name == "--symbols") {
            std::string file;
            refused = fileValue(file);
            options.symbolFiles.push_back(std::move(file));
        } else if (name == "--info") {
            refused = fileValue(options.infoFile);
        } else if (name == "--start") {
            refused = addressValue(address);
            startOption = address;
        } else if (name == "--entry") {
            refused = addressValue(address);
            options.entries.push_back(address);
        } else if (name == "--uprogbase") {
            refused = addressValue(address);
            options.uprogbase = address;
        } else if (name == "--break") {
            refused = addressValue(address);
            options.breakpoints.push_back(address);
        } else if (name == "--trace") {
            const std::string_view number = value();
            if (number.empty()) return Refused(text::kOptionValueMissingBefore, name, text::kOptionCountMissingAfter);
            const std::optional<std::uint32_t> count = ParseCommandLineNumber(TrimBlanks(number));
            if (!count) return Refused(text::kInvalidCountBefore, TrimBlanks(number), text::kInvalidAddressAfter);
            options.action = Action::Trace;
            options.traceCount = *count;
        } else if (word == "--reset") {
            options.fromReset = true;
        } else if (word == "--quiet") {
            options.quiet = true;
        } else if (word == "--list") {
            options.action = Action::List;
        } else if (word == "--analyse" || word == "--analyze") {
            if (options.form == StartOptions::Form::Plain) options.form = StartOptions::Form::Analysed;
        } else if (word == "--asm") {
            options.form = StartOptions::Form::Assembler;
        } else if (word == "--help") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else {
            return Refused(text::kUnknownOptionBefore, name, text::kUnknownOptionAfter);
        }
        if (refused) return *refused;
    }
    if (help || version) {
        options.action = help ? Action::Help : Action::Version;
        return options;
    }
    // Source for an assembler is a listing, not a screen.
    if (options.form == StartOptions::Form::Assembler) options.action = Action::List;
    if (positional.empty()) return Refusal{ConsoleMessage(text::kBinaryFileMissing)};

    options.binaryFile = std::string(positional[0]);
    const std::size_t rest = positional.size() - 1;
    if (rest >= 1) {
        const Result<std::uint32_t> origin = AddressWord(positional[1], &ParseCommandLineNumber);
        if (!origin) return Refusal{origin.Failure()};
        options.origin = *origin;
    }
    options.startAddress = startOption;
    if (rest >= 2) {
        const Result<std::uint16_t> start = AddressWord(positional[2], &ParseCommandLineAddress);
        if (!start) return Refusal{start.Failure()};
        options.startAddress = *start;
    }
    if (rest >= 3 && options.action == Action::List) {
        const Result<std::uint16_t> end = AddressWord(positional[3], &ParseCommandLineAddress);
        if (!end) return Refusal{end.Failure()};
        options.endAddress = *end;
    }
    return options;
}

}  // namespace korv
