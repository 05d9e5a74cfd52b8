// The keys the viewer knows, independent of how a terminal encodes them.
#pragma once

#include <cstdint>

namespace korv {

enum class KeyName : std::uint8_t {
    Character,  // a typed character, in code page 437
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Function,  // F1..F12
    Resize,    // the terminal changed its size
    Other,     // anything else a terminal can send
};

enum Modifier : std::uint8_t { kNoModifier = 0, kShift = 1, kAlt = 2, kCtrl = 4 };

struct Key {
    KeyName name = KeyName::Other;
    std::uint8_t modifiers = kNoModifier;
    std::uint8_t character = 0;  // for Character
    std::uint8_t function = 0;   // for Function: 1..12

    bool operator==(const Key&) const = default;
};

constexpr Key CharacterKey(std::uint8_t c, std::uint8_t modifiers = kNoModifier) {
    return {KeyName::Character, modifiers, c, 0};
}
constexpr Key NamedKey(KeyName name, std::uint8_t modifiers = kNoModifier) { return {name, modifiers, 0, 0}; }
constexpr Key FunctionKey(int number, std::uint8_t modifiers = kNoModifier) {
    return {KeyName::Function, modifiers, 0, static_cast<std::uint8_t>(number)};
}

}  // namespace korv
