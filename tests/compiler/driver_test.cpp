#include <gtest/gtest.h>

#include <sstream>

#include "compile_helpers.h"
#include "core/compiler_context.h"
#include "core/emission.h"
#include "driver/dat_writer.h"
#include "driver/driver.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

std::string RunVelco(const std::string& commandLine, MemoryFileSystem& files, int& status, RunOptions options = {}) {
    std::ostringstream out;
    status = RunCompiler(commandLine, out, files, options);
    return out.str();
}

TEST(Driver, WithoutArgumentShowsTheUsage) {
    MemoryFileSystem files;
    int status = 0;
    EXPECT_EQ(RunVelco("", files, status),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\nAufruf: VELCO datei.bas\nOptionen: "
              "velco --help\n");
    EXPECT_EQ(status, 255);
    EXPECT_EQ(RunVelco("   ", files, status),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\nAufruf: VELCO datei.bas\nOptionen: "
              "velco --help\n");
}

TEST(Driver, RefusesWildcardsEvenWhenFilesMatch) {
    MemoryFileSystem files;
    files.Add("*.BAS", "PRINT 1\r\n");
    files.Add("A.BAS", "PRINT 1\r\n");
    int status = 0;
    EXPECT_EQ(RunVelco("*.BAS", files, status),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\nAufruf: VELCO datei.bas\nOptionen: "
              "velco --help\n");
    EXPECT_EQ(status, 255);
    RunVelco("A?.BAS", files, status);
    EXPECT_EQ(status, 255);
}

TEST(Driver, ReportsAMissingSourceFile) {
    MemoryFileSystem files;
    int status = 0;
    EXPECT_EQ(RunVelco(" prog.bas ", files, status),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\nDatei 'PROG.BAS' nicht gefunden.\n");
    EXPECT_EQ(status, 255);
}

TEST(Driver, AProgramOfCommentsGivesTheFourLineFile) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "' nur ein Kommentar\r\n\r\n   ' noch einer\r\n");
    int status = 0;
    EXPECT_EQ(RunVelco("prog.bas", files, status),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n"
              "2 BASIC-Bytes, 0 SYS-Bytes und 0 RAM-Bytes belegt\n");
    EXPECT_EQ(status, 0);
    ASSERT_NE(files.Find("PROG.dat"), nullptr);
    EXPECT_EQ(*files.Find("PROG.dat"), "CCTRL-BASIC\r\n2\r\n255 255 \r\n0\r\n");
}

TEST(Driver, NamesTheOutputAfterTheSourceWhateverItsExtension) {
    for (const auto& [source, dat] : std::vector<std::pair<std::string, std::string>>{
             {"X.TXT", "X.dat"}, {"NOEXT", "NOEXT.dat"}, {"A.B.C", "A.B.dat"}, {"DIR\\P.BAS", "DIR/P.dat"}}) {
        MemoryFileSystem files;
        files.Add(source, "PRINT\r\n");
        int status = 0;
        RunVelco(source, files, status);
        EXPECT_EQ(status, 0) << source;
        EXPECT_NE(files.Find(dat), nullptr) << source;
    }
}

TEST(Driver, DeletesAnOldDatFileEvenWhenCompilationFails) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "BAUD X\r\n");
    files.Add("PROG.DAT", "old");
    int status = 0;
    EXPECT_EQ(RunVelco("PROG.BAS", files, status),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n"
              "Zeile 1: Konstante statt 'X' erwartet bei BAUD\n1 Fehler gefunden\n");
    EXPECT_EQ(status, 255);
    EXPECT_EQ(files.Find("PROG.dat"), nullptr);
}

TEST(Driver, EndsTheProgramWithOneOrTwoEndBytes) {
    // Odd code length: one 0xFF makes the count even; even length needs two.
    EXPECT_EQ(Compile("END").basic, Hex("FF FF"));
    EXPECT_EQ(Compile("PRINT").basic, Hex("26 FF"));
    EXPECT_EQ(Compile("PAUSE 1").basic, Hex("27 02 FF FF"));
}

TEST(Driver, ContinuesAfterErrorsAndCountsThem) {
    const CompileOutcome outcome = Compile("BAUD X\nPRINT 1\nTOG 1 : TOG 2");
    EXPECT_EQ(outcome.messages,
              (Lines{"Zeile 1: Konstante statt 'X' erwartet bei BAUD", "Zeile 3: Bitport statt '1' erwartet bei TOG",
                     "Zeile 3: Bitport statt '2' erwartet bei TOG", "3 Fehler gefunden"}));
}

TEST(Driver, WarningsDoNotStopTheOutput) {
    const CompileOutcome outcome = Compile("DEFINE WAIT BYTE");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.datWritten);
}

TEST(Driver, StopsWhenTheImageIsFull) {
    RunOptions small;
    small.imageLimit = 8099;
    std::string source;
    // Each line emits 55 07 02: 3 bytes; 2699 lines reach address 8101.
    for (int i = 0; i < 2700; ++i) source += "PAUSE 7\n";
    const CompileOutcome outcome = Compile(source, {}, small);
    EXPECT_EQ(outcome.output.substr(0, 61), "\nVeltrix/BASIC-Compiler Version 0.91 - 8100 BASIC-Bytes frei\n");
    EXPECT_EQ(outcome.messages, (Lines{"Zeile 2699: Programm zu lang"}));
    EXPECT_EQ(outcome.status, 255);
    EXPECT_FALSE(outcome.datWritten);
}

TEST(Driver, TheLastImageByteIsStillUsable) {
    // 65532 bytes of code fill addresses 4..65535 exactly; the END byte then
    // finds no room.
    std::string source = "TABLE T BYTE\n";
    for (int i = 0; i < 65532 / 4; ++i) source += "1 2 3 4\n";
    source += "TABEND\n";
    EXPECT_EQ(Compile(source).messages.back(), "Zeile " + std::to_string(65532 / 4 + 3) + ": Programm zu lang");
    std::string fits = "TABLE T BYTE\n";
    for (int i = 0; i < 65530 / 2; ++i) fits += "1 2\n";
    fits += "TABEND\n";
    const CompileOutcome outcome = Compile(fits);
    EXPECT_EQ(outcome.status, 0) << outcome.messages.back();
    EXPECT_EQ(outcome.basic.size(), 65532u);
}

TEST(Driver, StopsWhenTheSymbolListIsFull) {
    std::string source;
    // 40 names are predefined; the 4961st program entry is the 5001st.
    for (int i = 0; i < 4961; ++i) source += "#L" + std::to_string(i) + "\n";
    const CompileOutcome outcome = Compile(source);
    EXPECT_EQ(outcome.messages, (Lines{"Zeile 4961: Kein weiterer Platz in der Liste"}));
    EXPECT_EQ(outcome.status, 255);
    EXPECT_FALSE(outcome.datWritten);

    source.resize(source.rfind("#L4960"));
    EXPECT_EQ(Compile(source).status, 0);
}

TEST(Driver, LfOnlySourcesCompileLikeCrLfSources) {
    MemoryFileSystem dos, unix;
    const std::string program = "DEFINE X BYTE\nX = 1\nBAUD Y\nPRINT X\n";
    std::string crlf;
    for (char ch : program) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    dos.Add("P.BAS", crlf);
    unix.Add("P.BAS", program);
    int s1 = 0, s2 = 0;
    EXPECT_EQ(RunVelco("P.BAS", dos, s1), RunVelco("P.BAS", unix, s2));
    dos.Add("P.BAS", crlf.substr(0, crlf.find("BAUD")) + "PRINT X\r\n");
    unix.Add("P.BAS", program.substr(0, program.find("BAUD")) + "PRINT X\n");
    RunVelco("P.BAS", dos, s1);
    RunVelco("P.BAS", unix, s2);
    EXPECT_EQ(s1, 0);
    EXPECT_EQ(*dos.Find("P.dat"), *unix.Find("P.dat"));
}

TEST(DatWriter, WritesThirtyTwoValuesPerLine) {
    std::ostringstream out;
    MemoryFileSystem files;
    Compiler c(out, files);
    c.output.image.Create(65535);
    for (int i = 0; i < 33; ++i) EmitByte(c, i == 32 ? 255 : i % 8);
    c.output.sysBytes = std::string(31, '\x07');
    std::string basicLine;
    for (int i = 0; i < 32; ++i) basicLine += std::to_string(i % 8) + " ";
    std::string sysLine;
    for (int i = 0; i < 31; ++i) sysLine += "7 ";
    EXPECT_EQ(DatFileText(c), "CCTRL-BASIC\r\n33\r\n" + basicLine + "\r\n255 \r\n31\r\n" + sysLine);

    c.output.sysBytes += '\x07';
    EXPECT_EQ(DatFileText(c), "CCTRL-BASIC\r\n33\r\n" + basicLine + "\r\n255 \r\n32\r\n" + sysLine + "7 \r\n");
}

TEST(DatWriter, AFullLastLineIsTheLastDataLine) {
    std::ostringstream out;
    MemoryFileSystem files;
    Compiler c(out, files);
    c.output.image.Create(65535);
    for (int i = 0; i < 32; ++i) EmitByte(c, 0);
    std::string zeros;
    for (int i = 0; i < 32; ++i) zeros += "0 ";
    EXPECT_EQ(DatFileText(c), "CCTRL-BASIC\r\n32\r\n" + zeros + "\r\n0\r\n");
}

}  // namespace
}  // namespace velco::testing
