// Where the parts of the viewer's screen are, for a screen of `rows` rows
// whose disassembly window shows disassemblyHeight + 1 rows.
#pragma once

namespace korv {

struct ViewerLayout {
    static constexpr int kMinimumRows = 21;  // the help box needs 21
    static constexpr int kMinimumColumns = 80;
    static constexpr int kMinimumDisassemblyHeight = 2;

    int rows;
    int disassemblyHeight;

    static constexpr int TitleRow() { return 1; }
    static constexpr int DisassemblyFirstRow() { return 2; }
    int DisassemblyRowCount() const { return disassemblyHeight + 1; }
    int UpperSeparatorRow() const { return disassemblyHeight + 3; }
    int PromptRow() const { return disassemblyHeight + 4; }
    int MessageRow() const { return disassemblyHeight + 5; }
    int LowerSeparatorRow() const { return disassemblyHeight + 6; }
    int DumpFirstRow() const { return disassemblyHeight + 7; }
    int DumpLastRow() const { return rows - 1; }
    // One row less than the dump window shows: a page keeps one row in view.
    int DumpHeight() const { return rows - disassemblyHeight - 8; }
    int HintRow() const { return rows; }
    int MaximumDisassemblyHeight() const { return rows - 9; }

    // 27 on a 50-row screen, else 10, as long as that fits.
    static int InitialDisassemblyHeight(int rows);
};

inline int ViewerLayout::InitialDisassemblyHeight(int rows) {
    const int wanted = rows == 50 ? 27 : 10;
    const int maximum = rows - 9;
    return wanted <= maximum ? wanted : (maximum < kMinimumDisassemblyHeight ? kMinimumDisassemblyHeight : maximum);
}

}  // namespace korv
