#include "command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "number_parsing.h"

namespace korv {
namespace {

constexpr std::array<std::string_view, 5> kHelpRequests = {"?", "/?", "-?", "-h", "--help"};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<StartOptions> ParseCommandLine(const std::vector<std::string>& words) {
    std::string whole;
    for (const std::string& word : words) whole += (whole.empty() ? "" : " ") + word;
    const std::string_view trimmed = Trimmed(whole);
    if (trimmed.empty() || std::find(kHelpRequests.begin(), kHelpRequests.end(), trimmed) != kHelpRequests.end())
        return std::nullopt;

    // Blank words (an empty "" on the shell's command line) are no words.
    std::vector<std::string> given;
    for (const std::string& word : words)
        if (!Trimmed(word).empty()) given.push_back(word);

    StartOptions options;
    options.binaryFile = given[0];
    if (given.size() > 1) options.origin = ParseCommandLineNumber(Trimmed(given[1]));
    if (given.size() > 2) options.startAddress = ParseCommandLineAddress(Trimmed(given[2]));
    return options;
}

}  // namespace korv
