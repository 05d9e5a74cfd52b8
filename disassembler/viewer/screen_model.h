// What the viewer shows: rows of code page 437 text with colours, and the
// cursor. The terminal layer only copies it to the real screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korv {

enum class Colour : std::uint8_t { Black, Blue, White };

struct CellStyle {
    Colour foreground = Colour::White;
    Colour background = Colour::Black;
    bool operator==(const CellStyle&) const = default;
};

inline constexpr CellStyle kPlainStyle{Colour::White, Colour::Black};
inline constexpr CellStyle kInverseStyle{Colour::Black, Colour::White};
inline constexpr CellStyle kBarColourStyle{Colour::White, Colour::Blue};

class ScreenModel {
public:
    static constexpr int kColumns = 80;

    explicit ScreenModel(int rows = 25);

    int Rows() const { return static_cast<int>(text_.size()); }

    // Rows and columns count from 1, as on the screen. Text beyond column
    // 80 or outside the rows is cut off.
    void Write(int row, int column, std::string_view text, CellStyle style = kPlainStyle);
    // The row as blanks in the given style.
    void ClearRow(int row, CellStyle style = kPlainStyle);
    void Clear();

    const std::string& RowText(int row) const { return text_[row - 1]; }
    CellStyle StyleAt(int row, int column) const { return styles_[row - 1][column - 1]; }

    void SetCursor(int row, int column, bool visible) {
        cursorRow_ = row;
        cursorColumn_ = column;
        cursorVisible_ = visible;
    }
    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    bool CursorVisible() const { return cursorVisible_; }

    // Overwrite mode shows a block cursor.
    void SetOverwriteCursor(bool overwrite) { overwriteCursor_ = overwrite; }
    bool OverwriteCursor() const { return overwriteCursor_; }

private:
    std::vector<std::string> text_;
    std::vector<std::vector<CellStyle>> styles_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = false;
    bool overwriteCursor_ = false;
};

}  // namespace korv
