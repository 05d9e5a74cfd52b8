// Diagnostics of the real program in the gnu form, read by a real client:
// Vim's quickfix list must land on the right file, line, column and text.
#include <gtest/gtest.h>

#include <string>

#include "velco_program_fixture.h"

namespace {

using velco::testing::RunShellCommand;
using velco::testing::VelcoProgram;

class VelcoGnuDiagnostics : public VelcoProgram {
protected:
    // A project whose main file includes a library that includes another
    // file, with faults in each of them and an IF left open in the inner file.
    void WriteProject() {
        Write("MyProj/Main.Bas", "' Hauptprogramm\r\nINCLUDE \"LIB\\UTILS.BAS\"\r\nBAUD 96OO\r\nGOTO ENDE_FEHLT\r\n");
        Write("MyProj/Lib/Utils.bas", "' Werkzeuge\r\nINCLUDE \"LIB\\INNER.BAS\"\r\nDEFINE Z BYTE\r\nZ = 1 << 2\r\n");
        Write("MyProj/Lib/Inner.BAS", "' innen\r\n\r\nIF 1 THEN\r\n  PRINT 1 : BAUD Q\r\n");
    }
};

const std::string kExpectedErrors =
    "Lib/Inner.BAS:4:18: Fehler: Konstante statt 'Q' erwartet bei BAUD\n"
    "Lib/Utils.bas:4:7: Fehler: ung\xC3\xBCltiger Vergleichsoperator '<<' bei Zuweisung\n"
    "Main.Bas:3:6: Fehler: Konstante statt '96OO' erwartet bei BAUD\n"
    "Main.Bas:4:6: Fehler: Sprungziel 'ENDE_FEHLT' nicht gefunden\n"
    "Lib/Inner.BAS:3:1: Fehler: IF ohne END IF\n";

TEST_F(VelcoGnuDiagnostics, GoToStandardErrorWithTheRealCaseOfEachFile) {
    WriteProject();
    const auto run = RunSplit("--diagnostics=gnu main.bas", "MyProj");
    EXPECT_EQ(run.errors, kExpectedErrors);
    EXPECT_EQ(run.result.output, "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n5 Fehler gefunden\n");
    EXPECT_EQ(run.result.status, 255);

    // The classic form of the same run: every line on standard output.
    const auto classic = RunSplit("main.bas", "MyProj");
    EXPECT_EQ(classic.errors, "");
    EXPECT_NE(classic.result.output.find("Zeile 2: Konstante statt 'Q' erwartet bei BAUD\n"), std::string::npos);
}

TEST_F(VelcoGnuDiagnostics, NamesFilesOutsideTheCurrentDirectoryByTheirAbsolutePath) {
    Write("Elsewhere/P.BAS", "BAUD X\r\n");
    Write("Here/.keep", "");
    const auto run = RunSplit("--diagnostics=gnu ../elsewhere/p.bas", "Here");
    EXPECT_EQ(run.errors,
              (dir_ / "Elsewhere/P.BAS").lexically_normal().string() +
                  ":1:6: Fehler: Konstante statt 'X' erwartet bei BAUD\n");
}

TEST_F(VelcoGnuDiagnostics, LandInVimsQuickfixListOnTheRightFileLineAndText) {
    WriteProject();
    const auto run = RunSplit("--diagnostics=gnu main.bas", "MyProj");
    ASSERT_EQ(run.errors, kExpectedErrors);
    Write("MyProj/errors.txt", run.errors);
    // The errorformat the README gives for the gnu form.
    Write("MyProj/read.vim",
          "set errorformat=%E%f:%l:%c:\\ Fehler:\\ %m,%E%f:%l:\\ Fehler:\\ %m,"
          "%W%f:%l:%c:\\ Warnung:\\ %m,%W%f:%l:\\ Warnung:\\ %m,%Evelco:\\ Fehler:\\ %m\n"
          "cgetfile errors.txt\n"
          "let s:lines = []\n"
          "for s:e in getqflist()\n"
          "  call add(s:lines, bufname(s:e.bufnr) . '|' . s:e.lnum . '|' . s:e.col . '|' . s:e.type . '|' . "
          "s:e.valid . '|' . s:e.text)\n"
          "endfor\n"
          "call writefile(s:lines, 'quickfix.txt')\n"
          "qa!\n");
    const auto vim = RunShellCommand(
        "cd '" + (dir_ / "MyProj").string() + "' && LC_ALL=C.UTF-8 vim -es -N -u NONE -i NONE -S read.vim",
        dir_ / "vim_output.txt");
    ASSERT_EQ(vim.status, 0) << "vim (scripts/install-deps.sh installs it): " << vim.output;
    EXPECT_EQ(Read("MyProj/quickfix.txt"),
              "Lib/Inner.BAS|4|18|E|1|Konstante statt 'Q' erwartet bei BAUD\n"
              "Lib/Utils.bas|4|7|E|1|ung\xC3\xBCltiger Vergleichsoperator '<<' bei Zuweisung\n"
              "Main.Bas|3|6|E|1|Konstante statt '96OO' erwartet bei BAUD\n"
              "Main.Bas|4|6|E|1|Sprungziel 'ENDE_FEHLT' nicht gefunden\n"
              "Lib/Inner.BAS|3|1|E|1|IF ohne END IF\n");
}

}  // namespace
