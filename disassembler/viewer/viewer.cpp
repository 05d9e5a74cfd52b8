#include "viewer.h"

#include <algorithm>

#include "dump_window.h"
#include "help_box.h"
#include "hex_text.h"
#include "messages.h"

namespace korv {
namespace {

constexpr char kSeparator = '\xC4';  // code page 437 "─"
constexpr std::size_t kBarMaxLength = 80;
constexpr std::size_t kBarCutLength = 77;

bool TooSmall(int rows, int columns) {
    return rows < ViewerLayout::kMinimumRows || columns < ViewerLayout::kMinimumColumns;
}

}  // namespace

Viewer::Viewer(ViewerSetup setup, const InstructionDecoder& decoder, const MemoryImage& memory, ViewerServices services)
    : setup_(std::move(setup)),
      decoder_(decoder),
      memory_(memory),
      services_(std::move(services)),
      layout_{setup_.rows, ViewerLayout::InitialDisassemblyHeight(setup_.rows)},
      screen_(std::max(setup_.rows, 1)),
      disassemblyAddress_(setup_.startAddress),
      dumpAddress_(setup_.startAddress) {
    if (setup_.analysis != nullptr) {
        analysedListing_.emplace(*setup_.analysis, decoder_, memory_);
        analysedView_ = setup_.analysedView;
    }
    Resize(setup_.rows, setup_.columns);
}

void Viewer::Resize(int rows, int columns) {
    screen_ = ScreenModel(std::max(rows, 1));
    helpPage_ = 0;
    tooSmall_ = TooSmall(rows, columns);
    if (tooSmall_) {
        DrawTooSmall();
        return;
    }
    layout_.rows = rows;
    layout_.disassemblyHeight = std::clamp(layout_.disassemblyHeight, ViewerLayout::kMinimumDisassemblyHeight,
                                           layout_.MaximumDisassemblyHeight());
    DrawWholeScreen();
    BeginInput();
}

Viewer::Outcome Viewer::HandleKey(const Key& key) {
    if (key.name == KeyName::Resize) return Outcome::Running;
    if (tooSmall_) return key.name == KeyName::Escape ? Outcome::Quit : Outcome::Running;
    if ((helpPage_ == 1 || helpPage_ == 2) && key == FunctionKey(1)) {  // F1 in the box: the next page
        DrawHelpBox(screen_, ++helpPage_);
        return Outcome::Running;
    }
    if (helpPage_ != 0) {  // any other key closes the help box
        helpPage_ = 0;
        DrawWholeScreen();
        BeginInput();
        return Outcome::Running;
    }
    if (editor_.HandleKey(key) == CommandEditor::Result::Edited) {
        DrawPrompt();
        return Outcome::Running;
    }

    Outcome outcome = Outcome::Running;
    if (key == NamedKey(KeyName::Return)) {
        const std::string input = editor_.Text();
        editor_.Clear();
        outcome = RunCommand(input);
    } else if (key != NamedKey(KeyName::Tab)) {  // TAB only starts the next round
        outcome = HandleWindowKey(key);
    }
    if (outcome == Outcome::Running && helpPage_ == 0) BeginInput();
    return outcome;
}

void Viewer::DrawWholeScreen() {
    screen_.Clear();
    const std::string separator(ScreenModel::kColumns, kSeparator);
    screen_.Write(layout_.UpperSeparatorRow(), 1, separator);
    screen_.Write(layout_.LowerSeparatorRow(), 1, separator);
    DrawDisassemblyWindow();
    DrawDumpWindow();

    const auto last = static_cast<std::int64_t>(setup_.origin) + static_cast<std::int64_t>(setup_.fileSize) - 1;
    message_ = std::string(text::kLoadedBefore) + UpperHex(setup_.origin) + std::string(text::kLoadedTo) +
        UpperHex(last) + std::string(text::kLoadedAfter);
    if (setup_.regionCount > 1)
        message_ +=
            std::string(text::kRegionsBefore) + std::to_string(setup_.regionCount) + std::string(text::kRegionsAfter);
    if (firstMessage_) message_ += text::kFirstHint;
    firstMessage_ = false;
    editor_.Clear();

    DrawBar(ViewerLayout::TitleRow(), text::kTitle);
    DrawBar(layout_.HintRow(), text::kHint);
}

void Viewer::DrawBar(int row, std::string_view text) {
    std::string shown(text);
    if (shown.size() > kBarMaxLength) shown = shown.substr(0, kBarCutLength) + "...";
    const CellStyle style = setup_.colour ? kBarColourStyle : kInverseStyle;
    screen_.ClearRow(row, style);
    screen_.Write(row, static_cast<int>(ScreenModel::kColumns - shown.size()) / 2 + 1, shown, style);
}

void Viewer::DrawDisassemblyWindow() {
    if (analysedView_) {
        disassemblyRows_ = analysedListing_->Rows(disassemblyAddress_, layout_.DisassemblyRowCount());
        disassemblyRows_.resize(static_cast<std::size_t>(layout_.DisassemblyRowCount()));
    } else {
        disassemblyRows_ =
            DisassembleRows(decoder_, memory_, disassemblyAddress_, layout_.DisassemblyRowCount(), setup_.symbols);
    }
    for (int i = 0; i < layout_.DisassemblyRowCount(); ++i) {
        const int row = ViewerLayout::DisassemblyFirstRow() + i;
        screen_.ClearRow(row);
        screen_.Write(row, 1, disassemblyRows_[static_cast<std::size_t>(i)].text);
    }
}

void Viewer::DrawDumpWindow() {
    std::uint16_t address = dumpAddress_;
    for (int row = layout_.DumpFirstRow(); row <= layout_.DumpLastRow(); ++row) {
        screen_.Write(row, 1, DumpRow(memory_, address));
        address = static_cast<std::uint16_t>(address + kDumpBytesPerRow);
    }
}

void Viewer::DrawTooSmall() {
    screen_.Clear();
    screen_.Write(1, 1, text::kTerminalTooSmall);
    screen_.SetCursor(1, 1, false);
}

void Viewer::BeginInput() {
    const int row = layout_.MessageRow();
    screen_.ClearRow(row);
    screen_.Write(row, 1, message_.substr(0, ScreenModel::kColumns));
    message_.clear();
    DrawPrompt();
}

void Viewer::DrawPrompt() {
    const int row = layout_.PromptRow();
    screen_.ClearRow(row);
    screen_.Write(row, 1, ">");
    screen_.Write(row, 2, editor_.VisibleText());
    screen_.SetCursor(row, 2 + editor_.CursorColumn(), true);
    screen_.SetOverwriteCursor(editor_.Overwrite());
}

// The address a window row shows, for rows that hold an instruction: an
// empty row (after a flow break) and a name row lie below one that does, or
// at the top of the window, above the instruction at the window's address.
std::uint16_t Viewer::AddressOnRow(std::size_t index) const {
    const std::size_t last = disassemblyRows_.size() - 1;
    for (std::size_t i = std::min(index, last);; --i) {
        if (disassemblyRows_[i].address) return *disassemblyRows_[i].address;
        if (i == 0) return disassemblyAddress_;
    }
}

std::optional<std::size_t> Viewer::InstructionRowAfter(std::size_t index) const {
    for (std::size_t i = index + 1; i < disassemblyRows_.size(); ++i)
        if (disassemblyRows_[i].address) return i;
    return std::nullopt;
}

// The second instruction of the window. Where the window shows only one
// (one between name rows and a gap), the one after it all the same.
std::uint16_t Viewer::SecondInstructionAddress() const {
    const std::size_t first = disassemblyRows_[0].address ? 0 : InstructionRowAfter(0).value_or(0);
    if (const std::optional<std::size_t> second = InstructionRowAfter(first)) return *disassemblyRows_[*second].address;
    std::uint16_t next = disassemblyAddress_;
    if (analysedView_) {  // past the whole item, a long text too
        const std::uint16_t item = analysedListing_->ItemStart(next);
        return static_cast<std::uint16_t>(item + std::max(1, setup_.analysis->ItemLength(item)));
    }
    decoder_.DecodeInstruction(memory_, next);
    return next;
}

// To the last instruction shown, or on by one where that is the first.
void Viewer::NextPage() {
    const std::uint16_t last = AddressOnRow(disassemblyRows_.size() - 1);
    disassemblyAddress_ = last != disassemblyAddress_ ? last : SecondInstructionAddress();
    DrawDisassemblyWindow();
}

}  // namespace korv
