// The viewer's commands (RETURN) and the listing they write.
#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::DefaultSetup;
using testing::ViewerTest;

class ViewerCommands : public ViewerTest {
protected:
    void SetUp() override {
        LoadProgram();
        Start();
    }
};

TEST_F(ViewerCommands, UnassembleAtAnAddressInEveryNotation) {
    struct Case {
        const char* command;
        std::uint16_t address;
    };
    const Case cases[] = {
        {"u 100", 0x0100},  {"u $100", 0x0100},  {"u &h100", 0x0100}, {"u #100", 0x0064},      {"U 100", 0x0100},
        {"u &o17", 0x000F}, {"u &b101", 0x0005}, {"u 1fd01", 0xFD01}, {"u    e000  ", 0xE000}, {"u 0x100", 0x0100},
    };
    for (const Case& c : cases) {
        Start();
        Enter(c.command);
        EXPECT_EQ(viewer_->DisassemblyAddress(), c.address) << c.command;
        EXPECT_EQ(Row(2).substr(0, 4), LowerHex(c.address, 4)) << c.command;
        EXPECT_EQ(Message(), "mit b kann nach $fd01 zurueckgekehrt werden") << c.command;
    }
}

TEST_F(ViewerCommands, AnAddressNotReadToItsEndIsRefusedAndNothingMoves) {
    const std::string disassembly = Row(2);
    const std::string dump = Row(17);
    for (const char* command : {"u zz", "u #12x", "u 12 34", "d zz", "m $g", "mem #", "output 0xz", "u &x1"}) {
        Enter(command);
        const std::string argument = std::string(command).substr(std::string(command).find(' ') + 1);
        EXPECT_EQ(Message(), "ungueltige Adresse '" + argument + "'") << command;
        EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD01) << command;
        EXPECT_EQ(viewer_->DumpAddress(), 0xFD01) << command;
        EXPECT_EQ(Row(2), disassembly) << command;
        EXPECT_EQ(Row(17), dump) << command;
    }
    EXPECT_EQ(listingsCreated_, 0);
    Enter("b");
    EXPECT_EQ(Message(), "keine Adresse gemerkt");  // no u took place

    // The commands without an address ignore what follows them, as before.
    EXPECT_EQ(Enter("q zz"), Viewer::Outcome::Quit);
}

TEST_F(ViewerCommands, BackSwapsWithTheRememberedAddress) {
    Enter("b");
    EXPECT_EQ(Message(), "keine Adresse gemerkt");
    Enter("u 100");
    Enter("b");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD01);
    EXPECT_EQ(Message(), "mit b kann nach $0100 zurueckgekehrt werden");
    Enter("b");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0x0100);
    EXPECT_EQ(Message(), "mit b kann nach $fd01 zurueckgekehrt werden");
}

TEST_F(ViewerCommands, EmptyLineRepeatsTheLastCommandWithoutArgument) {
    // At start-up the last command is u: the next page starts with the
    // window's last row.
    Enter("");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD0F);
    Enter("u fd03");
    Enter("");
    // fd03 sta, fd05 rts, gap, ... fd12 brset on the last row.
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD12);

    Enter("d 1000");
    Enter("   ");
    EXPECT_EQ(viewer_->DumpAddress(), 0x1000 + 16 * 7);
    EXPECT_EQ(Row(17).substr(0, 4), "1070");
    Enter("");
    EXPECT_EQ(viewer_->DumpAddress(), 0x1000 + 2 * 16 * 7);
}

TEST_F(ViewerCommands, NextPageTakesTheRowAboveAnEmptyLastRow) {
    memory_.Set(0xFD0C, 0x81);  // rts on the row before the last
    Start();
    EXPECT_EQ(Row(12), "");
    Enter("u");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD0C);
}

TEST_F(ViewerCommands, DumpCommandsAndTheirPaging) {
    for (const char* word : {"d", "m", "mem"}) {
        Start();
        Enter(std::string(word) + " 2000");
        EXPECT_EQ(viewer_->DumpAddress(), 0x2000) << word;
        Enter(word);
        EXPECT_EQ(viewer_->DumpAddress(), 0x2070) << word;
    }
    Enter("d fff0");
    Enter("d");
    EXPECT_EQ(viewer_->DumpAddress(), 0x0060);  // wraps
}

TEST_F(ViewerCommands, OutputWritesTheListingAndCountsItsLines) {
    Enter("output fd09");
    EXPECT_EQ(Message(), "Es wurden 7 Zeilen nach KORV.OUT geschrieben.");
    EXPECT_EQ(listing_,
              "KORV.EXE - prog.bin - ORG=$fd01 - 03-07-2024 09:05:02\r\n"
              "\r\n"
              "fd01 : a610     lda #$10\r\n"
              "fd03 : b780     sta $80\r\n"
              "fd05 : 81       rts\r\n"
              "\r\n"
              "fd06 : 9d       nop\r\n"
              "fd07 : 20fe     bra $fd07\r\n"
              "\r\n");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xFD01);  // the window stays
}

TEST_F(ViewerCommands, OutputNeedsAnEndAddressAndReportsAFileItCannotCreate) {
    Enter("output");
    EXPECT_EQ(Message(), "Parameter fehlt");
    EXPECT_EQ(listingsCreated_, 0);
    listingFails_ = true;
    Enter("output fd09");
    EXPECT_EQ(Message(), "KORV.OUT konnte nicht geschrieben werden!");
    // Repeated by an empty line, output has no argument.
    Enter("");
    EXPECT_EQ(Message(), "Parameter fehlt");
}

TEST_F(ViewerCommands, HelpCommands) {
    for (const char* word : {"h", "hilfe", "help", "?"}) {
        Start();
        Enter(word);
        EXPECT_TRUE(viewer_->HelpShown()) << word;
        Press(CharacterKey('x'));
        EXPECT_FALSE(viewer_->HelpShown()) << word;
        EXPECT_EQ(Prompt(), ">") << word;  // the closing key is not typed
    }
}

TEST_F(ViewerCommands, QuitCommands) {
    for (const char* word : {"q", "quit", "x", "exit", "  Q  "}) {
        Start();
        EXPECT_EQ(Enter(word), Viewer::Outcome::Quit) << word;
    }
}

TEST_F(ViewerCommands, UnknownCommandIsNamedAndBecomesTheLastCommand) {
    Enter("fu 100");
    EXPECT_EQ(Message(), "unbekannter Befehl: fu");
    Enter("");
    EXPECT_EQ(Message(), "unbekannter Befehl: fu");
    Enter(
        "gr\x8E\xE1"
        "e");  // typed with an upper-case umlaut
    EXPECT_EQ(Message(),
              "unbekannter Befehl: gr\x84\xE1"
              "e");
}

TEST_F(ViewerCommands, MessageIsShownOnceAndTheInputIsCleared) {
    Enter("b");
    EXPECT_EQ(Message(), "keine Adresse gemerkt");
    EXPECT_EQ(Prompt(), ">");
    Type("u 1");
    EXPECT_EQ(Message(), "keine Adresse gemerkt");  // still there while typing
    Press(NamedKey(KeyName::Tab));                  // a new round: the text stays
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Prompt(), ">u 1");
}

}  // namespace
}  // namespace korv
