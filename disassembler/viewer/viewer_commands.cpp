// The commands typed on the viewer's command line.
#include <algorithm>
#include <string_view>

#include "dump_window.h"
#include "help_box.h"
#include "hex_text.h"
#include "listing_writer.h"
#include "messages.h"
#include "number_parsing.h"
#include "viewer.h"

namespace korv {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ReturnHint(std::uint16_t address) {
    return std::string(text::kReturnHintBefore) + LowerHex(address, 4) + std::string(text::kReturnHintAfter);
}

}  // namespace

struct Viewer::CommandBinding {
    std::string_view word;
    Outcome (Viewer::*action)(std::optional<std::uint16_t>);
    bool takesAddress;  // the others ignore what follows the word
};

const std::vector<Viewer::CommandBinding>& Viewer::CommandBindings() {
    static const std::vector<CommandBinding> kCommands = {
        {"u", &Viewer::Unassemble, true}, {"b", &Viewer::GoBack, false},   {"d", &Viewer::Dump, true},
        {"m", &Viewer::Dump, true},       {"mem", &Viewer::Dump, true},    {"output", &Viewer::Output, true},
        {"h", &Viewer::Help, false},      {"hilfe", &Viewer::Help, false}, {"help", &Viewer::Help, false},
        {"?", &Viewer::Help, false},      {"q", &Viewer::Quit, false},     {"quit", &Viewer::Quit, false},
        {"x", &Viewer::Quit, false},      {"exit", &Viewer::Quit, false},
    };
    return kCommands;
}

Viewer::Outcome Viewer::RunCommand(const std::string& input) {
    const std::string_view line = TrimBlanks(input);
    const std::size_t blank = std::min(line.find(' '), line.size());
    std::string word(line.substr(0, blank));
    std::string_view argumentText = TrimBlanks(line.substr(blank));
    if (word.empty() && !lastCommand_.empty()) {
        word = lastCommand_;  // an empty line repeats the last command, without argument
        argumentText = {};
    }
    lastCommand_ = word;

    const auto& commands = CommandBindings();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CommandBinding& binding) { return binding.word == word; });
    if (command == commands.end()) {
        message_ = std::string(text::kUnknownCommand) + word;
        return Outcome::Running;
    }

    // An address that does not read to its end leaves everything where it is.
    std::optional<std::uint16_t> argument;
    if (command->takesAddress && !argumentText.empty()) {
        argument = ParseCommandAddress(argumentText);
        if (!argument) {
            message_ = std::string(text::kInvalidAddressBefore) + std::string(argumentText) +
                       std::string(text::kInvalidAddressAfter);
            return Outcome::Running;
        }
    }
    return (this->*command->action)(argument);
}

Viewer::Outcome Viewer::Unassemble(std::optional<std::uint16_t> address) {
    if (!address) {
        NextPage();
        return Outcome::Running;
    }
    remembered_ = disassemblyAddress_;
    disassemblyAddress_ = *address;
    message_ = ReturnHint(*remembered_);
    DrawDisassemblyWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::GoBack(std::optional<std::uint16_t>) {
    if (!remembered_) {
        message_ = text::kNothingRemembered;
        return Outcome::Running;
    }
    std::swap(disassemblyAddress_, *remembered_);
    message_ = ReturnHint(*remembered_);
    DrawDisassemblyWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::Dump(std::optional<std::uint16_t> address) {
    dumpAddress_ = address ? *address
                           : static_cast<std::uint16_t>(dumpAddress_ + kDumpBytesPerRow * layout_.DumpHeight());
    DrawDumpWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::Output(std::optional<std::uint16_t> address) {
    if (!address) {
        message_ = text::kParameterMissing;
        return Outcome::Running;
    }
    std::unique_ptr<std::ostream> out = services_.createListing ? services_.createListing() : nullptr;
    if (!out) {
        message_ = text::kListingNotWritten;
        return Outcome::Running;
    }
    const ListingRequest request{setup_.binaryFile, setup_.origin, disassemblyAddress_, *address, services_.clock()};
    const std::uint32_t lines = WriteListing(*out, decoder_, memory_, request);
    out->flush();
    message_ = out->good() ? std::string(text::kListingWrittenBefore) + " " + std::to_string(lines) +
                                 std::string(text::kListingWrittenAfter)
                           : std::string(text::kListingNotWritten);
    return Outcome::Running;
}

Viewer::Outcome Viewer::Help(std::optional<std::uint16_t>) {
    DrawHelpBox(screen_);
    screen_.SetCursor(1, 1, false);
    helpShown_ = true;
    return Outcome::Running;
}

Viewer::Outcome Viewer::Quit(std::optional<std::uint16_t>) { return Outcome::Quit; }

}  // namespace korv
