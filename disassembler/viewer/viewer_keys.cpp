// The keys that end editing and act on the windows.
#include <algorithm>

#include "dump_window.h"
#include "messages.h"
#include "viewer.h"

namespace korv {

struct Viewer::KeyBinding {
    Key key;
    Outcome (Viewer::*action)(int);
    int argument;
};

const std::vector<Viewer::KeyBinding>& Viewer::KeyBindings() {
    static const std::vector<KeyBinding> kKeys = {
        {NamedKey(KeyName::Escape), &Viewer::QuitKey, 0},
        {NamedKey(KeyName::Up), &Viewer::ScrollUp, 0},
        {NamedKey(KeyName::Down), &Viewer::ScrollDown, 0},
        {NamedKey(KeyName::PageUp), &Viewer::PageUp, 0},
        {NamedKey(KeyName::PageDown), &Viewer::PageDown, 0},
        {NamedKey(KeyName::Up, kShift), &Viewer::MoveDump, -kDumpBytesPerRow},
        {NamedKey(KeyName::Down, kShift), &Viewer::MoveDump, kDumpBytesPerRow},
        {NamedKey(KeyName::Left, kShift), &Viewer::MoveDump, -1},
        {NamedKey(KeyName::Right, kShift), &Viewer::MoveDump, 1},
        {NamedKey(KeyName::PageUp, kShift), &Viewer::PageDump, -1},
        {NamedKey(KeyName::PageDown, kShift), &Viewer::PageDump, 1},
        {NamedKey(KeyName::Up, kCtrl), &Viewer::ChangeHeight, -1},
        {NamedKey(KeyName::Down, kCtrl), &Viewer::ChangeHeight, 1},
        {NamedKey(KeyName::PageUp, kCtrl), &Viewer::SmallestHeight, 0},
        {NamedKey(KeyName::PageDown, kCtrl), &Viewer::LargestHeight, 0},
        {FunctionKey(1), &Viewer::HelpKey, 0},
        {FunctionKey(2), &Viewer::SaveDisassemblyAddress, 0},
        {FunctionKey(3), &Viewer::SaveDisassemblyAddress, 1},
        {FunctionKey(4), &Viewer::SaveDisassemblyAddress, 2},
        {FunctionKey(5), &Viewer::RestoreDisassemblyAddress, 0},
        {FunctionKey(6), &Viewer::RestoreDisassemblyAddress, 1},
        {FunctionKey(7), &Viewer::RestoreDisassemblyAddress, 2},
        {FunctionKey(8), &Viewer::FollowKey, 0},
        {FunctionKey(9), &Viewer::HistoryBack, 0},
        {FunctionKey(10), &Viewer::StepInto, 0},
        {FunctionKey(11), &Viewer::StepOver, 0},
        {CharacterKey('a', kAlt), &Viewer::AnalysedViewKey, 0},
        {FunctionKey(1, kShift), &Viewer::BothToStart, 0},
        {FunctionKey(2, kShift), &Viewer::SaveDumpAddress, 0},
        {FunctionKey(3, kShift), &Viewer::SaveDumpAddress, 1},
        {FunctionKey(4, kShift), &Viewer::SaveDumpAddress, 2},
        {FunctionKey(5, kShift), &Viewer::RestoreDumpAddress, 0},
        {FunctionKey(6, kShift), &Viewer::RestoreDumpAddress, 1},
        {FunctionKey(7, kShift), &Viewer::RestoreDumpAddress, 2},
    };
    return kKeys;
}

Viewer::Outcome Viewer::HandleWindowKey(const Key& key) {
    const auto& keys = KeyBindings();
    const auto binding = std::find_if(keys.begin(), keys.end(), [&](const KeyBinding& b) { return b.key == key; });
    if (binding == keys.end()) return Unassigned(0);
    return (this->*binding->action)(binding->argument);
}

Viewer::Outcome Viewer::QuitKey(int) { return Outcome::Quit; }

Viewer::Outcome Viewer::ScrollUp(int) {
    if (disassemblyAddress_ > 0) {
        --disassemblyAddress_;
        // The analysed view goes back by whole items.
        if (analysedView_) disassemblyAddress_ = analysedListing_->ItemStart(disassemblyAddress_);
        DrawDisassemblyWindow();
    }
    return Outcome::Running;
}

Viewer::Outcome Viewer::ScrollDown(int) {
    // The second row, or the third when the second is the gap after a flow
    // break; name rows are passed over as gaps are.
    disassemblyAddress_ = SecondInstructionAddress();
    DrawDisassemblyWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::PageUp(int) {
    if (disassemblyAddress_ > 0) {
        disassemblyAddress_ = static_cast<std::uint16_t>(disassemblyAddress_ -
                                                         std::min<int>(layout_.disassemblyHeight, disassemblyAddress_));
        DrawDisassemblyWindow();
    }
    return Outcome::Running;
}

Viewer::Outcome Viewer::PageDown(int) {
    NextPage();
    return Outcome::Running;
}

Viewer::Outcome Viewer::MoveDump(int delta) {
    dumpAddress_ = static_cast<std::uint16_t>(dumpAddress_ + delta);
    DrawDumpWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::PageDump(int direction) {
    return MoveDump(direction * kDumpBytesPerRow * layout_.DumpHeight());
}

Viewer::Outcome Viewer::ChangeHeight(int delta) {
    const int height = layout_.disassemblyHeight + delta;
    if (height < ViewerLayout::kMinimumDisassemblyHeight || height > layout_.MaximumDisassemblyHeight()) {
        message_ = text::kMaximumReached;
        return Outcome::Running;
    }
    layout_.disassemblyHeight = height;
    DrawWholeScreen();
    return Outcome::Running;
}

Viewer::Outcome Viewer::SmallestHeight(int) {
    layout_.disassemblyHeight = ViewerLayout::kMinimumDisassemblyHeight;
    DrawWholeScreen();
    return Outcome::Running;
}

Viewer::Outcome Viewer::LargestHeight(int) {
    layout_.disassemblyHeight = layout_.MaximumDisassemblyHeight();
    DrawWholeScreen();
    return Outcome::Running;
}

Viewer::Outcome Viewer::HelpKey(int) { return Help({}); }

Viewer::Outcome Viewer::FollowKey(int) { return Follow({}); }

Viewer::Outcome Viewer::AnalysedViewKey(int) { return ToggleAnalysedView({}); }

// Back through the addresses u, f and s left, without touching what b
// exchanges.
Viewer::Outcome Viewer::HistoryBack(int) {
    if (history_.empty()) {
        message_ = text::kHistoryEmpty;
        return Outcome::Running;
    }
    disassemblyAddress_ = history_.back();
    history_.pop_back();
    DrawDisassemblyWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::SaveDisassemblyAddress(int buffer) {
    buffers_[static_cast<std::size_t>(buffer)] = disassemblyAddress_;
    message_ = text::kDisassemblyBufferSaved[static_cast<std::size_t>(buffer)];
    return Outcome::Running;
}

Viewer::Outcome Viewer::RestoreDisassemblyAddress(int buffer) {
    disassemblyAddress_ = buffers_[static_cast<std::size_t>(buffer)];
    DrawDisassemblyWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::SaveDumpAddress(int buffer) {
    buffers_[static_cast<std::size_t>(buffer)] = dumpAddress_;
    message_ = text::kDumpBufferSaved[static_cast<std::size_t>(buffer)];
    return Outcome::Running;
}

Viewer::Outcome Viewer::RestoreDumpAddress(int buffer) {
    dumpAddress_ = buffers_[static_cast<std::size_t>(buffer)];
    DrawDumpWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::BothToStart(int) {
    disassemblyAddress_ = setup_.startAddress;
    dumpAddress_ = setup_.startAddress;
    DrawDisassemblyWindow();
    DrawDumpWindow();
    return Outcome::Running;
}

Viewer::Outcome Viewer::Unassigned(int) {
    message_ = text::kUnassignedKey;
    return Outcome::Running;
}

}  // namespace korv
