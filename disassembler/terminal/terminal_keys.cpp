#include "terminal_keys.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "cp437.h"

namespace korv {
namespace {

constexpr int kBackspaceByte = 0x08;
constexpr int kDeleteByte = 0x7F;
constexpr char32_t kEscape = 0x1B;

struct CodeKey {
    int code;
    Key key;
};

const std::vector<CodeKey>& CursesCodes() {
    static const std::vector<CodeKey> kCodes = {
        {KEY_UP, NamedKey(KeyName::Up)},
        {KEY_DOWN, NamedKey(KeyName::Down)},
        {KEY_LEFT, NamedKey(KeyName::Left)},
        {KEY_RIGHT, NamedKey(KeyName::Right)},
        {KEY_PPAGE, NamedKey(KeyName::PageUp)},
        {KEY_NPAGE, NamedKey(KeyName::PageDown)},
        {KEY_HOME, NamedKey(KeyName::Home)},
        {KEY_END, NamedKey(KeyName::End)},
        {KEY_IC, NamedKey(KeyName::Insert)},
        {KEY_DC, NamedKey(KeyName::Delete)},
        {KEY_ENTER, NamedKey(KeyName::Return)},
        {KEY_SR, NamedKey(KeyName::Up, kShift)},
        {KEY_SF, NamedKey(KeyName::Down, kShift)},
        {KEY_SLEFT, NamedKey(KeyName::Left, kShift)},
        {KEY_SRIGHT, NamedKey(KeyName::Right, kShift)},
        {KEY_SPREVIOUS, NamedKey(KeyName::PageUp, kShift)},
        {KEY_SNEXT, NamedKey(KeyName::PageDown, kShift)},
        {KEY_SHOME, NamedKey(KeyName::Home, kShift)},
        {KEY_SEND, NamedKey(KeyName::End, kShift)},
        {KEY_SIC, NamedKey(KeyName::Insert, kShift)},
        {KEY_SDC, NamedKey(KeyName::Delete, kShift)},
        {KEY_BTAB, NamedKey(KeyName::Tab, kShift)},
        {KEY_RESIZE, NamedKey(KeyName::Resize)},
        // The keypad's corner keys on terminals that send them.
        {KEY_A1, NamedKey(KeyName::Home)},
        {KEY_C1, NamedKey(KeyName::End)},
        {KEY_A3, NamedKey(KeyName::PageUp)},
        {KEY_C3, NamedKey(KeyName::PageDown)},
    };
    return kCodes;
}

// ncurses numbers function keys on past F12 for the modified ones: F13 is
// Shift+F1, F25 Ctrl+F1, and so on in groups of twelve.
constexpr std::array<std::uint8_t, 6> kFunctionKeyGroups = {kNoModifier,    kShift, kCtrl,
                                                            kCtrl | kShift, kAlt,   kAlt | kShift};
constexpr int kFunctionKeysPerGroup = 12;

struct NamedBase {
    std::string_view name;
    KeyName key;
};

constexpr std::array<NamedBase, 10> kExtendedBases = {{
    {"UP", KeyName::Up},
    {"DN", KeyName::Down},
    {"LFT", KeyName::Left},
    {"RIT", KeyName::Right},
    {"PRV", KeyName::PageUp},
    {"NXT", KeyName::PageDown},
    {"HOM", KeyName::Home},
    {"END", KeyName::End},
    {"DC", KeyName::Delete},
    {"IC", KeyName::Insert},
}};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl), which is how
// Modifier is numbered.
std::uint8_t ModifiersFromParameter(int parameter) {
    return static_cast<std::uint8_t>(parameter >= 2 && parameter <= 8 ? parameter - 1 : 0);
}

// CSI ... ~ sequences: the first parameter names the key.
struct TildeKey {
    int number;
    Key key;
};
const std::vector<TildeKey>& TildeKeys() {
    static const std::vector<TildeKey> kKeys = {
        {1, NamedKey(KeyName::Home)}, {2, NamedKey(KeyName::Insert)}, {3, NamedKey(KeyName::Delete)},
        {4, NamedKey(KeyName::End)},  {5, NamedKey(KeyName::PageUp)}, {6, NamedKey(KeyName::PageDown)},
        {7, NamedKey(KeyName::Home)}, {8, NamedKey(KeyName::End)},    {11, FunctionKey(1)},
        {12, FunctionKey(2)},         {13, FunctionKey(3)},           {14, FunctionKey(4)},
        {15, FunctionKey(5)},         {17, FunctionKey(6)},           {18, FunctionKey(7)},
        {19, FunctionKey(8)},         {20, FunctionKey(9)},           {21, FunctionKey(10)},
        {23, FunctionKey(11)},        {24, FunctionKey(12)},
    };
    return kKeys;
}

// The final letter of CSI and SS3 sequences.
struct LetterKey {
    char letter;
    Key key;
};
constexpr std::array<LetterKey, 10> kLetterKeys = {{
    {'A', NamedKey(KeyName::Up)},
    {'B', NamedKey(KeyName::Down)},
    {'C', NamedKey(KeyName::Right)},
    {'D', NamedKey(KeyName::Left)},
    {'H', NamedKey(KeyName::Home)},
    {'F', NamedKey(KeyName::End)},
    {'P', FunctionKey(1)},
    {'Q', FunctionKey(2)},
    {'R', FunctionKey(3)},
    {'S', FunctionKey(4)},
}};

// rxvt writes modified cursor keys with lower-case letters: after CSI
// with Shift, after SS3 with Ctrl.
constexpr std::string_view kRxvtArrows = "abcd";

Key WithModifiers(Key key, std::uint8_t modifiers) {
    key.modifiers = static_cast<std::uint8_t>(key.modifiers | modifiers);
    return key;
}

std::vector<int> Parameters(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

std::optional<Key> LetterKeyFor(char letter) {
    for (const LetterKey& entry : kLetterKeys)
        if (entry.letter == letter) return entry.key;
    const std::size_t arrow = kRxvtArrows.find(letter);
    if (arrow != std::string_view::npos) return kLetterKeys[arrow].key;
    return std::nullopt;
}

Key FromCsi(std::string_view body) {
    if (body.empty()) return NamedKey(KeyName::Other);
    // The Linux console: ESC [ [ A .. E are F1 .. F5.
    if (body.size() == 2 && body[0] == '[' && body[1] >= 'A' && body[1] <= 'E') return FunctionKey(body[1] - 'A' + 1);
    const char final = body.back();
    const std::vector<int> parameters = Parameters(body.substr(0, body.size() - 1));
    const std::uint8_t modifiers = ModifiersFromParameter(parameters.size() > 1 ? parameters[1] : 0);
    if (final == 'Z') return NamedKey(KeyName::Tab, kShift);
    if (final == '~' || final == '$' || final == '^' || final == '@') {
        const std::uint8_t rxvt = final == '$' ? kShift : final == '^' ? kCtrl : final == '@' ? kCtrl | kShift : 0;
        for (const TildeKey& entry : TildeKeys())
            if (entry.number == parameters[0]) return WithModifiers(entry.key, modifiers | rxvt);
        return NamedKey(KeyName::Other);
    }
    if (kRxvtArrows.find(final) != std::string_view::npos) return WithModifiers(*LetterKeyFor(final), kShift);
    if (const std::optional<Key> key = LetterKeyFor(final)) return WithModifiers(*key, modifiers);
    return NamedKey(KeyName::Other);
}

Key FromSs3(std::string_view body) {
    if (body.empty()) return NamedKey(KeyName::Other);
    const char final = body.back();
    // Some terminals put the modifier between SS3 and the letter.
    int parameter = 0;
    std::from_chars(body.data(), body.data() + body.size() - 1, parameter);
    if (kRxvtArrows.find(final) != std::string_view::npos) return WithModifiers(*LetterKeyFor(final), kCtrl);
    if (const std::optional<Key> key = LetterKeyFor(final))
        return WithModifiers(*key, ModifiersFromParameter(parameter));
    return NamedKey(KeyName::Other);
}

}  // namespace

Key BackspaceFromByte(int byte, int eraseByte) {
    const int backspace = eraseByte == kBackspaceByte || eraseByte == kDeleteByte ? eraseByte : kDeleteByte;
    return byte == backspace ? NamedKey(KeyName::Backspace) : NamedKey(KeyName::Backspace, kCtrl);
}

Key KeyFromExtendedName(std::string_view name) {
    if (!name.starts_with('k')) return NamedKey(KeyName::Other);
    name.remove_prefix(1);
    std::uint8_t modifiers = kShift;  // a name without a digit is the shifted key
    if (!name.empty() && name.back() >= '2' && name.back() <= '8') {
        modifiers = ModifiersFromParameter(name.back() - '0');
        name.remove_suffix(1);
    }
    for (const NamedBase& base : kExtendedBases)
        if (base.name == name) return NamedKey(base.key, modifiers);
    return NamedKey(KeyName::Other);
}

Key KeyFromCursesCode(int code, std::string_view extendedName, int backspaceByte, int eraseByte) {
    if (code == KEY_BACKSPACE)
        return backspaceByte >= 0 ? BackspaceFromByte(backspaceByte, eraseByte) : NamedKey(KeyName::Backspace);
    for (const CodeKey& entry : CursesCodes())
        if (entry.code == code) return entry.key;
    if (code >= KEY_F(1) && code < KEY_F(1) + kFunctionKeysPerGroup * static_cast<int>(kFunctionKeyGroups.size())) {
        const int index = code - KEY_F(1);
        return FunctionKey(index % kFunctionKeysPerGroup + 1, kFunctionKeyGroups[index / kFunctionKeysPerGroup]);
    }
    return KeyFromExtendedName(extendedName);
}

Key KeyFromCharacter(char32_t c, bool utf8, int eraseByte) {
    switch (c) {
        case '\r':
        case '\n':
            return NamedKey(KeyName::Return);
        case '\t':
            return NamedKey(KeyName::Tab);
        case kEscape:
            return NamedKey(KeyName::Escape);
        case kBackspaceByte:
        case kDeleteByte:
            return BackspaceFromByte(static_cast<int>(c), eraseByte);
        default:
            break;
    }
    if (!utf8) return c < 0x100 ? CharacterKey(static_cast<std::uint8_t>(c)) : NamedKey(KeyName::Other);
    const std::optional<std::uint8_t> byte = cp437::FromUnicode(c);
    return byte ? CharacterKey(*byte) : NamedKey(KeyName::Other);
}

Key KeyFromEscapeSequence(std::string_view rest) {
    if (rest.empty()) return NamedKey(KeyName::Escape);
    if (rest[0] == '[') return FromCsi(rest.substr(1));
    if (rest[0] == 'O' && rest.size() > 1) return FromSs3(rest.substr(1));
    if (rest.size() == 1 && static_cast<unsigned char>(rest[0]) >= 0x20)
        return CharacterKey(static_cast<std::uint8_t>(rest[0]), kAlt);
    return NamedKey(KeyName::Other);
}

}  // namespace korv
