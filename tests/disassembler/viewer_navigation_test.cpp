// Following jumps, going back through them, searching memory, and the names
// of a program's symbol files in the window.
#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::DefaultSetup;
using testing::MemoryWith;
using testing::ViewerTest;

class Navigation : public ViewerTest {
protected:
    void SetUp() override {
        LoadProgram();
        Start();
    }
    std::uint16_t Address() const { return viewer_->DisassemblyAddress(); }
};

TEST_F(Navigation, FollowGoesWhereTheInstructionOnTheFirstRowJumps) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;  // at e000
        std::uint16_t target;
    };
    const Case cases[] = {
        {"bra", {0x20, 0x10}, 0xE012},
        {"beq backwards", {0x27, 0xFE}, 0xE000},
        {"bsr", {0xAD, 0x7F}, 0xE081},
        {"jsr extended", {0xCD, 0xF0, 0x1D}, 0xF01D},
        {"jmp extended", {0xCC, 0x12, 0x34}, 0x1234},
        {"jsr direct", {0xBD, 0x80}, 0x0080},
        {"jmp direct", {0xBC, 0x40}, 0x0040},
        {"brset", {0x00, 0x80, 0x05}, 0xE008},
        {"brclr", {0x0F, 0x80, 0xFD}, 0xE000},
        {"cbeq", {0x31, 0x80, 0x02}, 0xE005},
        {"cbeqa", {0x41, 0x10, 0x02}, 0xE005},
        {"cbeq ,x+", {0x71, 0x02}, 0xE004},
        {"dbnz", {0x3B, 0x80, 0xFD}, 0xE000},
        {"dbnzx", {0x5B, 0xFE}, 0xE000},
        {"dbnz offset,x", {0x6B, 0x10, 0x01}, 0xE004},
    };
    for (const Case& c : cases) {
        memory_ = MemoryWith(0xE000, c.bytes);
        ViewerSetup setup = DefaultSetup();
        setup.startAddress = 0xE000;
        Start(setup);
        Enter("f");
        EXPECT_EQ(Address(), c.target) << c.what;
        EXPECT_EQ(Message(), "mit b kann nach $e000 zurueckgekehrt werden") << c.what;
        Enter("b");
        EXPECT_EQ(Address(), 0xE000) << c.what;
        Press(FunctionKey(8));
        EXPECT_EQ(Address(), c.target) << c.what << " (F8)";
    }
}

TEST_F(Navigation, NoJumpTargetLeavesTheWindowWhereItIs) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {0xA6, 0x10},        // lda #$10
        {0xC6, 0x12, 0x34},  // lda $1234: an address, but no jump
        {0xFC},              // jmp ,x
        {0xED, 0x10},        // jsr $10,x
        {0xDC, 0x12, 0x34},  // jmp $1234,x
        {0x81},              // rts
    };
    for (const auto& bytes : cases) {
        memory_ = MemoryWith(0xE000, bytes);
        ViewerSetup setup = DefaultSetup();
        setup.startAddress = 0xE000;
        Start(setup);
        Enter("f");
        EXPECT_EQ(Address(), 0xE000) << int{bytes[0]};
        EXPECT_EQ(Message(), "kein Sprungziel") << int{bytes[0]};
        Enter("b");
        EXPECT_EQ(Message(), "keine Adresse gemerkt") << "f moved nothing";
    }
}

TEST_F(Navigation, F9GoesBackThroughWhereUFAndSLeftWithoutTouchingB) {
    Enter("u 100");
    Enter("u fd09");
    Enter("f");     // jmp $fd01
    Enter("s 9d");  // the nop at fd06
    EXPECT_EQ(Address(), 0xFD06);
    Enter("u");  // paging is not a place left
    Press(NamedKey(KeyName::PageDown));
    const std::uint16_t paged = Address();
    Enter("b");  // exchanges fd01 (left by s) and the paged address
    EXPECT_EQ(Address(), 0xFD01);

    const std::uint16_t expected[] = {0xFD01, 0xFD09, 0x0100, 0xFD01};
    for (std::uint16_t address : expected) {
        Press(FunctionKey(9));
        EXPECT_EQ(Address(), address);
        EXPECT_EQ(Message(), "");
    }
    Press(FunctionKey(9));
    EXPECT_EQ(Address(), 0xFD01);
    EXPECT_EQ(Message(), "keine fruehere Adresse im Verlauf");
    Enter("b");
    EXPECT_EQ(Address(), paged) << "b still exchanges what it did";
}

TEST_F(Navigation, HistoryHoldsTheLast64Addresses) {
    for (int i = 1; i <= 70; ++i) Enter("u " + LowerHex(static_cast<std::uint32_t>(i), 4));
    // Left behind: fd01, 1, 2, ..., 69; the newest 64 of them are 6 to 69.
    for (int i = 69; i >= 6; --i) {
        Press(FunctionKey(9));
        ASSERT_EQ(Address(), i);
    }
    Press(FunctionKey(9));
    EXPECT_EQ(Address(), 6);
    EXPECT_EQ(Message(), "keine fruehere Adresse im Verlauf");
}

TEST_F(Navigation, SearchForBytesMovesBothWindowsAndBReturns) {
    Enter("s b7 80");
    EXPECT_EQ(Address(), 0xFD03);
    EXPECT_EQ(viewer_->DumpAddress(), 0xFD03);
    EXPECT_EQ(Message(), "gefunden bei $fd03");
    EXPECT_EQ(Row(2), "fd03 : b780     sta $80");
    EXPECT_EQ(Row(17).substr(0, 6), "fd03 :");
    Enter("b");
    EXPECT_EQ(Address(), 0xFD01);
    EXPECT_EQ(viewer_->DumpAddress(), 0xFD03) << "b moves the disassembly window only";
}

TEST_F(Navigation, SearchStartsAfterTheWindowsAddressAndTriesItLast) {
    Enter("s a6 10");  // only at fd01 itself
    EXPECT_EQ(Address(), 0xFD01);
    EXPECT_EQ(Message(), "gefunden bei $fd01");
    Enter("s a6 11");
    EXPECT_EQ(Message(), "nicht gefunden");
    EXPECT_EQ(Address(), 0xFD01);
    // Found both further on (after the wrap) and at the window's address:
    // the one further on comes first.
    memory_.Set(0x9000, 0xA6);
    memory_.Set(0x9001, 0x10);
    Enter("s a6 10");
    EXPECT_EQ(Address(), 0x9000);
    EXPECT_EQ(Message(), "gefunden bei $9000");
}

TEST_F(Navigation, SearchAgainFromAfterTheLastHit) {
    memory_.Set(0x0200, 0x9D);
    memory_.Set(0x8000, 0x9D);
    Enter("s");
    EXPECT_EQ(Message(), "kein Suchbegriff");
    Enter("s 9d");
    EXPECT_EQ(Address(), 0xFD06);
    Enter("u 100");  // away, but the next search goes on from fd07
    Enter("s");
    EXPECT_EQ(Address(), 0x0200);
    Enter("");  // RETURN repeats the search
    EXPECT_EQ(Address(), 0x8000);
    Enter("");
    EXPECT_EQ(Address(), 0xFD06);
}

TEST_F(Navigation, SearchForATextKeepsItsCapitals) {
    const std::string lower = "hallo", upper = "Hallo";
    for (std::size_t i = 0; i < lower.size(); ++i) {
        memory_.Set(static_cast<std::uint32_t>(0x1000 + i), static_cast<std::uint8_t>(lower[i]));
        memory_.Set(static_cast<std::uint32_t>(0x3000 + i), static_cast<std::uint8_t>(upper[i]));
    }
    Type("S \"Hallo\"");
    EXPECT_EQ(Prompt(), ">s \"Hallo\"");
    Press(NamedKey(KeyName::Return));
    EXPECT_EQ(Address(), 0x3000);
    Enter("s \"hallo\" 00");
    EXPECT_EQ(Address(), 0x1000);
}

TEST_F(Navigation, AMatchMayRunPastTheTopOfMemory) {
    memory_.Set(0xFFFF, 0x11);
    memory_.Set(0x0000, 0x22);
    Enter("s 11 22");
    EXPECT_EQ(Address(), 0xFFFF);
    EXPECT_EQ(Message(), "gefunden bei $ffff");
}

TEST_F(Navigation, MalformedSearchMovesNothing) {
    Enter("s 9d");
    for (const char* command : {"s zz", "s 100", "s \"offen", "s \"\""}) {
        Enter(command);
        EXPECT_EQ(Address(), 0xFD06) << command;
        EXPECT_TRUE(Message().starts_with("ungueltiger Suchbegriff '")) << command << ": " << Message();
    }
    Enter("s");  // the last good pattern stays
    EXPECT_EQ(Message(), "gefunden bei $fd06");
}

TEST_F(Navigation, QuotesKeepTheCaseOfWhatIsTypedBetweenThem) {
    Type("AB \"CD\" EF \"Gh");
    EXPECT_EQ(Prompt(), ">ab \"CD\" ef \"Gh");
}

// fd01 start: lda #$10 / sta $80 / rts / nop / loop: bra loop / jmp start.
class Names : public Navigation {
protected:
    void SetUp() override {
        LoadProgram();
        symbols_.Add({{"start", 0xFD01},
                      {"loop", 0xFD07},
                      {"ziel", 0x0080},
                      {"zehn", 0x0010},
                      {"beef", 0x1234},
                      {"reset", 0xFD01}});
        ViewerSetup setup = DefaultSetup();
        setup.symbols = &symbols_;
        Start(setup);
    }
    SymbolTable symbols_;
};

TEST_F(Names, NameRowsAboveInstructionsAndNamesAfterAddressOperands) {
    const char* rows[] = {
        "start:",
        "fd01 : a610     lda #$10",  // an immediate gets no name
        "fd03 : b780     sta $80 <ziel>",
        "fd05 : 81       rts",
        "",
        "fd06 : 9d       nop",
        "loop:",
        "fd07 : 20fe     bra $fd07 <loop>",
        "",
        "fd09 : ccfd01   jmp $fd01 <start>",
        "",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Row(2 + i), rows[i]) << "row " << 2 + i;
}

TEST_F(Names, DownAndPageDownPassOverNameRows) {
    Press(NamedKey(KeyName::Down));  // from below "start:"
    EXPECT_EQ(Address(), 0xFD03);
    Enter("u fd06");
    Press(NamedKey(KeyName::Down));  // past "loop:"
    EXPECT_EQ(Address(), 0xFD07);
    Enter("u fd01");
    Press(NamedKey(KeyName::PageDown));  // the last row is the gap after jmp
    EXPECT_EQ(Address(), 0xFD09);
}

TEST_F(Names, PageDownFromANameRowOnTheLastRow) {
    symbols_.Add({"oben", 0xFD12});
    Enter("u fd05");
    EXPECT_EQ(Row(11), "fd0f : 000000   brset 0,$00,$fd12 <oben>");
    EXPECT_EQ(Row(12), "oben:");
    Press(NamedKey(KeyName::PageDown));
    EXPECT_EQ(Address(), 0xFD0F) << "the last instruction shown, above the name row";
    EXPECT_EQ(Row(2), "fd0f : 000000   brset 0,$00,$fd12 <oben>");
    EXPECT_EQ(Row(3), "oben:");
}

TEST_F(Names, ASmallWindowOfOneInstructionStillPagesOn) {
    Press(NamedKey(KeyName::PageUp, kCtrl));  // three rows: start:, lda, sta
    EXPECT_EQ(Row(4), "fd03 : b780     sta $80 <ziel>");
    Enter("u fd07");  // loop:, bra, gap
    EXPECT_EQ(Row(2), "loop:");
    EXPECT_EQ(Row(4), "");
    Press(NamedKey(KeyName::PageDown));
    EXPECT_EQ(Address(), 0xFD09);
    Enter("u fd07");
    Press(NamedKey(KeyName::Down));
    EXPECT_EQ(Address(), 0xFD09);
}

TEST_F(Names, UAndDGoToANameInAnyCaseAndAddressWordsKeepTheirMeaning) {
    Enter("u loop");
    EXPECT_EQ(Address(), 0xFD07);
    Enter("u START");  // typed in capitals, matched in any case
    EXPECT_EQ(Address(), 0xFD01);
    Enter("u reset");  // the second name of fd01
    EXPECT_EQ(Address(), 0xFD01);
    Enter("u beef");  // hexadecimal, though a name too
    EXPECT_EQ(Address(), 0xBEEF);
    Enter("d ziel");
    EXPECT_EQ(viewer_->DumpAddress(), 0x0080);
    Enter("u nirgends");
    EXPECT_EQ(Address(), 0xBEEF);
    EXPECT_EQ(Message(), "ungueltige Adresse 'nirgends'");
}

TEST_F(Names, ListingHasNameLinesAndCountsThem) {
    Enter("output fd08");
    EXPECT_EQ(Message(), "Es wurden 9 Zeilen nach KORV.OUT geschrieben.");
    EXPECT_EQ(listing_.substr(listing_.find("\r\n\r\n") + 4),
              "start:\r\nfd01 : a610     lda #$10\r\nfd03 : b780     sta $80 <ziel>\r\nfd05 : 81       rts\r\n\r\n"
              "fd06 : 9d       nop\r\nloop:\r\nfd07 : 20fe     bra $fd07 <loop>\r\n\r\n");
    Enter("output loop");  // up to the name's address
    EXPECT_EQ(Message(), "Es wurden 6 Zeilen nach KORV.OUT geschrieben.");
}

TEST_F(Navigation, WithoutNamesNothingChanges) {
    Enter("output fd09");
    EXPECT_EQ(Message(), "Es wurden 7 Zeilen nach KORV.OUT geschrieben.");
    EXPECT_EQ(Row(2), "fd01 : a610     lda #$10");
    EXPECT_EQ(Row(3), "fd03 : b780     sta $80");
}

TEST_F(Navigation, F1InTheHelpBoxShowsTheSecondPage) {
    const int top = (25 - 19) / 2;
    Press(FunctionKey(1));
    EXPECT_EQ(viewer_->HelpPage(), 1);
    Press(FunctionKey(1));
    EXPECT_EQ(viewer_->HelpPage(), 2);
    EXPECT_EQ(Screen().RowText(top).substr(4, 73), "\xDA" + std::string(71, '\xC4') + "\xBF");
    EXPECT_EQ(Screen().RowText(top + 1).substr(4, 73), "\xB3   SHORT HELP - PAGE 2" + std::string(49, ' ') + "\xB3");
    EXPECT_EQ(Screen().RowText(top + 3).substr(8, 62),
              "f or F8             follow the jump or branch on the first row");
    EXPECT_EQ(Screen().RowText(top + 20).substr(4, 73), "\xC0" + std::string(71, '\xC4') + "\xD9");
    for (int row = top + 1; row < top + 20; ++row) {
        if (row == top + 2) continue;  // the separator
        EXPECT_EQ(Screen().RowText(row)[4], '\xB3') << row;
        EXPECT_EQ(Screen().RowText(row).substr(75, 2), " \xB3") << "a blank before the frame, row " << row;
    }
    Press(FunctionKey(1));  // the page of the CPU core
    EXPECT_EQ(viewer_->HelpPage(), 3);
    EXPECT_EQ(Screen().RowText(top + 1).substr(4, 73),
              "\xB3   SHORT HELP - PAGE 3 - 68HC08 CPU" + std::string(36, ' ') + "\xB3");
    Press(FunctionKey(1));  // the last page: F1 closes it as any key does
    EXPECT_FALSE(viewer_->HelpShown());
    EXPECT_EQ(Row(2), "fd01 : a610     lda #$10");

    Enter("h");
    Press(FunctionKey(1));
    EXPECT_EQ(viewer_->HelpPage(), 2);
    Press(CharacterKey('x'));
    EXPECT_FALSE(viewer_->HelpShown());
    EXPECT_EQ(Prompt(), ">");
}

}  // namespace
}  // namespace korv
