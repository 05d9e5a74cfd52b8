// How terminals encode keys, turned into the viewer's keys. ncurses decodes
// what its terminal description knows; these functions cover the rest.
#pragma once

#include <string_view>

#include "keys.h"

namespace korv {

// A key code from ncurses (KEY_UP, KEY_F(14), ...). extendedName is what
// keyname() says for codes ncurses made up from extended capabilities, such
// as "kUP5" for Ctrl+Up. backspaceByte is the single byte of the terminal's
// backspace capability (kbs), or -1.
Key KeyFromCursesCode(int code, std::string_view extendedName, int backspaceByte, int eraseByte);

// "kUP5", "kDN", "kPRV3", ...: the key of an extended capability name.
Key KeyFromExtendedName(std::string_view name);

// A typed character: Unicode when the terminal speaks UTF-8, else a code
// page 437 byte. Control characters are RETURN, TAB and the backspaces.
Key KeyFromCharacter(char32_t c, bool utf8, int eraseByte);

// The bytes that came right after an ESC that ncurses did not decode
// itself: xterm and rxvt style cursor and function keys with modifiers.
// Nothing after the ESC is the ESC key; ESC and a character is that
// character with Alt.
Key KeyFromEscapeSequence(std::string_view rest);

// Backspace and Ctrl+Backspace share the bytes 0x08 and 0x7F: the one the
// terminal uses to erase (stty erase) is Backspace.
Key BackspaceFromByte(int byte, int eraseByte);

}  // namespace korv
