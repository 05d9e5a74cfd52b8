// The Windows console's key events and character cells, as korv.exe reads
// and writes them. The events are the records the console delivers for each
// key, in the order it delivers them (the modifier keys as events of their
// own, releases after presses); the terminal layer must turn each sequence
// into exactly the one key the viewer knows.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console_codes.h"

namespace korv {
namespace {

using console::KeyEvent;

constexpr std::uint32_t kShiftState = console::kShiftPressed;
constexpr std::uint32_t kCtrlState = console::kLeftCtrlPressed;
constexpr std::uint32_t kEnhanced = 0x0100;  // ENHANCED_KEY: the grey keys beside the letters
constexpr std::uint32_t kNumLock = 0x0020;   // NUMLOCK_ON, set on most keyboards

KeyEvent Down(std::uint16_t virtualKey, std::uint32_t state = 0, char16_t character = 0) {
    return {true, 1, virtualKey, character, state | kNumLock};
}
KeyEvent Up(std::uint16_t virtualKey, std::uint32_t state = 0, char16_t character = 0) {
    return {false, 1, virtualKey, character, state | kNumLock};
}

std::vector<Key> KeysOf(const std::vector<KeyEvent>& events) {
    std::vector<Key> keys;
    for (const KeyEvent& event : events)
        if (const std::optional<Key> key = console::KeyFromEvent(event)) keys.push_back(*key);
    return keys;
}

// A key pressed with a modifier held: the modifier's press, the key's press
// and release, the modifier's release.
std::vector<KeyEvent> With(std::uint16_t modifierKey, std::uint32_t state, std::uint16_t virtualKey,
                           char16_t character = 0) {
    return {Down(modifierKey, state), Down(virtualKey, state, character), Up(virtualKey, state, character),
            Up(modifierKey, 0)};
}

TEST(ConsoleKeys, EveryKeyTheViewerReadsComesOnceFromItsRecordedEvents) {
    struct Case {
        const char* what;
        std::vector<KeyEvent> events;
        Key key;
    };
    const Case cases[] = {
        {"Up", {Down(console::kVkUp, kEnhanced), Up(console::kVkUp, kEnhanced)}, NamedKey(KeyName::Up)},
        {"Down", {Down(console::kVkDown, kEnhanced), Up(console::kVkDown, kEnhanced)}, NamedKey(KeyName::Down)},
        {"Left", {Down(console::kVkLeft, kEnhanced)}, NamedKey(KeyName::Left)},
        {"Right", {Down(console::kVkRight, kEnhanced)}, NamedKey(KeyName::Right)},
        {"PgUp", {Down(console::kVkPrior, kEnhanced)}, NamedKey(KeyName::PageUp)},
        {"PgDn", {Down(console::kVkNext, kEnhanced)}, NamedKey(KeyName::PageDown)},
        {"Home", {Down(console::kVkHome, kEnhanced)}, NamedKey(KeyName::Home)},
        {"End", {Down(console::kVkEnd, kEnhanced)}, NamedKey(KeyName::End)},
        {"Ins", {Down(console::kVkInsert, kEnhanced)}, NamedKey(KeyName::Insert)},
        {"Del", {Down(console::kVkDelete, kEnhanced)}, NamedKey(KeyName::Delete)},
        {"keypad Home without NumLock", {Down(console::kVkHome)}, NamedKey(KeyName::Home)},
        {"ESC", {Down(console::kVkEscape, 0, 0x1B), Up(console::kVkEscape, 0, 0x1B)}, NamedKey(KeyName::Escape)},
        {"RETURN", {Down(console::kVkReturn, 0, u'\r'), Up(console::kVkReturn, 0, u'\r')}, NamedKey(KeyName::Return)},
        {"keypad Enter", {Down(console::kVkReturn, kEnhanced, u'\r')}, NamedKey(KeyName::Return)},
        {"TAB", {Down(console::kVkTab, 0, u'\t')}, NamedKey(KeyName::Tab)},
        {"Shift+TAB", With(console::kVkShift, kShiftState, console::kVkTab, u'\t'), NamedKey(KeyName::Tab, kShift)},
        {"Backspace", {Down(console::kVkBack, 0, 0x08)}, NamedKey(KeyName::Backspace)},
        {"Shift+Backspace", With(console::kVkShift, kShiftState, console::kVkBack, 0x08), NamedKey(KeyName::Backspace)},
        {"Ctrl+Backspace", With(console::kVkControl, kCtrlState, console::kVkBack, 0x7F),
         NamedKey(KeyName::Backspace, kCtrl)},
        {"Ctrl+Del", With(console::kVkControl, kCtrlState, console::kVkDelete), NamedKey(KeyName::Delete, kCtrl)},
        {"F1", {Down(console::kVkF1), Up(console::kVkF1)}, FunctionKey(1)},
        {"F12", {Down(console::kVkF12)}, FunctionKey(12)},
        {"Shift+F1", With(console::kVkShift, kShiftState, console::kVkF1), FunctionKey(1, kShift)},
        {"Shift+F7", With(console::kVkShift, kShiftState, console::kVkF1 + 6), FunctionKey(7, kShift)},
        {"Ctrl+F5", With(console::kVkControl, kCtrlState, console::kVkF1 + 4), FunctionKey(5, kCtrl)},
        {"Shift+Up", With(console::kVkShift, kShiftState, console::kVkUp), NamedKey(KeyName::Up, kShift)},
        {"Shift+Left", With(console::kVkShift, kShiftState, console::kVkLeft), NamedKey(KeyName::Left, kShift)},
        {"Shift+PgDn", With(console::kVkShift, kShiftState, console::kVkNext), NamedKey(KeyName::PageDown, kShift)},
        {"Ctrl+Up", With(console::kVkControl, kCtrlState, console::kVkUp), NamedKey(KeyName::Up, kCtrl)},
        {"right Ctrl+Down", With(console::kVkControl, console::kRightCtrlPressed | kEnhanced, console::kVkDown),
         NamedKey(KeyName::Down, kCtrl)},
        {"Ctrl+PgUp", With(console::kVkControl, kCtrlState, console::kVkPrior), NamedKey(KeyName::PageUp, kCtrl)},
        {"letter", {Down('U', 0, u'u'), Up('U', 0, u'u')}, CharacterKey('u')},
        {"Shift+letter", With(console::kVkShift, kShiftState, 'U', u'U'), CharacterKey('U')},
        {"digit", {Down('1', 0, u'1')}, CharacterKey('1')},
        {"keypad digit", {Down(0x61, 0, u'1')}, CharacterKey('1')},
        {"umlaut", {Down(0xDE, 0, u'\u00e4')}, CharacterKey(0x84)},
        {"sharp s", {Down(0xDB, 0, u'\u00df')}, CharacterKey(0xE1)},
        {"AltGr+Q on a German keyboard",
         {Down(console::kVkControl, kCtrlState), Down(console::kVkMenu, kCtrlState | console::kRightAltPressed),
          Down('Q', kCtrlState | console::kRightAltPressed, u'@'),
          Up('Q', kCtrlState | console::kRightAltPressed, u'@'), Up(console::kVkMenu, kCtrlState),
          Up(console::kVkControl)},
         CharacterKey('@')},
        {"Alt+letter", With(console::kVkMenu, console::kLeftAltPressed, 'X', u'x'), CharacterKey('x', kAlt)},
        {"a character code page 437 lacks", {Down(0x45, 0, u'\u20ac')}, NamedKey(KeyName::Other)},
        {"F13", {Down(console::kVkF12 + 1)}, NamedKey(KeyName::Other)},
        {"a key without character", {Down(0xFF)}, NamedKey(KeyName::Other)},
        {"pasted line end without key", {Down(0, 0, u'\r')}, NamedKey(KeyName::Return)},
    };
    for (const Case& c : cases) {
        const std::vector<Key> keys = KeysOf(c.events);
        ASSERT_EQ(keys.size(), 1u) << c.what;
        EXPECT_EQ(keys[0], c.key) << c.what;
    }
}

TEST(ConsoleKeys, ModifierAndLockKeysAloneAreNoKeys) {
    const std::vector<KeyEvent> events = {
        Down(console::kVkShift, kShiftState),
        Up(console::kVkShift),
        Down(console::kVkControl, kCtrlState),
        Up(console::kVkControl),
        Down(console::kVkMenu, console::kLeftAltPressed),
        Up(console::kVkMenu),
        Down(console::kVkLeftShift, kShiftState),
        Down(console::kVkRightAlt, console::kRightAltPressed),
        Down(console::kVkCapital),
        Down(console::kVkNumLock),
        Down(console::kVkLeftWindows),
    };
    EXPECT_TRUE(KeysOf(events).empty());
}

TEST(ConsoleKeys, ACharacterBeyondSixteenBitsIsOneUnassignedKey) {
    // U+1F600 typed: the console sends its two UTF-16 halves as two events.
    EXPECT_EQ(KeysOf({Down(0, 0, 0xD83D), Down(0, 0, 0xDE00)}), std::vector<Key>{NamedKey(KeyName::Other)});
}

TEST(ConsoleCells, TheScreenModelWithBoxDrawingBarsAndBlankMargins) {
    ScreenModel screen(3);
    screen.ClearRow(1, kBarColourStyle);
    screen.Write(1, 2, "Titel", kBarColourStyle);
    screen.Write(2, 1, "\xDA\xC4\xBF\x18\x19\x84", kInverseStyle);
    screen.Write(3, 80, "x");
    const int rows = 4;
    const int columns = 82;
    const std::vector<console::Cell> cells = console::CellsOf(screen, rows, columns);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(rows * columns));
    auto at = [&](int row, int column) { return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)]; };

    constexpr std::uint16_t kWhiteOnBlue = 0x17;  // FOREGROUND red|green|blue, BACKGROUND_BLUE
    constexpr std::uint16_t kBlackOnWhite = 0x70;
    constexpr std::uint16_t kWhiteOnBlack = 0x07;
    EXPECT_EQ(at(1, 1), (console::Cell{u' ', kWhiteOnBlue}));
    EXPECT_EQ(at(1, 2), (console::Cell{u'T', kWhiteOnBlue}));
    EXPECT_EQ(at(1, 80), (console::Cell{u' ', kWhiteOnBlue}));
    const char16_t box[] = {u'\u250c', u'\u2500', u'\u2510', u'\u2191', u'\u2193', u'\u00e4'};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(2, i + 1), (console::Cell{box[i], kBlackOnWhite})) << i;
    EXPECT_EQ(at(3, 80), (console::Cell{u'x', kWhiteOnBlack}));
    // Right of the 80 columns and below the model: blank, white on black.
    for (int column = 81; column <= columns; ++column) EXPECT_EQ(at(1, column), (console::Cell{u' ', kWhiteOnBlack}));
    for (int column = 1; column <= columns; ++column) EXPECT_EQ(at(4, column), (console::Cell{u' ', kWhiteOnBlack}));
}

TEST(ConsoleCells, TheCursorIsABlockWhileOverwriting) {
    EXPECT_EQ(console::CursorSize(true), 100);
    EXPECT_LT(console::CursorSize(false), 100);
    EXPECT_GT(console::CursorSize(false), 0);
}

}  // namespace
}  // namespace korv
