// The Windows console in its own numbers: the key events it delivers
// (virtual-key codes, the typed UTF-16 unit, the state of the shift keys)
// turned into the viewer's keys, and the screen model turned into the
// console's character cells. Plain data on both sides, so that the
// translation is the same code on every host and is tested on Linux too;
// console_terminal.cpp only moves these values to and from the console API.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "keys.h"
#include "screen_model.h"

namespace korv::console {

// Virtual-key codes (winuser.h), those the viewer has a meaning for and
// the modifier keys that come as events of their own.
enum VirtualKey : std::uint16_t {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,  // Alt
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkLeftWindows = 0x5B,
    kVkRightWindows = 0x5C,
    kVkF1 = 0x70,
    kVkF12 = 0x7B,
    kVkF24 = 0x87,
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    kVkLeftShift = 0xA0,
    kVkRightAlt = 0xA5,
};

// dwControlKeyState bits (wincon.h).
enum ControlKeyState : std::uint32_t {
    kRightAltPressed = 0x0001,
    kLeftAltPressed = 0x0002,
    kRightCtrlPressed = 0x0004,
    kLeftCtrlPressed = 0x0008,
    kShiftPressed = 0x0010,
};

// One KEY_EVENT_RECORD.
struct KeyEvent {
    bool keyDown = true;
    std::uint16_t repeatCount = 1;
    std::uint16_t virtualKey = 0;
    char16_t character = 0;  // uChar.UnicodeChar
    std::uint32_t controlKeyState = 0;
};

// The viewer's key for a key event, or nothing for events that are no key
// of their own: releases, the shift, control, Alt, Windows and lock keys
// pressed alone, and the first half of a character beyond the 16-bit range.
std::optional<Key> KeyFromEvent(const KeyEvent& event);

// CHAR_INFO: a UTF-16 character and the colour attributes.
struct Cell {
    char16_t character = u' ';
    std::uint16_t attributes = 0;
    bool operator==(const Cell&) const = default;
};

// FOREGROUND_* / BACKGROUND_* bits of a style.
std::uint16_t AttributesOf(CellStyle style);

// The screen model as rows × columns cells for WriteConsoleOutputW: code page
// 437 bytes as the characters they show, box drawing included; columns right
// of the 80 and rows below the model blank.
std::vector<Cell> CellsOf(const ScreenModel& screen, int rows, int columns);

// The cursor's height in per cent of a cell: a block in overwrite mode.
int CursorSize(bool overwrite);

}  // namespace korv::console
