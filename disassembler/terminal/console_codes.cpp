#include "console_codes.h"

#include <algorithm>
#include <array>

#include "cp437.h"

namespace korv::console {
namespace {

struct NamedVirtualKey {
    std::uint16_t virtualKey;
    KeyName name;
};

constexpr std::array<NamedVirtualKey, 14> kNamedKeys = {{
    {kVkReturn, KeyName::Return},
    {kVkEscape, KeyName::Escape},
    {kVkTab, KeyName::Tab},
    {kVkBack, KeyName::Backspace},
    {kVkDelete, KeyName::Delete},
    {kVkInsert, KeyName::Insert},
    {kVkHome, KeyName::Home},
    {kVkEnd, KeyName::End},
    {kVkLeft, KeyName::Left},
    {kVkRight, KeyName::Right},
    {kVkUp, KeyName::Up},
    {kVkDown, KeyName::Down},
    {kVkPrior, KeyName::PageUp},
    {kVkNext, KeyName::PageDown},
}};

// Keys that only change what other keys mean, or that mean nothing alone.
constexpr std::array<std::uint16_t, 9> kSilentKeys = {
    kVkShift, kVkControl, kVkMenu, kVkCapital, kVkNumLock, kVkScroll, kVkPause, kVkLeftWindows, kVkRightWindows,
};

bool IsSilent(std::uint16_t virtualKey) {
    if (virtualKey >= kVkLeftShift && virtualKey <= kVkRightAlt) return true;  // left and right Shift, Ctrl, Alt
    for (const std::uint16_t silent : kSilentKeys)
        if (silent == virtualKey) return true;
    return false;
}

std::uint8_t ModifiersOf(std::uint32_t state) {
    std::uint8_t modifiers = kNoModifier;
    if ((state & kShiftPressed) != 0) modifiers |= kShift;
    if ((state & (kLeftCtrlPressed | kRightCtrlPressed)) != 0) modifiers |= kCtrl;
    if ((state & (kLeftAltPressed | kRightAltPressed)) != 0) modifiers |= kAlt;
    return modifiers;
}

// AltGr is Ctrl and the right Alt together: a typed character, no modifier.
bool IsAltGr(std::uint32_t state) {
    return (state & kRightAltPressed) != 0 && (state & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
}

std::uint16_t ColourBits(Colour colour) {
    switch (colour) {
        case Colour::Black:
            return 0;
        case Colour::Blue:
            return 0x1;  // FOREGROUND_BLUE
        case Colour::White:
            return 0x7;  // red, green and blue
    }
    return 0x7;
}

}  // namespace

std::optional<Key> KeyFromEvent(const KeyEvent& event) {
    if (!event.keyDown || IsSilent(event.virtualKey)) return std::nullopt;
    const std::uint8_t modifiers = ModifiersOf(event.controlKeyState);

    for (const NamedVirtualKey& entry : kNamedKeys)
        if (entry.virtualKey == event.virtualKey) {
            // Shift+Backspace is Backspace; Ctrl+Backspace clears the line.
            const std::uint8_t kept = entry.name == KeyName::Backspace ? modifiers & kCtrl : modifiers;
            return NamedKey(entry.name, kept);
        }
    if (event.virtualKey >= kVkF1 && event.virtualKey <= kVkF12)
        return FunctionKey(event.virtualKey - kVkF1 + 1, modifiers);
    if (event.virtualKey > kVkF12 && event.virtualKey <= kVkF24) return NamedKey(KeyName::Other, modifiers);

    const char16_t c = event.character;
    if (c >= 0xD800 && c <= 0xDBFF) return std::nullopt;  // its second half follows
    if (c == 0) return NamedKey(KeyName::Other, modifiers);
    // The console types Enter, Tab, Backspace and ESC as characters too
    // when their virtual key is unknown (pasted text, some terminals).
    switch (c) {
        case u'\r':
        case u'\n':
            return NamedKey(KeyName::Return);
        case u'\t':
            return NamedKey(KeyName::Tab);
        case 0x1B:
            return NamedKey(KeyName::Escape);
        case 0x08:
            return NamedKey(KeyName::Backspace);
        case 0x7F:
            return NamedKey(KeyName::Backspace, kCtrl);
        default:
            break;
    }
    const std::optional<std::uint8_t> byte = cp437::FromUnicode(static_cast<char32_t>(c));
    if (!byte) return NamedKey(KeyName::Other);
    const bool alt = (modifiers & kAlt) != 0 && !IsAltGr(event.controlKeyState);
    return CharacterKey(*byte, alt ? kAlt : kNoModifier);
}

std::uint16_t AttributesOf(CellStyle style) {
    return static_cast<std::uint16_t>(ColourBits(style.foreground) | ColourBits(style.background) << 4);
}

std::vector<Cell> CellsOf(const ScreenModel& screen, int rows, int columns) {
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                            Cell{u' ', AttributesOf(kPlainStyle)});
    const int shownRows = std::min(rows, screen.Rows());
    const int shownColumns = std::min(columns, ScreenModel::kColumns);
    for (int row = 0; row < shownRows; ++row) {
        const std::string& text = screen.RowText(row + 1);
        for (int column = 0; column < shownColumns; ++column) {
            Cell& cell = cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                               static_cast<std::size_t>(column)];
            cell.character = static_cast<char16_t>(
                cp437::ToUnicode(static_cast<std::uint8_t>(text[static_cast<std::size_t>(column)])));
            cell.attributes = AttributesOf(screen.StyleAt(row + 1, column + 1));
        }
    }
    return cells;
}

int CursorSize(bool overwrite) { return overwrite ? 100 : 25; }

}  // namespace korv::console
