// The CPU core in the viewer: F10, F11, t, g, bp, reg and reset; the
// registers in the message row, the windows following PC and memory, and a
// screen that stays as it was until the core is used.
#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace korv {
namespace {

class ViewerCpu : public testing::ViewerTest {
protected:
    // The program bytes at address, loaded; the viewer and the core start there.
    void StartAt(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) memory_.Set(address + i, bytes[i]);
        machine_ = std::make_unique<Machine>(
            memory_, std::vector<Region>{{address, static_cast<std::uint16_t>(address + bytes.size() - 1)}});
        machine_->Restart(address);
        ViewerSetup setup = testing::DefaultSetup();
        setup.origin = address;
        setup.startAddress = address;
        setup.fileSize = bytes.size();
        setup.machine = machine_.get();
        setup.cpuStart = address;
        Start(setup);
    }
    std::string FirstDisassemblyRow() const { return Row(2); }
    std::string DumpRow(int n = 0) const { return Row(viewer_->DisassemblyHeight() + 7 + n); }

    std::unique_ptr<Machine> machine_;
};

// SUMME.S19 of the examples: lda $80, add $81, sta $82, rts at $0101.
const std::vector<std::uint8_t> kSumme = {0xB6, 0x80, 0xBB, 0x81, 0xB7, 0x82, 0x81};

TEST_F(ViewerCpu, TheScreenIsAsBeforeUntilTheCoreIsUsed) {
    LoadProgram();
    Start();
    const std::vector<std::string> before = [&] {
        std::vector<std::string> rows;
        for (int row = 1; row <= Screen().Rows(); ++row) rows.push_back(Screen().RowText(row));
        return rows;
    }();
    memory_ = MemoryImage();
    StartAt(0xFD01, testing::kProgram);
    for (int row = 1; row <= Screen().Rows(); ++row)
        EXPECT_EQ(Screen().RowText(row), before[static_cast<std::size_t>(row - 1)]);
    Enter("u 100");
    Enter("d 80");
    EXPECT_EQ(machine_->State().pc, 0xFD01);  // nothing ran
}

// The example's routine stepped with F10; A set by hand after the load; the
// sum appears in the dump window.
TEST_F(ViewerCpu, SteppingTheSyscodeRoutineShowsRegistersAndTheResultInTheDump) {
    StartAt(0x0101, kSumme);
    Enter("d 80");
    EXPECT_EQ(DumpRow().substr(0, 16), "0080 :  00 00 00");
    Press(FunctionKey(10));
    EXPECT_EQ(Message(), "A=00 H:X=0000 SP=00FF PC=0103 --I-Z- 3 Takte");
    EXPECT_EQ(FirstDisassemblyRow().substr(0, 20), "0103 : bb81     add ");
    Enter("reg a=14");
    EXPECT_EQ(Message(), "A=14 H:X=0000 SP=00FF PC=0103 --I-Z- 3 Takte");
    Press(FunctionKey(10));
    Press(FunctionKey(10));
    EXPECT_EQ(Message(), "A=14 H:X=0000 SP=00FF PC=0107 --I--- 9 Takte");
    EXPECT_EQ(DumpRow().substr(0, 16), "0080 :  00 00 14");
    EXPECT_EQ(FirstDisassemblyRow().substr(0, 17), "0107 : 81       r");
    // RTS pulls its return address from $0100 and $0101, where 00 and b6 are:
    // PC is then where nothing is loaded, and the next step says so.
    Press(FunctionKey(10));
    Press(FunctionKey(10));
    EXPECT_EQ(Message(), "A=14 H:X=0000 SP=0101 PC=00B6 --I--- 13 Takte  nichts geladen");
}

// jsr $e010 / wait at $e000, the subroutine: inca, inca, rts.
const std::vector<std::uint8_t> kCall = {0xCD, 0xE0, 0x10, 0x8F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x4C, 0x4C, 0x81};

TEST_F(ViewerCpu, F11StepsOverACallAndF10IntoIt) {
    StartAt(0xE000, kCall);
    Press(FunctionKey(11));
    EXPECT_EQ(Message(), "A=02 H:X=0000 SP=00FF PC=E003 --I--- 11 Takte");
    Enter("reset");
    EXPECT_EQ(Message(), "A=00 H:X=0000 SP=00FF PC=E000 --I--- 0 Takte");
    Press(FunctionKey(10));
    EXPECT_EQ(Message(), "A=00 H:X=0000 SP=00FD PC=E010 --I--- 5 Takte");
    // F11 on an instruction that is no call is one step.
    Press(FunctionKey(11));
    EXPECT_EQ(Message(), "A=01 H:X=0000 SP=00FD PC=E011 --I--- 6 Takte");
}

TEST_F(ViewerCpu, TraceGoAndBreakpointsStopWhereTheyShould) {
    StartAt(0xE000, kCall);
    Enter("t 3");  // jsr, inca, inca
    EXPECT_EQ(Message(), "A=02 H:X=0000 SP=00FD PC=E012 --I--- 7 Takte");
    Enter("reset");
    Enter("bp e011");
    EXPECT_EQ(Message(), "Haltepunkt bei $e011 gesetzt");
    Enter("g");
    EXPECT_EQ(Message(), "A=01 H:X=0000 SP=00FD PC=E011 --I--- 6 Takte  Haltepunkt");
    Enter("g");  // on from the breakpoint to WAIT
    EXPECT_EQ(Message(), "A=02 H:X=0000 SP=00FF PC=E004 ------ 12 Takte  WAIT");
    Enter("reset");
    Enter("g e012");
    EXPECT_EQ(Message(), "A=01 H:X=0000 SP=00FD PC=E011 --I--- 6 Takte  Haltepunkt");
    Enter("bp e011");
    EXPECT_EQ(Message(), "Haltepunkt bei $e011 geloescht");
    Enter("bp");
    EXPECT_EQ(Message(), "keine Haltepunkte");
    Enter("g e012");
    EXPECT_EQ(Message(), "A=02 H:X=0000 SP=00FD PC=E012 --I--- 7 Takte");
}

TEST_F(ViewerCpu, RegSetsEachRegisterAndRefusesWhatItCannotRead) {
    StartAt(0xE000, kCall);
    Enter("reg a=12 hx=3456 sp=1ff pc=e010 ccr=ff");
    EXPECT_EQ(Message(), "A=12 H:X=3456 SP=01FF PC=E010 VHINZC 0 Takte");
    EXPECT_EQ(FirstDisassemblyRow().substr(0, 12), "e010 : 4c   ");
    Enter("reg x=1 h=2");
    EXPECT_EQ(Message(), "A=12 H:X=0201 SP=01FF PC=E010 VHINZC 0 Takte");
    Enter("reg q=1");
    EXPECT_EQ(Message(), "unbekanntes Register: q");
    Enter("reg a=zz");
    EXPECT_EQ(Message(), "ungueltige Adresse 'zz'");
    Enter("reg");
    EXPECT_EQ(Message(), "A=12 H:X=0201 SP=01FF PC=E010 VHINZC 0 Takte");
}

TEST_F(ViewerCpu, TheThirdHelpPageListsTheCoresKeys) {
    StartAt(0xE000, kCall);
    Press(FunctionKey(1));
    Press(FunctionKey(1));
    Press(FunctionKey(1));
    EXPECT_EQ(viewer_->HelpPage(), kCpuHelpPage);
    bool listed = false;
    for (int row = 1; row <= Screen().Rows(); ++row)
        listed = listed || Screen().RowText(row).find("F10                 step: one instruction") != std::string::npos;
    EXPECT_TRUE(listed);
    Press(FunctionKey(1));
    EXPECT_FALSE(viewer_->HelpShown());
}

}  // namespace
}  // namespace korv
