// The commands typed on the viewer's command line.
#include <algorithm>
#include <string_view>

#include "ascii_text.h"
#include "dump_window.h"
#include "help_box.h"
#include "hex_text.h"
#include "listing_writer.h"
#include "memory_search.h"
#include "messages.h"
#include "number_parsing.h"
#include "viewer.h"

namespace korv {
namespace {

using ascii::TrimBlanks;

std::string ReturnHint(std::uint16_t address) {
    return std::string(text::kReturnHintBefore) + LowerHex(address, 4) + std::string(text::kReturnHintAfter);
}

}  // namespace

struct Viewer::CommandBinding {
    std::string_view word;
    Outcome (Viewer::*action)(std::string_view argument);
};

const std::vector<Viewer::CommandBinding>& Viewer::CommandBindings() {
    static const std::vector<CommandBinding> kCommands = {
        {"u", &Viewer::Unassemble},    {"b", &Viewer::GoBack},
        {"d", &Viewer::Dump},          {"m", &Viewer::Dump},
        {"mem", &Viewer::Dump},        {"output", &Viewer::Output},
        {"h", &Viewer::Help},          {"hilfe", &Viewer::Help},
        {"help", &Viewer::Help},       {"?", &Viewer::Help},
        {"q", &Viewer::Quit},          {"quit", &Viewer::Quit},
        {"x", &Viewer::Quit},          {"exit", &Viewer::Quit},
        {"f", &Viewer::Follow},        {"s", &Viewer::Search},
        {"t", &Viewer::Trace},         {"g", &Viewer::Go},
        {"bp", &Viewer::Breakpoint},   {"reg", &Viewer::SetRegisters},
        {"reset", &Viewer::ResetCore}, {"a", &Viewer::ToggleAnalysedView},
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
    return (this->*command->action)(argumentText);
}

// A word its notation reads to its end keeps its meaning; only another word
// is looked up as a name. With neither, nothing moves.
std::optional<std::uint16_t> Viewer::ArgumentAddress(std::string_view argument) {
    if (const std::optional<std::uint16_t> address = ParseCommandAddress(argument)) return address;
    if (setup_.symbols != nullptr)
        if (const std::optional<std::uint16_t> address = setup_.symbols->AddressOf(argument)) return address;
    // The analysis's names too: reset, sub_E100, L_E009.
    if (setup_.analysis != nullptr)
        if (const std::optional<std::uint16_t> address = setup_.analysis->Names().AddressOf(argument)) return address;
    message_ = text::InvalidAddress(argument);
    return std::nullopt;
}

void Viewer::JumpTo(std::uint16_t address) {
    if (history_.size() == kHistorySize) history_.pop_front();
    history_.push_back(disassemblyAddress_);
    remembered_ = disassemblyAddress_;
    disassemblyAddress_ = address;
    message_ = ReturnHint(*remembered_);
    DrawDisassemblyWindow();
}

Viewer::Outcome Viewer::Unassemble(std::string_view argument) {
    if (argument.empty()) {
        NextPage();
        return Outcome::Running;
    }
    if (const std::optional<std::uint16_t> address = ArgumentAddress(argument)) JumpTo(*address);
    return Outcome::Running;
}

Viewer::Outcome Viewer::Follow(std::string_view) {
    std::optional<std::uint16_t> target = decoder_.JumpTarget(memory_, disassemblyAddress_);
    // In the analysed view a word (a vector, a table entry) leads where it
    // names.
    if (analysedView_) {
        const ByteRole role = setup_.analysis->Role(disassemblyAddress_);
        if (role == ByteRole::Word)
            target = memory_.WordAt(disassemblyAddress_);
        else if (role != ByteRole::Instruction)
            target.reset();
    }
    if (!target) {
        message_ = text::kNoJumpTarget;
        return Outcome::Running;
    }
    JumpTo(*target);
    return Outcome::Running;
}

// The bytes of the argument, or of the last search when it has none; from
// the byte after the window's address, or after the last hit.
Viewer::Outcome Viewer::Search(std::string_view argument) {
    std::uint16_t first = static_cast<std::uint16_t>(disassemblyAddress_ + 1);
    if (argument.empty()) {
        if (!searchBytes_) {
            message_ = text::kNoSearchTerm;
            return Outcome::Running;
        }
        if (lastHit_) first = static_cast<std::uint16_t>(*lastHit_ + 1);
    } else {
        Result<std::vector<std::uint8_t>> pattern = ParseSearchPattern(argument);
        if (!pattern) {
            message_ = pattern.Failure();
            return Outcome::Running;
        }
        searchBytes_ = std::move(*pattern);
        lastHit_.reset();
    }
    const std::optional<std::uint16_t> hit = FindBytes(memory_, *searchBytes_, first);
    if (!hit) {
        message_ = text::kNotFound;
        return Outcome::Running;
    }
    lastHit_ = hit;
    JumpTo(*hit);
    dumpAddress_ = *hit;
    DrawDumpWindow();
    message_ = std::string(text::kFoundAt) + LowerHex(*hit, 4);
    return Outcome::Running;
}

Viewer::Outcome Viewer::GoBack(std::string_view) {
    if (!remembered_) {
        message_ = text::kNothingRemembered;
        return Outcome::Running;
    }
    std::swap(disassemblyAddress_, *remembered_);
    message_ = ReturnHint(*remembered_);
    DrawDisassemblyWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::Dump(std::string_view argument) {
    if (argument.empty()) {
        dumpAddress_ = static_cast<std::uint16_t>(dumpAddress_ + kDumpBytesPerRow * layout_.DumpHeight());
    } else {
        const std::optional<std::uint16_t> address = ArgumentAddress(argument);
        if (!address) return Outcome::Running;
        dumpAddress_ = *address;
    }
    DrawDumpWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::Output(std::string_view argument) {
    if (argument.empty()) {
        message_ = text::kParameterMissing;
        return Outcome::Running;
    }
    const std::optional<std::uint16_t> address = ArgumentAddress(argument);
    if (!address) return Outcome::Running;
    std::unique_ptr<std::ostream> out = services_.createListing ? services_.createListing() : nullptr;
    if (!out) {
        message_ = text::kListingNotWritten;
        return Outcome::Running;
    }
    const ListingRequest request{setup_.binaryFile, setup_.origin,     disassemblyAddress_,
                                 *address,          services_.clock(), setup_.symbols};
    std::uint32_t lines = 0;
    if (analysedView_) {
        // What the window shows: the analysed form.
        std::string text = ListingHeader(request) + "\r\n\r\n";
        lines = analysedListing_->AppendLines(text, disassemblyAddress_, *address, "\r\n");
        out->write(text.data(), static_cast<std::streamsize>(text.size()));
    } else {
        lines = WriteListing(*out, decoder_, memory_, request);
    }
    out->flush();
    message_ = out->good() ? std::string(text::kListingWrittenBefore) + " " + std::to_string(lines) +
            std::string(text::kListingWrittenAfter)
                           : std::string(text::kListingNotWritten);
    return Outcome::Running;
}

Viewer::Outcome Viewer::Help(std::string_view) {
    DrawHelpBox(screen_, 1);
    screen_.SetCursor(1, 1, false);
    helpPage_ = 1;
    return Outcome::Running;
}

Viewer::Outcome Viewer::Quit(std::string_view) { return Outcome::Quit; }

Viewer::Outcome Viewer::ToggleAnalysedView(std::string_view) {
    if (!analysedListing_) {
        message_ = text::kNoAnalysis;
        return Outcome::Running;
    }
    analysedView_ = !analysedView_;
    if (analysedView_) disassemblyAddress_ = analysedListing_->ItemStart(disassemblyAddress_);
    message_ = analysedView_ ? text::kAnalysedViewOn : text::kAnalysedViewOff;
    DrawDisassemblyWindow();
    return Outcome::Running;
}

}  // namespace korv
