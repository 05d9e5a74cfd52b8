#include "command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "messages.h"
#include "number_parsing.h"
#include "word_wrap.h"

namespace korv {
namespace {

constexpr std::array<std::string_view, 4> kUsageRequests = {"?", "/?", "-?", "-h"};
constexpr std::string_view kHelpRequest = "--help";
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kSymbolsOption = "--symbols";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Refusal InvalidAddress(std::string_view word) {
    return {"\n" + WordWrap(std::string(text::kInvalidAddressBefore) + std::string(word) +
                            std::string(text::kInvalidAddressAfter) + std::string(text::kDecimalAddressHint))};
}

Refusal OptionRefused(std::string_view before, std::string_view option, std::string_view after) {
    return {"\n" + WordWrap(std::string(before) + std::string(option) + std::string(after))};
}

// Takes the options off the front of words. Gives the console text of a
// refusal, or nothing.
std::optional<Refusal> TakeOptions(std::vector<std::string>& words, StartOptions& options) {
    std::size_t next = 0;
    while (next < words.size() && words[next].starts_with("--")) {
        const std::string word = words[next++];
        if (word == kEndOfOptions) break;
        const std::size_t equals = word.find('=');
        const std::string_view name = std::string_view(word).substr(0, equals);
        if (name == kHelpRequest) {
            options.action = StartOptions::Action::Help;
            continue;
        }
        if (name != kSymbolsOption) return OptionRefused(text::kUnknownOptionBefore, name, text::kUnknownOptionAfter);
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (next < words.size()) {
            value = words[next++];
        }
        if (value.empty()) return OptionRefused(text::kOptionValueMissingBefore, name, text::kOptionValueMissingAfter);
        options.symbolFiles.push_back(value);
    }
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(next));
    return std::nullopt;
}

}  // namespace

Result<StartOptions> ParseCommandLine(const std::vector<std::string>& words) {
    std::string whole;
    for (const std::string& word : words) whole += (whole.empty() ? "" : " ") + word;
    const std::string_view trimmed = Trimmed(whole);
    if (trimmed.empty() || std::find(kUsageRequests.begin(), kUsageRequests.end(), trimmed) != kUsageRequests.end()) {
        StartOptions usage;
        usage.action = StartOptions::Action::Usage;
        return usage;
    }

    // Blank words (an empty "" on the shell's command line) are no words.
    std::vector<std::string> given;
    for (const std::string& word : words)
        if (!Trimmed(word).empty()) given.push_back(word);

    StartOptions options;
    if (std::optional<Refusal> refused = TakeOptions(given, options)) return std::move(*refused);
    if (options.action == StartOptions::Action::Help) return options;
    if (given.empty()) return Refusal{"\n" + WordWrap(text::kBinaryFileMissing)};
    options.binaryFile = given[0];
    if (given.size() > 1) {
        const std::optional<std::uint32_t> origin = ParseCommandLineNumber(Trimmed(given[1]));
        if (!origin) return InvalidAddress(Trimmed(given[1]));
        options.origin = *origin;
    }
    if (given.size() > 2) {
        const std::optional<std::uint16_t> start = ParseCommandLineAddress(Trimmed(given[2]));
        if (!start) return InvalidAddress(Trimmed(given[2]));
        options.startAddress = *start;
    }
    return options;
}

}  // namespace korv
