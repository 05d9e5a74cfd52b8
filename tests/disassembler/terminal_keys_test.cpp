#include <gtest/gtest.h>

#include <curses.h>

#include "terminal_keys.h"

namespace korv {
namespace {

constexpr int kErase = 0x7F;

// The shifted keys of the standard capabilities and the numbering of the
// modified function keys; the plain keys are seen working end to end.
TEST(TerminalKeys, CursesKeyCodes) {
    struct Case {
        int code;
        Key key;
    };
    const Case cases[] = {
        {KEY_SR, NamedKey(KeyName::Up, kShift)},
        {KEY_SF, NamedKey(KeyName::Down, kShift)},
        {KEY_SLEFT, NamedKey(KeyName::Left, kShift)},
        {KEY_SRIGHT, NamedKey(KeyName::Right, kShift)},
        {KEY_SPREVIOUS, NamedKey(KeyName::PageUp, kShift)},
        {KEY_SNEXT, NamedKey(KeyName::PageDown, kShift)},
        {KEY_ENTER, NamedKey(KeyName::Return)},
        {KEY_RESIZE, NamedKey(KeyName::Resize)},
        {KEY_F(1), FunctionKey(1)},
        {KEY_F(7), FunctionKey(7)},
        {KEY_F(13), FunctionKey(1, kShift)},
        {KEY_F(19), FunctionKey(7, kShift)},
        {KEY_F(25), FunctionKey(1, kCtrl)},
        {KEY_F(49), FunctionKey(1, kAlt)},
        {KEY_MOUSE, NamedKey(KeyName::Other)},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromCursesCode(c.code, "", -1, kErase), c.key) << c.code;
}

TEST(TerminalKeys, ExtendedCapabilityNames) {
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {
        {"kUP", NamedKey(KeyName::Up, kShift)},
        {"kUP2", NamedKey(KeyName::Up, kShift)},
        {"kUP5", NamedKey(KeyName::Up, kCtrl)},
        {"kDN5", NamedKey(KeyName::Down, kCtrl)},
        {"kDN", NamedKey(KeyName::Down, kShift)},
        {"kLFT2", NamedKey(KeyName::Left, kShift)},
        {"kRIT2", NamedKey(KeyName::Right, kShift)},
        {"kPRV2", NamedKey(KeyName::PageUp, kShift)},
        {"kPRV5", NamedKey(KeyName::PageUp, kCtrl)},
        {"kNXT5", NamedKey(KeyName::PageDown, kCtrl)},
        {"kNXT2", NamedKey(KeyName::PageDown, kShift)},
        {"kDC5", NamedKey(KeyName::Delete, kCtrl)},
        {"kUP3", NamedKey(KeyName::Up, kAlt)},
        {"kUP6", NamedKey(KeyName::Up, kCtrl | kShift)},
        {"kHOM5", NamedKey(KeyName::Home, kCtrl)},
        {"kxIN", NamedKey(KeyName::Other)},
        {"UP5", NamedKey(KeyName::Other)},
        {"", NamedKey(KeyName::Other)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromExtendedName(c.name), c.key) << c.name;
        EXPECT_EQ(KeyFromCursesCode(KEY_MAX + 7, c.name, -1, kErase), c.key) << c.name;
    }
}

TEST(TerminalKeys, BackspaceAndCtrlBackspace) {
    const Key backspace = NamedKey(KeyName::Backspace);
    const Key ctrlBackspace = NamedKey(KeyName::Backspace, kCtrl);
    // The erase character is Backspace, the other of DEL and ^H Ctrl+Backspace.
    EXPECT_EQ(KeyFromCharacter(0x7F, true, 0x7F), backspace);
    EXPECT_EQ(KeyFromCharacter(0x08, true, 0x7F), ctrlBackspace);
    EXPECT_EQ(KeyFromCharacter(0x08, true, 0x08), backspace);
    EXPECT_EQ(KeyFromCharacter(0x7F, true, 0x08), ctrlBackspace);
    EXPECT_EQ(KeyFromCharacter(0x7F, false, 0x15), backspace);  // erase is ^U: DEL wins
    // ncurses reports the terminal's kbs as KEY_BACKSPACE.
    EXPECT_EQ(KeyFromCursesCode(KEY_BACKSPACE, "", 0x08, 0x7F), ctrlBackspace);
    EXPECT_EQ(KeyFromCursesCode(KEY_BACKSPACE, "", 0x7F, 0x7F), backspace);
    EXPECT_EQ(KeyFromCursesCode(KEY_BACKSPACE, "", -1, 0x7F), backspace);
}

TEST(TerminalKeys, Characters) {
    EXPECT_EQ(KeyFromCharacter('\r', true, kErase), NamedKey(KeyName::Return));
    EXPECT_EQ(KeyFromCharacter('\n', true, kErase), NamedKey(KeyName::Return));
    EXPECT_EQ(KeyFromCharacter('\t', true, kErase), NamedKey(KeyName::Tab));
    EXPECT_EQ(KeyFromCharacter(0x1B, true, kErase), NamedKey(KeyName::Escape));
    EXPECT_EQ(KeyFromCharacter('u', true, kErase), CharacterKey('u'));
    EXPECT_EQ(KeyFromCharacter(U'\u00E4', true, kErase), CharacterKey(0x84));        // ä
    EXPECT_EQ(KeyFromCharacter(U'\u00DF', true, kErase), CharacterKey(0xE1));        // ß
    EXPECT_EQ(KeyFromCharacter(U'\u20AC', true, kErase), NamedKey(KeyName::Other));  // no € in code page 437
    EXPECT_EQ(KeyFromCharacter(0x84, false, kErase), CharacterKey(0x84));
}

TEST(TerminalKeys, EscapeSequencesNcursesDidNotKnow) {
    struct Case {
        const char* rest;
        Key key;
    };
    const Case cases[] = {
        {"", NamedKey(KeyName::Escape)},
        {"[1;5A", NamedKey(KeyName::Up, kCtrl)},
        {"[1;5B", NamedKey(KeyName::Down, kCtrl)},
        {"[1;2A", NamedKey(KeyName::Up, kShift)},
        {"[1;2D", NamedKey(KeyName::Left, kShift)},
        {"[5;5~", NamedKey(KeyName::PageUp, kCtrl)},
        {"[6;2~", NamedKey(KeyName::PageDown, kShift)},
        {"[3;5~", NamedKey(KeyName::Delete, kCtrl)},
        {"[1;2P", FunctionKey(1, kShift)},
        {"[15;2~", FunctionKey(5, kShift)},
        {"[18~", FunctionKey(7)},
        {"[A", NamedKey(KeyName::Up)},
        {"OA", NamedKey(KeyName::Up)},
        {"OP", FunctionKey(1)},
        {"O2R", FunctionKey(3, kShift)},
        {"[[A", FunctionKey(1)},
        {"[a", NamedKey(KeyName::Up, kShift)},  // rxvt
        {"Oa", NamedKey(KeyName::Up, kCtrl)},   // rxvt
        {"[5^", NamedKey(KeyName::PageUp, kCtrl)},
        {"[6$", NamedKey(KeyName::PageDown, kShift)},
        {"[Z", NamedKey(KeyName::Tab, kShift)},
        {"x", CharacterKey('x', kAlt)},
        {"\x1B", NamedKey(KeyName::Other)},
        {"[99~", NamedKey(KeyName::Other)},
        {"[1;5", NamedKey(KeyName::Other)},
        {"[", NamedKey(KeyName::Other)},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromEscapeSequence(c.rest), c.key) << c.rest;
}

}  // namespace
}  // namespace korv
