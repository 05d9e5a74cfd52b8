// The real korv program: its start-up from a shell, and a session in a real
// terminal (tmux) with the keys a user presses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "shell_output.h"
#include "temp_directory.h"

namespace korv {
namespace {

using testing::TempDirectory;

const std::string kKorv = KORV_PATH;

using CommandResult = testing::ShellOutput;

// Standard output and standard error together.
CommandResult RunShell(const std::string& command) { return testing::CommandOutput(command + " 2>&1"); }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Program, UsageIsUtf8OnAUtf8ConsoleAndCodePage437Otherwise) {
    const struct {
        std::string command;
        std::string header;  // the usage's first line
    } cases[] = {
        {"LC_ALL=C.UTF-8 " + Quoted(kKorv), "Disassembler f\xC3\xBCr MC6808 - Version 1.2"},
        {"LC_ALL=C " + Quoted(kKorv) + " -h", "Disassembler f\x81r MC6808 - Version 1.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const CommandResult usage = RunShell(c.command);
        EXPECT_EQ(usage.exitCode, 0);
        EXPECT_EQ(usage.output.substr(0, c.header.size()), c.header);
    }
}

TEST(Program, ReadsKorvMneFromItsOwnDirectoryNotTheCurrentOne) {
    TempDirectory directory;
    // A copy of the program without KORV.MNE beside it, run where one is.
    std::filesystem::copy_file(kKorv, directory.Path() / "korv");
    const std::filesystem::path shipped = std::filesystem::path(kKorv).parent_path() / "KORV.MNE";
    const CommandResult copy = RunShell("cd " + Quoted(shipped.parent_path()) + " && LC_ALL=C " +
                                        Quoted((directory.Path() / "korv").string()) + " x.bin");
    EXPECT_EQ(copy.exitCode, 255);
    EXPECT_NE(copy.output.find("Ich konnte die Datei " + (directory.Path() / "KORV.MNE").string()), std::string::npos)
        << copy.output;

    const CommandResult real = RunShell("cd " + Quoted(directory.Path()) + " && LC_ALL=C " + Quoted(kKorv) + " x.bin");
    EXPECT_EQ(real.exitCode, 255);
    EXPECT_EQ(real.output, "\nIch konnte die Datei x.bin nicht finden! \n");
}

TEST(Program, RefusesAFileBeyondTheAddressSpaceWithoutATerminal) {
    TempDirectory directory;
    const auto file = directory.Write("big.bin", "x");
    std::filesystem::resize_file(file, std::uint64_t{1} << 30);
    const CommandResult result = RunShell("LC_ALL=C " + Quoted(kKorv) + " " + Quoted(file.string()) + " 0 </dev/null");
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_NE(result.output.find("(1073741824)"), std::string::npos) << result.output;
}

TEST(Program, SaysSoWhenThereIsNoTerminal) {
    TempDirectory directory;
    const auto file = directory.Write("p.bin", "\x9D");
    // ncurses keeps a little memory when it finds no terminal: a sanitizer
    // build would report that as a leak of korv's.
    const CommandResult result = RunShell("ASAN_OPTIONS=detect_leaks=0 TERM=unknown-terminal LC_ALL=C " +
                                          Quoted(kKorv) + " " + Quoted(file.string()));
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_NE(result.output.find("KORV braucht ein Terminal"), std::string::npos) << result.output;
}

TEST(Program, EndsWhenItsInputEnds) {
    // A terminal that hangs up, or input from a file or pipe that runs out:
    // no key will ever come again. korv used to ask for the next one for
    // ever, at full speed; it must end as after ESC. The time limit only
    // keeps a regression from hanging the test run.
    TempDirectory directory;
    const auto file = directory.Write("p.bin", "\x9D\x81");
    const std::string korv = "TERM=xterm LC_ALL=C timeout 60 " + Quoted(kKorv) + " " + Quoted(file.string());
    const struct {
        const char* what;
        std::string command;
    } cases[] = {
        {"no input at all", korv + " </dev/null"},
        {"a command, then the end of a pipe", "printf 'u 100\\r' | " + korv},
        {"the end of input while the help box is open", "printf 'h\\r' | " + korv},
    };
    for (const auto& c : cases) {
        const CommandResult result = RunShell(c.command);
        EXPECT_EQ(result.exitCode, 0) << c.what << " (124: still waiting after 60 s)";
        EXPECT_NE(result.output.find("Auf Wiedersehen!"), std::string::npos) << c.what;
    }
}

// A tmux server of this test's own, with one 80x25 window.
class TmuxSession {
public:
    TmuxSession() : socket_("korv-e2e-" + std::to_string(::getpid())) {}
    ~TmuxSession() { Tmux("kill-server"); }

    CommandResult Tmux(const std::string& arguments) const {
        return RunShell("tmux -L " + socket_ + " -f /dev/null " + arguments);
    }
    // The command's exit code goes to a file: tmux is not always quick to
    // notice that a pane's program has ended.
    bool Start(const std::filesystem::path& directory, const std::string& command, int rows = 25) {
        exitFile_ = directory / "exit-code";
        const std::string shell = command + "; echo $? > " + Quoted(exitFile_.string()) + "; sleep 60";
        const CommandResult result = Tmux("new-session -d -x 80 -y " + std::to_string(rows) + " -s korv -c " +
                                          Quoted(directory.string()) + " " + Quoted(shell));
        return result.exitCode == 0;
    }
    // korv with these arguments, on a UTF-8 console of tmux's own kind.
    bool StartKorv(const std::filesystem::path& directory, const std::string& arguments, int rows = 25) {
        return Start(directory, "env LC_ALL=C.UTF-8 TERM=tmux-256color " + Quoted(kKorv) + " " + arguments, rows);
    }
    void Keys(const std::string& keys) const { Tmux("send-keys -t korv " + keys); }
    void Type(const std::string& text) const { Tmux("send-keys -t korv -l " + Quoted(text)); }
    // A command typed on the command line and ended with Enter.
    void Command(const std::string& text) const {
        Type(text);
        Keys("Enter");
    }
    // What the window shows, a line of text a row.
    std::string ScreenText() const { return Tmux("capture-pane -p -t korv").output; }
    std::vector<std::string> Screen() const {
        std::vector<std::string> rows;
        std::istringstream lines(ScreenText());
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }
    std::string Row(int row) const {
        const auto rows = Screen();
        return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)] : "";
    }
    // The exit code once the program has ended, or nothing.
    std::optional<int> WaitForExit() const {
        std::string code;
        WaitFor([&] {
            std::ifstream in(exitFile_);
            return static_cast<bool>(in >> code);
        });
        if (code.empty()) return std::nullopt;
        return std::stoi(code);
    }
    // Waits (up to five seconds) until the screen shows what is wanted.
    bool WaitFor(const std::function<bool()>& shown) const {
        for (int i = 0; i < 100; ++i) {
            if (shown()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool WaitForRow(int row, const std::string& start) const {
        return WaitFor([&] { return Row(row).starts_with(start); });
    }

private:
    std::string socket_;
    std::filesystem::path exitFile_;
};

// The sessions in a real terminal need tmux.
class Terminal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RunShell("tmux -V").exitCode, 0) << "tmux is needed for this test"; }
};

std::string Separator() {
    std::string line;
    for (int i = 0; i < 80; ++i) line += "\xE2\x94\x80";  // ─
    return line;
}

TEST_F(Terminal, SessionWithCommandsKeysAndAListing) {
    TempDirectory directory;
    directory.Write("prog.bin", std::string("\xA6\x10\xB7\x80\x81\x9D\x20\xFE\xCC\xFD\x01\x45\x12\x34", 14));
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "prog.bin"));

    // The first screen.
    ASSERT_TRUE(tmux.WaitForRow(17, "fd01 :")) << tmux.ScreenText();
    std::vector<std::string> screen = tmux.Screen();
    ASSERT_GE(screen.size(), 25u);
    EXPECT_EQ(screen[0], std::string(26, ' ') + "Disassembler f\xC3\xBCr MC6808 V1.0");
    EXPECT_EQ(screen[1], "fd01 : a610     lda #$10");
    EXPECT_EQ(screen[3], "fd05 : 81       rts");
    EXPECT_EQ(screen[4], "");
    EXPECT_EQ(screen[12], Separator());
    EXPECT_EQ(screen[13], ">");
    EXPECT_EQ(screen[14], "Speicher von $FD01 bis $FD0E geladen - F1 fuer Hilfe druecken!");
    EXPECT_EQ(screen[15], Separator());
    EXPECT_EQ(screen[16],
              "fd01 :  a6 10 b7 80 81 9d 20 fe  --  cc fd 01 45 12 34 00 00   "
              "\xC2\xAA.\xE2\x95\x96\xC3\x87\xC3\xBC\xC2\xA5 \xE2\x96\xA0\xE2\x95\xA0\xC2\xB2.E.4..");
    EXPECT_EQ(screen[24], std::string(29, ' ') + "F1 fuer Hilfe druecken");

    // A u command, typed in upper case.
    tmux.Command("U FD05");
    ASSERT_TRUE(tmux.WaitForRow(2, "fd05 : 81       rts"));
    EXPECT_EQ(tmux.Row(15), "mit b kann nach $fd01 zurueckgekehrt werden");

    // A dump command, then the dump one row on with SHIFT+Down.
    tmux.Command("d fff8");
    ASSERT_TRUE(tmux.WaitForRow(17, "fff8 :"));
    EXPECT_TRUE(tmux.Row(18).starts_with("0008 :"));
    tmux.Keys("S-Down");
    ASSERT_TRUE(tmux.WaitForRow(17, "0008 :"));

    // The listing.
    tmux.Command("b");
    ASSERT_TRUE(tmux.WaitForRow(2, "fd01 :"));
    tmux.Command("output fd09");
    ASSERT_TRUE(tmux.WaitForRow(15, "Es wurden 7 Zeilen nach KORV.OUT geschrieben."));
    const std::string listing = ReadFile(directory.Path() / "KORV.OUT");
    EXPECT_TRUE(listing.starts_with("KORV.EXE - prog.bin - ORG=$fd01 - ")) << listing;
    EXPECT_NE(
        listing.find("\r\n\r\nfd01 : a610     lda #$10\r\nfd03 : b780     sta $80\r\nfd05 : 81       rts\r\n\r\n"),
        std::string::npos)
        << listing;
    EXPECT_TRUE(listing.ends_with("fd07 : 20fe     bra $fd07\r\n\r\n")) << listing;

    // CTRL+Up makes the disassembly window smaller, F1 shows the help box.
    tmux.Keys("C-Up");
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Row(12) == Separator(); }));
    tmux.Keys("F1");
    // The box covers columns 5 to 77; what is left and right of it stays.
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Row(3).starts_with("fd03\xE2\x94\x8C\xE2\x94\x80"); }));  // ┌─
    EXPECT_NE(tmux.Row(11).find("\xE2\x94\x82   \xE2\x86\x91\xE2\x86\x93   "), std::string::npos);       // │   ↑↓
    tmux.Keys("Space");
    ASSERT_TRUE(tmux.WaitForRow(3, "fd03 :"));

    // ESC ends the program.
    tmux.Keys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);
    const std::string after = tmux.ScreenText();
    EXPECT_NE(after.find("Auf Wiedersehen!"), std::string::npos) << after;
}

// An S-record file with its linker's symbol file: names in the window, a
// JSR followed and returned from, a search for bytes and for a text, F9
// back through where the window went, u NAME, the second help page and a
// listing with its name lines.
TEST_F(Terminal, SessionWithSymbolsFollowSearchAndHistory) {
    TempDirectory directory;
    // What sdld6808 -j -s wrote for: start:: lda #0x10 / sta *0x80 /
    // jsr warte / loop:: bra loop / warte:: dbnz *0x81,warte / rts /
    // local: nop / .ascii "Hallo", and var:: .ds 2 in a second area.
    directory.Write("prog.s19", "S116E000A610B780CDE00920FE3B81FD819D48616C6C6F81\nS9030000FC\n");
    directory.Write("prog.noi",
                    "DEF l_CODE 0x0\nDEF l__CODE 0x0\nDEF s_CODE 0x0\nDEF s_CODE0 0x0\nDEF s_DATA 0x0\n"
                    "DEF s__CODE 0x0\nDEF l_DATA 0x2\nDEF l_CODE0 0x13\nDEF start 0xE000\nDEF loop 0xE007\n"
                    "DEF warte 0xE009\nDEF .__.ABS. 0x0\nDEF var 0x0\nLOAD prog.s19\n");
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "--symbols prog.noi prog.s19"));

    ASSERT_TRUE(tmux.WaitForRow(17, "e000 :")) << tmux.ScreenText();
    const std::vector<std::string> screen = tmux.Screen();
    ASSERT_GE(screen.size(), 25u);
    const char* rows[] = {
        "start:",
        "e000 : a610     lda #$10",
        "e002 : b780     sta $80",
        "e004 : cde009   jsr $e009 <warte>",
        "loop:",
        "e007 : 20fe     bra $e007 <loop>",
        "",
        "warte:",
        "e009 : 3b81fd   dbnz $81,$e009 <warte>",
        "e00c : 81       rts",
        "",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(screen[static_cast<std::size_t>(1 + i)], rows[i]) << "row " << 2 + i;

    // Down passes over the name row; F8 follows the JSR, b comes back.
    tmux.Keys("Down");
    tmux.Keys("Down");
    ASSERT_TRUE(tmux.WaitForRow(2, "e004 : cde009   jsr $e009 <warte>"));
    tmux.Keys("F8");
    ASSERT_TRUE(tmux.WaitForRow(2, "warte:"));
    EXPECT_EQ(tmux.Row(3), "e009 : 3b81fd   dbnz $81,$e009 <warte>");
    EXPECT_EQ(tmux.Row(15), "mit b kann nach $e004 zurueckgekehrt werden");
    tmux.Command("b");
    ASSERT_TRUE(tmux.WaitForRow(2, "e004 :"));

    // A search for bytes, then for a text typed with a capital.
    tmux.Command("s 3b 81");
    ASSERT_TRUE(tmux.WaitForRow(15, "gefunden bei $e009"));
    EXPECT_EQ(tmux.Row(3), "e009 : 3b81fd   dbnz $81,$e009 <warte>");
    EXPECT_TRUE(tmux.Row(17).starts_with("e009 :  3b 81 fd 81 9d 48 61 6c")) << tmux.Row(17);
    tmux.Type("s \"Hallo\"");
    ASSERT_TRUE(tmux.WaitForRow(14, ">s \"Hallo\""));
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForRow(15, "gefunden bei $e00e"));

    // F9 goes back where s left, twice.
    tmux.Keys("F9");
    ASSERT_TRUE(tmux.WaitForRow(3, "e009 :"));
    tmux.Keys("F9");
    ASSERT_TRUE(tmux.WaitForRow(2, "e004 :"));

    // u with a name, typed in capitals.
    tmux.Command("u LOOP");
    ASSERT_TRUE(tmux.WaitForRow(3, "e007 : 20fe     bra $e007 <loop>"));
    tmux.Command("u nirgends");
    ASSERT_TRUE(tmux.WaitForRow(15, "ungueltige Adresse 'nirgends'"));

    // F1, and F1 again: the second page of the help box.
    tmux.Keys("F1");
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Row(4).find("SHORT HELP") != std::string::npos; }));
    tmux.Keys("F1");
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Row(4).find("SHORT HELP - PAGE 2") != std::string::npos; }));
    EXPECT_NE(tmux.Row(6).find("f or F8             follow the jump or branch on the first row"), std::string::npos);
    tmux.Keys("Space");
    ASSERT_TRUE(tmux.WaitForRow(2, "loop:"));

    // The listing has the name lines, and counts them.
    tmux.Command("u warte");
    ASSERT_TRUE(tmux.WaitForRow(2, "warte:"));
    tmux.Command("output e00e");
    ASSERT_TRUE(tmux.WaitForRow(15, "Es wurden 5 Zeilen nach KORV.OUT geschrieben."));
    const std::string listing = ReadFile(directory.Path() / "KORV.OUT");
    EXPECT_TRUE(
        listing.ends_with("\r\n\r\nwarte:\r\ne009 : 3b81fd   dbnz $81,$e009 <warte>\r\ne00c : 81       rts\r\n"
                          "\r\ne00d : 9d       nop\r\n"))
        << listing;

    tmux.Keys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);
}

// An S-record file as sdld6808 writes it, with SP offsets: the viewer
// starts at the lowest address, names both regions, shows each prefixed
// instruction as one line, and korv --list gives the same lines.
TEST_F(Terminal, SRecordFileWithTheStackPointerPage) {
    TempDirectory directory;
    // lda #$10 / sta $0080 / lda 2,sp / sta $1234,sp / dbnz 1,sp,* / bra
    // $e000 / rts at e000, and the reset vector at fffe; S9 names 0000.
    directory.Write("prog.s19",
                    "S116E000A610C700809EE6029ED712349E6B01FC20EE8136\r\n"
                    "S105FFFEE0001D\r\n"
                    "S9030000FC\r\n");
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "prog.s19"));
    ASSERT_TRUE(tmux.WaitForRow(17, "e000 :")) << tmux.ScreenText();
    const std::vector<std::string> screen = tmux.Screen();
    ASSERT_GE(screen.size(), 25u);
    EXPECT_EQ(screen[1], "e000 : a610     lda #$10");
    EXPECT_EQ(screen[2], "e002 : c70080   sta $0080");
    EXPECT_EQ(screen[3], "e005 : 9ee602   lda $02,sp");
    EXPECT_EQ(screen[4], "e008 : 9ed71234 sta $1234,sp");
    EXPECT_EQ(screen[5], "e00c : 9e6b01fc dbnz $01,sp,$e00c");
    EXPECT_EQ(screen[6], "e010 : 20ee     bra $e000");
    EXPECT_EQ(screen[7], "");
    EXPECT_EQ(screen[8], "e012 : 81       rts");
    EXPECT_EQ(screen[14], "Speicher von $E000 bis $FFFF geladen (2 Bereiche) - F1 fuer Hilfe druecken!");

    // An address word the viewer cannot read leaves the window where it is.
    tmux.Command("u e00z");
    ASSERT_TRUE(tmux.WaitForRow(15, "ungueltige Adresse 'e00z'"));
    EXPECT_EQ(tmux.Row(2), "e000 : a610     lda #$10");
    tmux.Command("u fffe");
    ASSERT_TRUE(tmux.WaitForRow(2, "fffe : e000     sub $00,x"));
    tmux.Keys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);

    const CommandResult listed =
        RunShell("cd " + Quoted(directory.Path().string()) + " && " + Quoted(kKorv) + " --list prog.s19");
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.output,
              "e000 : a610     lda #$10\n"
              "e002 : c70080   sta $0080\n"
              "e005 : 9ee602   lda $02,sp\n"
              "e008 : 9ed71234 sta $1234,sp\n"
              "e00c : 9e6b01fc dbnz $01,sp,$e00c\n"
              "e010 : 20ee     bra $e000\n"
              "\n"
              "e012 : 81       rts\n"
              "\n"
              "fffe : e000     sub $00,x\n");
}

// The analysed view in a real terminal: Alt+A as tmux sends it, the command
// a, and f from the reset vector's word.
TEST_F(Terminal, AnalysedViewOnAltAAndTheCommand) {
    TempDirectory directory;
    // e000 jsr e008 / bra e000 / "Hal" (never reached) / e008 rts; the reset
    // vector at fffe.
    directory.Write("prog.s19",
                    "S10CE000CDE00820FB48616C81AD\r\n"
                    "S105FFFEE0001D\r\n"
                    "S9030000FC\r\n");
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "prog.s19"));
    ASSERT_TRUE(tmux.WaitForRow(2, "e000 : cde008   jsr $e008")) << tmux.ScreenText();
    tmux.Keys("M-a");
    ASSERT_TRUE(tmux.WaitForRow(2, "reset:")) << tmux.ScreenText();
    EXPECT_EQ(tmux.Row(3), "e000 : cde008   jsr sub_E008            ; Sprung von e003, fffe");
    EXPECT_EQ(tmux.Row(4), "e003 : 20fb     bra reset");
    EXPECT_EQ(tmux.Row(6), "e005 : 48616c   db $48,$61,$6c");
    EXPECT_EQ(tmux.Row(7), "sub_E008:");
    EXPECT_EQ(tmux.Row(15), "Ansicht mit Analyse: Code und Daten getrennt, mit Namen und Querverweisen");
    tmux.Command("u fffe");
    ASSERT_TRUE(tmux.WaitForRow(2, "fffe : e000     dw reset"));
    tmux.Command("f");
    ASSERT_TRUE(tmux.WaitForRow(2, "reset:"));
    tmux.Command("a");
    ASSERT_TRUE(tmux.WaitForRow(2, "e000 : cde008   jsr $e008"));
    tmux.Keys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(Terminal, TooSmallTerminalIsRefused) {
    TempDirectory directory;
    directory.Write("prog.bin", "\x9D");
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "prog.bin", 20));
    EXPECT_EQ(tmux.WaitForExit(), 255);
    const std::string after = tmux.Tmux("capture-pane -p -J -t korv").output;
    EXPECT_NE(after.find("Das Terminal ist zu klein: KORV braucht mindestens 80 Spalten und 21 Zeilen."),
              std::string::npos)
        << after;
}

// The SYSCODE example's routine (SUMME.S19) stepped with F10 in a real
// terminal, A set by hand after its load, the sum appearing in the dump;
// reset takes it back.
TEST_F(Terminal, SessionSteppingTheSyscodeRoutineAndStoppingARunWithAKey) {
    TempDirectory directory;
    directory.Write("SUMME.S19", "S10A0101B680BB81B78281C7\nS9030000FC\n");
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "SUMME.S19"));
    ASSERT_TRUE(tmux.WaitForRow(2, "0101 : b680     lda $80")) << tmux.ScreenText();
    tmux.Command("d 80");
    ASSERT_TRUE(tmux.WaitForRow(17, "0080 :  00 00 00"));
    tmux.Keys("F10");
    ASSERT_TRUE(tmux.WaitForRow(15, "A=00 H:X=0000 SP=00FF PC=0103 --I-Z- 3 Takte"));
    EXPECT_TRUE(tmux.Row(2).starts_with("0103 : bb81     add $81")) << tmux.Row(2);
    tmux.Command("reg a=14");
    ASSERT_TRUE(tmux.WaitForRow(15, "A=14 H:X=0000 SP=00FF PC=0103"));
    tmux.Keys("F10");
    tmux.Keys("F10");
    ASSERT_TRUE(tmux.WaitForRow(15, "A=14 H:X=0000 SP=00FF PC=0107 --I--- 9 Takte"));
    EXPECT_TRUE(tmux.Row(17).starts_with("0080 :  00 00 14")) << tmux.Row(17);

    // reset: memory as loaded, the start state.
    tmux.Command("reset");
    ASSERT_TRUE(tmux.WaitForRow(15, "A=00 H:X=0000 SP=00FF PC=0101 --I--- 0 Takte"));
    EXPECT_TRUE(tmux.Row(17).starts_with("0080 :  00 00 00")) << tmux.Row(17);
    tmux.Keys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(Terminal, AKeyStopsARunningProgram) {
    TempDirectory directory;
    directory.Write("loop.bin", "\x20\xFE");  // bra to itself
    TmuxSession tmux;
    ASSERT_TRUE(tmux.StartKorv(directory.Path(), "loop.bin 0xe000 0xe000"));
    ASSERT_TRUE(tmux.WaitForRow(2, "e000 : 20fe     bra $e000")) << tmux.ScreenText();
    tmux.Command("g");
    tmux.Keys("Space");
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Row(15).starts_with("A=00 H:X=0000 SP=00FF PC=E000"); }));
    EXPECT_TRUE(tmux.Row(15).ends_with("Takte  unterbrochen")) << tmux.Row(15);
    tmux.Keys("Escape");
    EXPECT_EQ(tmux.WaitForExit(), 0);
}

}  // namespace
}  // namespace korv
