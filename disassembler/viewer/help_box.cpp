#include "help_box.h"

#include <string>

#include "messages.h"

namespace korv {
namespace {

// Code page 437 box drawing characters.
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kTeeLeft = '\xC3';
constexpr char kTeeRight = '\xB4';

constexpr int kInnerWidth = kHelpBoxWidth - 2;
constexpr int kTextIndent = 4;  // text starts four columns right of the frame

std::string FrameLine(char left, char fill, char right) { return left + std::string(kInnerWidth, fill) + right; }

}  // namespace

void DrawHelpBox(ScreenModel& screen, int page) {
    const int top = std::max(1, (screen.Rows() - 19) / 2);
    int row = top;
    screen.Write(row++, kHelpBoxColumn, FrameLine(kTopLeft, kHorizontal, kTopRight), kInverseStyle);
    const auto& lines = page == 3 ? text::kHelpPage3Lines : page == 2 ? text::kHelpPage2Lines : text::kHelpLines;
    for (std::string_view line : lines) {
        if (line == "-") {
            screen.Write(row++, kHelpBoxColumn, FrameLine(kTeeLeft, kHorizontal, kTeeRight), kInverseStyle);
            continue;
        }
        std::string inner(kInnerWidth, ' ');
        inner.replace(kTextIndent - 1, line.size(), line);
        screen.Write(row++, kHelpBoxColumn, kVertical + inner + kVertical, kInverseStyle);
    }
    screen.Write(row, kHelpBoxColumn, FrameLine(kBottomLeft, kHorizontal, kBottomRight), kInverseStyle);
}

}  // namespace korv
