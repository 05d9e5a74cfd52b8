#include "screen_model.h"

namespace korv {

ScreenModel::ScreenModel(int rows)
    : text_(static_cast<std::size_t>(rows), std::string(kColumns, ' ')),
      styles_(static_cast<std::size_t>(rows), std::vector<CellStyle>(kColumns, kPlainStyle)) {}

void ScreenModel::Write(int row, int column, std::string_view text, CellStyle style) {
    if (row < 1 || row > Rows() || column > kColumns) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int at = column + static_cast<int>(i);
        if (at > kColumns) break;
        if (at < 1) continue;
        text_[row - 1][at - 1] = text[i];
        styles_[row - 1][at - 1] = style;
    }
}

void ScreenModel::ClearRow(int row, CellStyle style) { Write(row, 1, std::string(kColumns, ' '), style); }

void ScreenModel::Clear() {
    for (int row = 1; row <= Rows(); ++row) ClearRow(row);
}

}  // namespace korv
