// The viewer's window keys and the command line editor.
#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::DefaultSetup;
using testing::ViewerTest;

class ViewerKeys : public ViewerTest {
protected:
    void SetUp() override {
        LoadProgram();
        Start();
    }
};

TEST_F(ViewerKeys, ScrollingTheDisassemblyWindow) {
    Press(NamedKey(KeyName::Down));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD03);
    Press(NamedKey(KeyName::Down));  // fd03 sta, then fd05 rts
    Press(NamedKey(KeyName::Down));  // rts is followed by a gap: row 4 holds fd06
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD06);
    Press(NamedKey(KeyName::Up));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD05);
    // From fd05 the window shows rts, a gap, nop, bra, a gap, jmp, a gap,
    // ldhx at fd0c and three brsets of zero bytes at fd0f, fd12 and fd15:
    // the page goes on at the last row's fd15.
    Press(NamedKey(KeyName::PageDown));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD15);
    EXPECT_EQ(Row(2).substr(0, 4), "fd15");
    Press(NamedKey(KeyName::PageUp));
    Enter("u 5");
    Press(NamedKey(KeyName::PageUp));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0);
    Press(NamedKey(KeyName::PageUp));
    Press(NamedKey(KeyName::Up));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0);
    Enter("u 100");
    Press(NamedKey(KeyName::PageUp));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0x100 - 10);
    EXPECT_EQ(Row(2).substr(0, 4), "00f6");
}

TEST_F(ViewerKeys, MovingTheDumpWindow) {
    struct Case {
        Key key;
        std::uint16_t address;
        const char* shown;
    };
    const Case cases[] = {
        {NamedKey(KeyName::Up, kShift), 0xFCF1, "fcf1"},     {NamedKey(KeyName::Down, kShift), 0xFD11, "fd11"},
        {NamedKey(KeyName::Left, kShift), 0xFD00, "fd00"},   {NamedKey(KeyName::Right, kShift), 0xFD02, "fd02"},
        {NamedKey(KeyName::PageUp, kShift), 0xFC91, "fc91"}, {NamedKey(KeyName::PageDown, kShift), 0xFD71, "fd71"},
    };
    for (const Case& c : cases) {
        Start();
        Press(c.key);
        EXPECT_EQ(viewer_->DumpAddress(), c.address);
        EXPECT_EQ(Row(17).substr(0, 4), c.shown);
        EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD01);
    }
    Enter("d ffff");
    Press(NamedKey(KeyName::Right, kShift));
    EXPECT_EQ(viewer_->DumpAddress(), 0);
}

TEST_F(ViewerKeys, ChangingTheWindowSizes) {
    Press(NamedKey(KeyName::Up, kCtrl));
    EXPECT_EQ(viewer_->DisassemblyHeight(), 9);
    EXPECT_EQ(Row(12), std::string(80, '\xC4'));
    EXPECT_EQ(Message(), "Speicher von $FD01 bis $FD0E geladen");  // drawn anew
    Press(NamedKey(KeyName::PageUp, kCtrl));
    EXPECT_EQ(viewer_->DisassemblyHeight(), 2);
    Press(NamedKey(KeyName::Up, kCtrl));
    EXPECT_EQ(viewer_->DisassemblyHeight(), 2);
    EXPECT_EQ(Message(), "MAXIMUM ERREICHT");
    Press(NamedKey(KeyName::PageDown, kCtrl));
    EXPECT_EQ(viewer_->DisassemblyHeight(), 16);
    // The smallest dump window: two rows, paged by one.
    EXPECT_EQ(Row(22), std::string(80, '\xC4'));
    EXPECT_EQ(Row(23).substr(0, 4), "fd01");
    EXPECT_EQ(Row(24).substr(0, 4), "fd11");
    Press(NamedKey(KeyName::Down, kCtrl));
    EXPECT_EQ(Message(), "MAXIMUM ERREICHT");
    Enter("d");
    EXPECT_EQ(viewer_->DumpAddress(), 0xFD11);
}

TEST_F(ViewerKeys, AddressBuffers) {
    Press(FunctionKey(2));
    EXPECT_EQ(Message(), "die aktuelle Disassemblierungsadresse kann mit F5 zurueckgeholt werden");
    Enter("u 0");
    Press(FunctionKey(5));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD01);

    Enter("u 200");
    Press(FunctionKey(4));
    EXPECT_EQ(Message(), "die aktuelle Disassemblierungsadresse kann mit F7 zurueckgeholt werden");
    Press(FunctionKey(3));
    EXPECT_EQ(Message(), "die aktuelle Disassemblierungsadresse kann mit F6 zurueckgeholt werden");

    // The dump shares the three buffers.
    Enter("d 3000");
    Press(FunctionKey(2, kShift));
    EXPECT_EQ(Message(), "die aktuelle Memorydumpadresse kann mit SHIFT+F5 zurueckgeholt werden");
    Press(FunctionKey(5));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0x3000);
    Press(FunctionKey(7, kShift));
    EXPECT_EQ(viewer_->DumpAddress(), 0x0200);
    Press(FunctionKey(6, kShift));
    EXPECT_EQ(viewer_->DumpAddress(), 0x0200);
    EXPECT_EQ(Row(17).substr(0, 4), "0200");
    Press(FunctionKey(3, kShift));
    EXPECT_EQ(Message(), "die aktuelle Memorydumpadresse kann mit SHIFT+F6 zurueckgeholt werden");
    Press(FunctionKey(4, kShift));
    EXPECT_EQ(Message(), "die aktuelle Memorydumpadresse kann mit SHIFT+F7 zurueckgeholt werden");

    Press(FunctionKey(1, kShift));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD01);
    EXPECT_EQ(viewer_->DumpAddress(), 0xFD01);
    EXPECT_EQ(Row(2).substr(0, 4), "fd01");
    EXPECT_EQ(Row(17).substr(0, 4), "fd01");
}

TEST_F(ViewerKeys, StartAddressIsWhereBothWindowsBegin) {
    ViewerSetup setup = DefaultSetup();
    setup.origin = 0xE000;
    setup.startAddress = 0xFD01;
    Start(setup);
    EXPECT_EQ(Row(2).substr(0, 4), "fd01");
    EXPECT_EQ(Message(), "Speicher von $E000 bis $E00D geladen - F1 fuer Hilfe druecken!");
}

TEST_F(ViewerKeys, UnassignedKeys) {
    const Key keys[] = {FunctionKey(12),
                        FunctionKey(1, kCtrl),
                        NamedKey(KeyName::Left, kCtrl),
                        NamedKey(KeyName::Up, kAlt),
                        NamedKey(KeyName::Home, kShift),
                        CharacterKey(0x01),
                        CharacterKey('u', kAlt),
                        CharacterKey(0x82 /* é */),
                        NamedKey(KeyName::Other),
                        NamedKey(KeyName::Return, kAlt)};
    for (const Key& key : keys) {
        Start();
        Type("u 1");
        EXPECT_EQ(Press(key), Viewer::Outcome::Running);
        EXPECT_EQ(Message(), "unbelegte Tastenkombination");
        EXPECT_EQ(Prompt(), ">u 1");
    }
}

TEST_F(ViewerKeys, EscapeEndsTheProgram) { EXPECT_EQ(Press(NamedKey(KeyName::Escape)), Viewer::Outcome::Quit); }

TEST_F(ViewerKeys, TypedTextStaysWhileWindowKeysAreHandled) {
    Type("d 10");
    Press(NamedKey(KeyName::Down));
    Press(NamedKey(KeyName::Right, kShift));
    EXPECT_EQ(Prompt(), ">d 10");
    Press(NamedKey(KeyName::Return));
    EXPECT_EQ(viewer_->DumpAddress(), 0x10);
    EXPECT_EQ(Prompt(), ">");
    Type("u 1");
    Press(NamedKey(KeyName::Up, kCtrl));  // the whole screen is drawn: the text goes
    EXPECT_EQ(Prompt(), ">");
}

// The command line editor.
class CommandLine : public ViewerKeys {
protected:
    void Keys(std::initializer_list<Key> keys) {
        for (const Key& key : keys) Press(key);
    }
};

TEST_F(CommandLine, InsertOverwriteAndCursorKeys) {
    Type("u 10");
    Keys({NamedKey(KeyName::Left), NamedKey(KeyName::Left)});
    Type("f");
    EXPECT_EQ(Prompt(), ">u f10");
    EXPECT_EQ(Screen().CursorColumn(), 5);
    Keys({NamedKey(KeyName::Insert)});
    EXPECT_TRUE(Screen().OverwriteCursor());
    Type("e0");
    EXPECT_EQ(Prompt(), ">u fe0");
    Type("00");  // overwriting at the end appends
    EXPECT_EQ(Prompt(), ">u fe000");
    Keys({NamedKey(KeyName::Home), NamedKey(KeyName::Delete), NamedKey(KeyName::End), NamedKey(KeyName::Backspace)});
    EXPECT_EQ(Prompt(), "> fe00");
    Keys({NamedKey(KeyName::Home), NamedKey(KeyName::Insert)});
    Type("U");
    Keys({NamedKey(KeyName::Return)});
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFE00);
}

TEST_F(CommandLine, CtrlDeleteAndCtrlBackspaceClearTheLine) {
    for (const Key& key : {NamedKey(KeyName::Delete, kCtrl), NamedKey(KeyName::Backspace, kCtrl)}) {
        Type("u 100");
        Keys({NamedKey(KeyName::Left), key});
        EXPECT_EQ(Prompt(), ">");
        EXPECT_EQ(Screen().CursorColumn(), 2);
    }
}

TEST_F(CommandLine, EditingAtTheEndsChangesNothing) {
    Keys({NamedKey(KeyName::Backspace), NamedKey(KeyName::Delete), NamedKey(KeyName::Left), NamedKey(KeyName::Right)});
    EXPECT_EQ(Prompt(), ">");
    EXPECT_EQ(Message(), "Speicher von $FD01 bis $FD0E geladen - F1 fuer Hilfe druecken!");
}

TEST_F(CommandLine, LettersBecomeLowerCaseGermanOnesToo) {
    Type("ABC \x8E\x99\x9A\xE1 \x84\x94\x81 .,#$&");
    EXPECT_EQ(Prompt(), ">abc \x84\x94\x81\xE1 \x84\x94\x81 .,#$&");
}

TEST_F(CommandLine, HoldsAt256CharactersAndScrollsTheField) {
    Type(std::string(300, 'a'));
    // 256 characters; the field shows the 79 columns up to the cursor.
    EXPECT_EQ(Prompt(), ">" + std::string(78, 'a'));
    EXPECT_EQ(Screen().CursorColumn(), 80);
    Keys({NamedKey(KeyName::Home)});
    EXPECT_EQ(Screen().CursorColumn(), 2);
    Keys({NamedKey(KeyName::Return)});
    EXPECT_EQ(Message(), "unbekannter Befehl: " + std::string(60, 'a'));
}

TEST_F(CommandLine, ScrolledFieldShowsTheTextAroundTheCursor) {
    Type("u " + std::string(100, '1'));
    Keys({NamedKey(KeyName::Home)});
    EXPECT_EQ(Prompt(), ">u " + std::string(77, '1'));
    Keys({NamedKey(KeyName::End)});
    EXPECT_EQ(Prompt(), ">" + std::string(78, '1'));
    EXPECT_EQ(Screen().CursorColumn(), 80);
}

}  // namespace
}  // namespace korv
