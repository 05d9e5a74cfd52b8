#include "command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "messages.h"
#include "number_parsing.h"
#include "word_wrap.h"

namespace korv {
namespace {

constexpr std::array<std::string_view, 5> kHelpRequests = {"?", "/?", "-?", "-h", "--help"};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Refusal InvalidAddress(std::string_view word) {
    return {"\n" + WordWrap(std::string(text::kInvalidAddressBefore) + std::string(word) +
                            std::string(text::kInvalidAddressAfter) + std::string(text::kDecimalAddressHint))};
}

}  // namespace

Result<StartOptions> ParseCommandLine(const std::vector<std::string>& words) {
    std::string whole;
    for (const std::string& word : words) whole += (whole.empty() ? "" : " ") + word;
    const std::string_view trimmed = Trimmed(whole);
    if (trimmed.empty() || std::find(kHelpRequests.begin(), kHelpRequests.end(), trimmed) != kHelpRequests.end()) {
        StartOptions usage;
        usage.action = StartOptions::Action::Usage;
        return usage;
    }

    // Blank words (an empty "" on the shell's command line) are no words.
    std::vector<std::string> given;
    for (const std::string& word : words)
        if (!Trimmed(word).empty()) given.push_back(word);

    StartOptions options;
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
