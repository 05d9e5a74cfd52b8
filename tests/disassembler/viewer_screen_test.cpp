// The viewer's screen: layout, windows, bars and the help box.
#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::DefaultSetup;
using testing::ViewerTest;

const std::string kSeparator(80, '\xC4');

class ViewerScreen : public ViewerTest {
protected:
    void SetUp() override { LoadProgram(); }
};

TEST_F(ViewerScreen, FirstScreenOn25Rows) {
    Start();
    EXPECT_EQ(Row(1), std::string(26, ' ') + "Disassembler f\x81r MC6808 V1.0");
    EXPECT_EQ(Screen().StyleAt(1, 1), kBarColourStyle);
    EXPECT_EQ(Screen().StyleAt(1, 80), kBarColourStyle);
    const char* const window[] = {
        "fd01 : a610     lda #$10",
        "fd03 : b780     sta $80",
        "fd05 : 81       rts",
        "",
        "fd06 : 9d       nop",
        "fd07 : 20fe     bra $fd07",
        "",
        "fd09 : ccfd01   jmp $fd01",
        "",
        "fd0c : 451234   ldhx #$1234",
        "fd0f : 000000   brset 0,$00,$fd12",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Row(2 + i), window[i]) << "row " << 2 + i;
    EXPECT_EQ(Row(13), kSeparator);
    EXPECT_EQ(Row(14), ">");
    EXPECT_EQ(Row(15), "Speicher von $FD01 bis $FD0E geladen - F1 fuer Hilfe druecken!");
    EXPECT_EQ(Row(16), kSeparator);
    EXPECT_EQ(Row(17).substr(0, 60), "fd01 :  a6 10 b7 80 81 9d 20 fe  --  cc fd 01 45 12 34 00 00");
    for (int row = 18; row <= 24; ++row) EXPECT_EQ(Row(row).substr(0, 4), LowerHex(0xFD01 + 16 * (row - 17), 4));
    EXPECT_EQ(Row(25), std::string(29, ' ') + "F1 fuer Hilfe druecken");
    EXPECT_EQ(Screen().StyleAt(25, 40), kBarColourStyle);
    EXPECT_EQ(Screen().StyleAt(2, 1), kPlainStyle);
    EXPECT_TRUE(Screen().CursorVisible());
    EXPECT_EQ(Screen().CursorRow(), 14);
    EXPECT_EQ(Screen().CursorColumn(), 2);
}

TEST_F(ViewerScreen, LayoutOn50Rows) {
    Start(DefaultSetup(50));
    EXPECT_EQ(viewer_->DisassemblyHeight(), 27);
    EXPECT_EQ(Row(29).substr(0, 4), "fd42");  // the 28th row of the window
    EXPECT_EQ(Row(30), kSeparator);
    EXPECT_EQ(Row(31), ">");
    EXPECT_EQ(Row(32).substr(0, 13), "Speicher von ");
    EXPECT_EQ(Row(33), kSeparator);
    EXPECT_EQ(Row(34).substr(0, 4), "fd01");
    EXPECT_EQ(Row(49).substr(0, 4), "fdf1");
    EXPECT_EQ(Row(50), std::string(29, ' ') + "F1 fuer Hilfe druecken");
}

TEST_F(ViewerScreen, OtherRowCountsKeepTheSmallWindow) {
    for (int rows : {21, 24, 43, 51, 120}) {
        Start(DefaultSetup(rows));
        EXPECT_EQ(viewer_->DisassemblyHeight(), 10) << rows;
        EXPECT_EQ(Row(rows), std::string(29, ' ') + "F1 fuer Hilfe druecken") << rows;
        EXPECT_EQ(Row(rows - 1).substr(0, 4), LowerHex(0xFD01 + 16 * (rows - 18), 4)) << rows;
    }
}

TEST_F(ViewerScreen, BarsAreBlackOnWhiteWithoutColour) {
    ViewerSetup setup = DefaultSetup();
    setup.colour = false;
    Start(setup);
    EXPECT_EQ(Screen().StyleAt(1, 1), kInverseStyle);
    EXPECT_EQ(Screen().StyleAt(25, 80), kInverseStyle);
    EXPECT_EQ(Screen().StyleAt(2, 1), kPlainStyle);
}

TEST_F(ViewerScreen, FlowBreakOnTheLastRowLeavesNoGap) {
    memory_.Set(0xFD0F, 0x81);  // rts on the window's last row
    Start();
    EXPECT_EQ(Row(12), "fd0f : 81       rts");
    EXPECT_EQ(Row(13), kSeparator);
}

TEST_F(ViewerScreen, DumpRowColumnsAndCharacters) {
    for (int i = 0; i < 16; ++i)
        memory_.Set(0x2000 + i, static_cast<std::uint8_t>(i == 0 ? 0x1F : 0x20 + 0x10 * i - 1));
    Start();
    Enter("d 2000");
    const std::string row = Screen().RowText(17);
    EXPECT_EQ(row.substr(0, 8), "2000 :  ");
    EXPECT_EQ(row.substr(8, 2), "1f");   // byte 0 in columns 9-10
    EXPECT_EQ(row.substr(29, 2), "8f");  // byte 7 in columns 30-31
    EXPECT_EQ(row.substr(33, 2), "--");  // columns 34-35
    EXPECT_EQ(row.substr(37, 2), "9f");  // byte 8 in columns 38-39
    EXPECT_EQ(row.substr(58, 2), "0f");  // byte 15 in columns 59-60
    EXPECT_EQ(row.substr(60, 3), "   ");
    EXPECT_EQ(row.substr(63, 16), "./?O_o\x7F\x8F\x9F\xAF\xBF\xCF\xDF\xEF\xFF.");
}

TEST_F(ViewerScreen, DumpRowWrapsAtTheTopOfMemory) {
    for (int i = 0; i < 16; ++i) memory_.Set(0xFFF8 + i, static_cast<std::uint8_t>(0x41 + i));
    Start();
    Enter("d fff8");
    EXPECT_EQ(Row(17), "fff8 :  41 42 43 44 45 46 47 48  --  49 4a 4b 4c 4d 4e 4f 50   ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Row(18).substr(0, 4), "0008");
}

TEST_F(ViewerScreen, HelpBoxOverTheScreenUntilTheNextKey) {
    Start();
    Press(FunctionKey(1));
    ASSERT_TRUE(viewer_->HelpShown());
    EXPECT_FALSE(Screen().CursorVisible());
    const int top = (25 - 19) / 2;
    EXPECT_EQ(Screen().RowText(top).substr(4, 73), "\xDA" + std::string(71, '\xC4') + "\xBF");
    EXPECT_EQ(Screen().RowText(top + 1).substr(4, 73), "\xB3   SHORT HELP" + std::string(58, ' ') + "\xB3");
    EXPECT_EQ(Screen().RowText(top + 2).substr(4, 73), "\xC3" + std::string(71, '\xC4') + "\xB4");
    EXPECT_EQ(Screen().RowText(top + 8).substr(8, 45), "\x18\x19                  scroll disassemble window");
    EXPECT_EQ(Screen().RowText(top + 19).substr(8, 50), "SHIFT+F1            both addresses to start values");
    EXPECT_EQ(Screen().RowText(top + 20).substr(4, 73), "\xC0" + std::string(71, '\xC4') + "\xD9");
    EXPECT_EQ(Screen().StyleAt(top, 5), kInverseStyle);
    EXPECT_EQ(Screen().StyleAt(top + 10, 40), kInverseStyle);
    EXPECT_EQ(Screen().StyleAt(top + 10, 78), kPlainStyle);
    EXPECT_EQ(Screen().StyleAt(top + 10, 4), kPlainStyle);

    // Any key closes it, and is not used otherwise; the whole screen is drawn
    // anew, this time without the F1 hint.
    EXPECT_EQ(Press(NamedKey(KeyName::Escape)), Viewer::Outcome::Running);
    EXPECT_FALSE(viewer_->HelpShown());
    EXPECT_EQ(Row(2), "fd01 : a610     lda #$10");
    EXPECT_EQ(Message(), "Speicher von $FD01 bis $FD0E geladen");
    EXPECT_TRUE(Screen().CursorVisible());
}

TEST_F(ViewerScreen, HelpBoxOn50RowsAndOnTheSmallestScreen) {
    for (const auto& [rows, top] : {std::pair{50, 15}, std::pair{21, 1}}) {
        Start(DefaultSetup(rows));
        Enter("?");
        EXPECT_EQ(Screen().RowText(top)[4], '\xDA') << rows;
        EXPECT_EQ(Screen().RowText(top + 20)[4], '\xC0') << rows;
    }
}

TEST_F(ViewerScreen, TooSmallTerminalShowsWhyAndRecoversWhenResized) {
    Start();
    viewer_->Resize(20, 80);
    EXPECT_EQ(Row(1), "Das Terminal ist zu klein: KORV braucht mindestens 80 Spalten und 21 Zeilen.");
    EXPECT_EQ(Press(CharacterKey('u')), Viewer::Outcome::Running);
    viewer_->Resize(25, 79);
    EXPECT_EQ(Row(1).substr(0, 20), "Das Terminal ist zu ");

    viewer_->Resize(25, 200);
    EXPECT_EQ(Row(2), "fd01 : a610     lda #$10");
    EXPECT_EQ(Row(14), ">");  // what was typed while too small is gone
    EXPECT_EQ(Press(NamedKey(KeyName::Escape)), Viewer::Outcome::Quit);
}

TEST_F(ViewerScreen, ResizeKeepsTheWindowHeightThatStillFits) {
    Start(DefaultSetup(50));
    viewer_->Resize(25, 80);
    EXPECT_EQ(viewer_->DisassemblyHeight(), 16);  // 25 - 9
    EXPECT_EQ(Row(19), kSeparator);
    viewer_->Resize(50, 80);
    EXPECT_EQ(viewer_->DisassemblyHeight(), 16);
}

TEST_F(ViewerScreen, LengthZeroEntryDoesNotFreezeTheWindow) {
    MnemonicTable table = testing::TableWith({{0x00, "broken"}});
    Start(DefaultSetup(), table);
    Enter("u 0");
    EXPECT_EQ(Row(2), "0000 : broken");
    EXPECT_EQ(Row(3), "0001 : broken");
    EXPECT_EQ(Row(12), "000a : broken");
    Press(NamedKey(KeyName::Down));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 1);
    Press(NamedKey(KeyName::PageDown));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0x0B);
}

TEST_F(ViewerScreen, LongMessagesAndWindowLinesAreCutAt80Columns) {
    MnemonicTable table = testing::TableWith({{0x00, "00 " + std::string(100, 'w')}});
    Start(DefaultSetup(), table);
    Enter("u 0");
    EXPECT_EQ(Row(2), "0000 : 00 " + std::string(70, 'w'));
    Enter(std::string(100, 'z'));
    EXPECT_EQ(Message(), "unbekannter Befehl: " + std::string(60, 'z'));
}

}  // namespace
}  // namespace korv
