#include "curses_terminal.h"

#include <curses.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "cp437.h"
#include "messages.h"
#include "terminal_keys.h"

namespace korv {
namespace {

// Long enough for a terminal's escape sequence to arrive in full, short
// enough that ESC itself ends the program at once.
constexpr int kEscapeDelayMs = 50;
constexpr std::size_t kLongestEscapeSequence = 16;

enum ColourPair : short { kPlainPair = 1, kBarPair = 2, kInversePair = 3 };

short CursesColour(Colour colour) {
    switch (colour) {
        case Colour::Black:
            return COLOR_BLACK;
        case Colour::Blue:
            return COLOR_BLUE;
        case Colour::White:
            return COLOR_WHITE;
    }
    return COLOR_WHITE;
}

// Code page 437 box drawing and arrows for terminals without UTF-8, which
// draw them from their alternate character set.
struct AlternateGlyph {
    unsigned char cp437;
    chtype (*glyph)();
};
const std::array<AlternateGlyph, 12> kAlternateGlyphs = {{
    {0xC4, [] { return ACS_HLINE; }},
    {0xB3, [] { return ACS_VLINE; }},
    {0xDA, [] { return ACS_ULCORNER; }},
    {0xBF, [] { return ACS_URCORNER; }},
    {0xC0, [] { return ACS_LLCORNER; }},
    {0xD9, [] { return ACS_LRCORNER; }},
    {0xC3, [] { return ACS_LTEE; }},
    {0xB4, [] { return ACS_RTEE; }},
    {0x18, [] { return ACS_UARROW; }},
    {0x19, [] { return ACS_DARROW; }},
    {0x1A, [] { return ACS_RARROW; }},
    {0x1B, [] { return ACS_LARROW; }},
}};

class CursesTerminal : public Terminal {
public:
    CursesTerminal(SCREEN* screen, bool utf8) : screen_(screen), utf8_(utf8) {
        cbreak();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        set_escdelay(kEscapeDelayMs);
        colour_ = has_colors() && start_color() == OK && COLORS >= 8;
        if (colour_) {
            DefinePair(kPlainPair, kPlainStyle);
            DefinePair(kBarPair, kBarColourStyle);
            DefinePair(kInversePair, kInverseStyle);
        }
        const char* backspace = tigetstr(const_cast<char*>("kbs"));
        if (backspace != nullptr && backspace != reinterpret_cast<char*>(-1) && backspace[0] != '\0' &&
            backspace[1] == '\0')
            backspaceByte_ = static_cast<unsigned char>(backspace[0]);
        eraseByte_ = static_cast<unsigned char>(erasechar());
    }

    ~CursesTerminal() override {
        clear();
        refresh();
        endwin();
        delscreen(screen_);
    }

    int Rows() const override { return LINES; }
    int Columns() const override { return COLS; }
    bool HasColour() const override { return colour_; }

    void Show(const ScreenModel& model) override {
        const int rows = std::min(model.Rows(), LINES);
        const int columns = std::min(ScreenModel::kColumns, COLS);
        for (int row = 0; row < LINES; ++row) {
            const int drawn = row < rows ? columns : 0;
            if (drawn > 0) DrawRow(model, row, columns);
            // Columns right of the 80 (and rows below the model) stay blank.
            if (drawn < COLS) {
                move(row, drawn);
                clrtoeol();
            }
        }
        if (model.CursorVisible()) {
            curs_set(model.OverwriteCursor() ? 2 : 1);
            move(model.CursorRow() - 1, std::min(model.CursorColumn() - 1, COLS - 1));
        } else {
            curs_set(0);
        }
        refresh();
    }

    bool KeyPressed() override {
        nodelay(stdscr, TRUE);
        wint_t c = 0;
        const int kind = get_wch(&c);
        nodelay(stdscr, FALSE);
        return kind != ERR;
    }

    Key ReadKey() override {
        for (;;) {
            wint_t c = 0;
            errno = 0;
            const int kind = get_wch(&c);
            if (kind == ERR) {
                // Waiting without a time limit, ncurses gives up only when a
                // signal cuts the wait short or when the input has ended: the
                // terminal hung up, or a file or pipe ran out. Then no key will
                // ever come, and the program ends as after ESC instead of
                // asking again and again.
                if (errno == EINTR) continue;
                return NamedKey(KeyName::Escape);
            }
            if (kind == KEY_CODE_YES) {
                const char* name = keyname(static_cast<int>(c));
                return KeyFromCursesCode(static_cast<int>(c), name != nullptr ? name : "", backspaceByte_, eraseByte_);
            }
            if (c == 0x1B) return KeyFromEscapeSequence(RestOfEscapeSequence());
            return KeyFromCharacter(static_cast<char32_t>(c), utf8_, eraseByte_);
        }
    }

private:
    static void DefinePair(short pair, CellStyle style) {
        init_pair(pair, CursesColour(style.foreground), CursesColour(style.background));
    }

    attr_t Attributes(CellStyle style, short& pair) const {
        if (colour_) {
            pair = style == kBarColourStyle ? kBarPair : style == kInverseStyle ? kInversePair : kPlainPair;
            return A_NORMAL;
        }
        pair = 0;
        return style.background == Colour::White || style.background == Colour::Blue ? A_REVERSE : A_NORMAL;
    }

    void DrawRow(const ScreenModel& model, int row, int columns) {
        const std::string& text = model.RowText(row + 1);
        if (utf8_) {
            std::vector<cchar_t> cells(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                short pair = 0;
                const attr_t attributes = Attributes(model.StyleAt(row + 1, column + 1), pair);
                const wchar_t glyph[2] = {
                    static_cast<wchar_t>(cp437::ToUnicode(static_cast<std::uint8_t>(text[column]))), L'\0'};
                setcchar(&cells[static_cast<std::size_t>(column)], glyph, attributes, pair, nullptr);
            }
            mvadd_wchnstr(row, 0, cells.data(), columns);
            return;
        }
        std::vector<chtype> cells(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            short pair = 0;
            const attr_t attributes = Attributes(model.StyleAt(row + 1, column + 1), pair);
            cells[static_cast<std::size_t>(column)] =
                NarrowGlyph(static_cast<unsigned char>(text[column])) | attributes | COLOR_PAIR(pair);
        }
        mvaddchnstr(row, 0, cells.data(), columns);
    }

    static chtype NarrowGlyph(unsigned char b) {
        for (const AlternateGlyph& entry : kAlternateGlyphs)
            if (entry.cp437 == b) return entry.glyph();
        return b < 0x20 || b == 0x7F ? static_cast<chtype>('.') : static_cast<chtype>(b);
    }

    // What follows an ESC that ncurses did not decode: read while bytes
    // arrive quickly, up to the end of a CSI or SS3 sequence.
    std::string RestOfEscapeSequence() {
        std::string rest;
        timeout(kEscapeDelayMs);
        while (rest.size() < kLongestEscapeSequence) {
            const int c = getch();
            if (c == ERR || c > 0xFF) break;
            rest += static_cast<char>(c);
            const bool csi = rest[0] == '[';
            const bool ss3 = rest[0] == 'O';
            if (!csi && !ss3) break;
            if (rest.size() == 1) continue;
            if (csi && rest == "[[") continue;  // the Linux console's F1..F5
            if (ss3 && c >= '0' && c <= '9') continue;
            if (ss3 || (c >= 0x40 && c <= 0x7E) || c == '$' || c == '^' || c == '@') break;
        }
        timeout(-1);
        return rest;
    }

    SCREEN* screen_;
    bool utf8_;
    bool colour_ = false;
    int backspaceByte_ = -1;
    int eraseByte_ = -1;
};

}  // namespace

Result<std::unique_ptr<Terminal>> OpenCursesTerminal(bool utf8) {
    use_extended_names(TRUE);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return Refusal{std::string(text::kTerminalMissing)};
    return std::unique_ptr<Terminal>(std::make_unique<CursesTerminal>(screen, utf8));
}

}  // namespace korv
