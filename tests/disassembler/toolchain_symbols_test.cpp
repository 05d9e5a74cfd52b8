// Names read from the files that real tools write: the NoICE file of
// sdld6808 -j beside its S-record file, and velco's PROG.sym for the machine
// code of a compiled program, shown where the labels are.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "program_file.h"
#include "shell_output.h"
#include "symbol_file.h"
#include "temp_directory.h"
#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::CommandOutput;
using testing::DefaultSetup;
using testing::TempDirectory;
using testing::ViewerTest;

int RunShell(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The BASIC part of a .dat file: "CCTRL-BASIC", the byte count, the bytes
// as decimal numbers (the program's bytes from address 4 on).
std::vector<std::uint8_t> DatBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string header;
    std::size_t count = 0;
    in >> header >> count;
    std::vector<std::uint8_t> bytes;
    for (unsigned value = 0; bytes.size() < count && in >> value;) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// A program with global labels, a local one (1$, which the linker does not
// name) and a variable in a second area, assembled and linked by the tool
// chain to prog.s19 and prog.noi.
constexpr const char* kProgram =
    "\t.area CODE (ABS)\n"
    "\t.org 0xe000\n"
    "start::\tmov #10,*zaehler\n"
    "loop::\tjsr warte\n"
    "\tdbnz *zaehler,loop\n"
    "\trts\n"
    "warte::\tlda #0x20\n"
    "1$:\tdeca\n"
    "\tbne 1$\n"
    "\trts\n"
    "\t.area DATA (ABS)\n"
    "\t.org 0x80\n"
    "zaehler:: .ds 1\n";

// What the listing of that program is, worked out from its source: a line
// "name:" before each global label, the names after the addresses of
// zaehler, loop and warte, none after the immediates and the local label.
constexpr const char* kListing =
    "start:\n"
    "e000 : 6e0a80   mov #$0a,$80 <zaehler>\n"
    "loop:\n"
    "e003 : cde00a   jsr $e00a <warte>\n"
    "e006 : 3b80fa   dbnz $80 <zaehler>,$e003 <loop>\n"
    "e009 : 81       rts\n"
    "\n"
    "warte:\n"
    "e00a : a620     lda #$20\n"
    "e00c : 4a       deca\n"
    "e00d : 26fd     bne $e00c\n"
    "e00f : 81       rts\n"
    "\n";

class Toolchain : public ViewerTest {
protected:
    void SetUp() override {
        ASSERT_EQ(RunShell("command -v sdas6808 && command -v sdld6808"), 0)
            << "sdas6808 and sdld6808 (Debian package sdcc) are needed for this test";
        directory_.Write("prog.s", kProgram);
        ASSERT_EQ(RunShell("cd " + Quoted(directory_.Path()) +
                           " && sdas6808 -los prog.rel prog.s && sdld6808 -n -j -s prog.s19 prog.rel"),
                  0);
    }
    TempDirectory directory_;
};

TEST_F(Toolchain, ListShowsTheGlobalLabelsOfTheNoiceFile) {
    const auto [code, listing] = CommandOutput("cd " + Quoted(directory_.Path()) + " && " + Quoted(KORV_PATH) +
                                               " --list --symbols prog.noi prog.s19");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(listing, kListing);
    // Without the names the lines are the instructions alone.
    const auto [plainCode, plain] =
        CommandOutput("cd " + Quoted(directory_.Path()) + " && " + Quoted(KORV_PATH) + " --list prog.s19");
    EXPECT_EQ(plainCode, 0);
    EXPECT_EQ(plain.find('<'), std::string::npos) << plain;
    EXPECT_EQ(plain.find(':' + std::string("\n")), std::string::npos) << plain;
}

// The assembler's symbol table (-s) holds the local names the NoICE file
// lacks; in a relocatable area they count from the module's place in the
// area, which the linker's map (-m) gives through a global name beside them.
TEST_F(Toolchain, AssemblerSymbolTableAndLinkerMapNameLocalLabels) {
    directory_.Write("rel.s",
                     "\t.area CSEG (REL,CON)\n"
                     "pad:\tnop\n"  // the module's first byte: no global name here
                     "main::\tbsr warte\n"
                     "\tbra main\n"
                     "warte:\tlda #3\n"
                     "weiter:\tdeca\n"
                     "\tbne weiter\n"
                     "\trts\n");
    ASSERT_EQ(RunShell("cd " + Quoted(directory_.Path()) +
                       " && sdas6808 -os rel.rel rel.s && sdld6808 -m -b CSEG=0xe100 -i rel.ihx rel.rel"),
              0);
    const std::string korv = "cd " + Quoted(directory_.Path()) + " && " + Quoted(KORV_PATH) + " --list ";
    const auto [code, listing] = CommandOutput(korv + "--symbols rel.sym --symbols rel.map rel.ihx");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(listing,
              "pad:\n"
              "e100 : 9d       nop\n"
              "main:\n"
              "e101 : ad02     bsr $e105 <warte>\n"
              "e103 : 20fc     bra $e101 <main>\n"
              "\n"
              "warte:\n"
              "e105 : a603     lda #$03\n"
              "weiter:\n"
              "e107 : 4a       deca\n"
              "e108 : 26fd     bne $e107 <weiter>\n"
              "e10a : 81       rts\n"
              "\n");
    // The map alone names the global label only; the symbol table alone
    // cannot place the relocatable names.
    const auto [mapCode, mapOnly] = CommandOutput(korv + "--symbols rel.map rel.ihx");
    EXPECT_EQ(mapCode, 0);
    EXPECT_NE(mapOnly.find("main:\n"), std::string::npos) << mapOnly;
    EXPECT_EQ(mapOnly.find("warte"), std::string::npos) << mapOnly;
    const auto [symCode, symOnly] = CommandOutput(korv + "--symbols rel.sym rel.ihx");
    EXPECT_EQ(symCode, 0);
    EXPECT_EQ(symOnly.find(':' + std::string("\n")), std::string::npos) << symOnly;

    // In an absolute area the symbol table alone names every label.
    const auto [absCode, absolute] = CommandOutput("cd " + Quoted(directory_.Path()) + " && " + Quoted(KORV_PATH) +
                                                   " --list --symbols prog.sym prog.s19");
    EXPECT_EQ(absCode, 0);
    EXPECT_EQ(absolute, kListing);
}

// SDCC's files for a C program: a static function is in the symbol table
// only, relative to the module's code area; the linker's relocated listing
// (.rst) says where it landed.
TEST_F(Toolchain, SdccSymbolTableAndMapPlaceAStaticFunction) {
    directory_.Write("c.c",
                     "static unsigned char twice(unsigned char x) { return x + x; }\n"
                     "volatile unsigned char v;\n"
                     "void main(void) { for (;;) v = twice(v); }\n");
    ASSERT_EQ(RunShell("cd " + Quoted(directory_.Path()) + " && sdcc -mhc08 c.c"), 0)
        << "sdcc -mhc08 (Debian package sdcc) is needed for this test";
    std::ifstream rst(directory_.Path() / "c.rst");
    std::string address;
    for (std::string line; std::getline(rst, line);)
        if (line.find(" _twice:") != std::string::npos) address = line.substr(line.find_first_not_of(' '), 4);
    ASSERT_EQ(address.size(), 4u) << "no _twice: in c.rst";
    for (char& c : address) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto [code, listing] = CommandOutput("cd " + Quoted(directory_.Path()) + " && " + Quoted(KORV_PATH) +
                                               " --list --symbols c.sym --symbols c.map c.s19");
    EXPECT_EQ(code, 0);
    EXPECT_NE(listing.find("_twice:\n" + address + " : "), std::string::npos) << address << "\n" << listing;
    EXPECT_NE(listing.find("_main:\n"), std::string::npos) << listing;
}

TEST_F(Toolchain, ListRefusesASymbolFileItCannotReadOnStandardError) {
    directory_.Write("bad.sym", "start = $e000\nloop $e003\n");
    const std::string korv = "cd " + Quoted(directory_.Path()) + " && " + Quoted(KORV_PATH) +
        " --list --symbols prog.noi --symbols bad.sym prog.s19";
    const auto [code, listing] = CommandOutput(korv + " 2>/dev/null");
    EXPECT_EQ(code, 255);
    EXPECT_EQ(listing, "");
    const auto [sameCode, errors] = CommandOutput(korv + " 2>&1 >/dev/null");
    EXPECT_EQ(sameCode, 255);
    EXPECT_EQ(errors,
              "\nDie Symboldatei bad.sym kann in Zeile 2 nicht gelesen werden: erwartet wird \n"
              "NAME = $ADRESSE, NAME EQU $ADRESSE oder DEF NAME 0xADRESSE \n");
}

TEST_F(Toolchain, WindowShowsTheGlobalLabelsOfTheNoiceFile) {
    const Result<LoadedFile> file =
        LoadProgramFile(directory_.Path() / "prog.s19", "prog.s19", FileFormat::Detect, std::nullopt, memory_);
    ASSERT_TRUE(file) << file.Failure();
    const Result<std::vector<NamedAddress>> names = LoadSymbolFile(directory_.Path() / "prog.noi", "prog.noi");
    ASSERT_TRUE(names) << names.Failure();
    SymbolTable symbols;
    symbols.Add(*names);
    EXPECT_EQ(symbols.AddressOf("s_CODE"), std::nullopt) << "the linker's own names are left out";
    EXPECT_EQ(symbols.AddressOf(".__.ABS."), std::nullopt);
    ViewerSetup setup = DefaultSetup();
    setup.origin = 0xE000;
    setup.startAddress = 0xE000;
    setup.fileSize = 16;
    setup.symbols = &symbols;
    Start(setup);
    // The window's eleven rows are the listing's first eleven lines.
    std::istringstream lines(kListing);
    int row = 2;
    for (std::string line; row <= 12 && std::getline(lines, line); ++row) EXPECT_EQ(Row(row), line) << "row " << row;
    Enter("u zaehler");
    EXPECT_EQ(Row(2), "zaehler:");
    EXPECT_EQ(Row(3).substr(0, 7), "0080 : ");
}

class VelcoSymbols : public ViewerTest {};

// examples/INLINE.BAS puts its byte code at UPROGBASE = $8000 and its
// variables from URAMBASE = $0080 (WERT, RUNDEN); the machine code of its
// routines VERDOPPLE and WARTE follows END. Loaded where the board holds
// it, with the names velco -l wrote, the routines read as their source.
TEST_F(VelcoSymbols, CompiledProgramShowsItsLabelsAndVariables) {
    TempDirectory directory;
    std::filesystem::copy_file(EXAMPLES_DIR "/INLINE.BAS", directory.Path() / "INLINE.BAS");
    ASSERT_EQ(RunShell("cd " + Quoted(directory.Path()) + " && " + Quoted(VELCO_PATH) + " -l INLINE.BAS"), 0);
    const std::vector<std::uint8_t> bytes = DatBytes(directory.Path() / "INLINE.dat");
    ASSERT_EQ(bytes.size(), 48u);
    for (std::size_t i = 0; i < bytes.size(); ++i) memory_.Set(static_cast<std::uint32_t>(0x8004 + i), bytes[i]);

    const Result<std::vector<NamedAddress>> names = LoadSymbolFile(directory.Path() / "INLINE.sym", "INLINE.sym");
    ASSERT_TRUE(names) << names.Failure();
    SymbolTable symbols;
    symbols.Add(*names);
    ViewerSetup setup = DefaultSetup();
    setup.origin = 0x8004;
    setup.startAddress = 0x8004;
    setup.fileSize = bytes.size();
    setup.symbols = &symbols;
    Start(setup);

    Enter("u verdopple");
    const char* routine[] = {
        "VERDOPPLE:",
        "8022 : b680     lda $80 <WERT>",
        "8024 : 48       lsla",
        "8025 : 2402     bcc $8029 <VERDOPPLE_OK>",
        "8027 : a6ff     lda #$ff",
        "VERDOPPLE_OK:",
        "8029 : b780     sta $80 <WERT>",
        "802b : 81       rts",
        "",
        "WARTE:",
        "802c : be81     ldx $81 <RUNDEN>",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Row(2 + i), routine[i]) << "row " << 2 + i;

    Enter("u warte_schleife");
    EXPECT_EQ(Row(2), "WARTE_SCHLEIFE:");
    EXPECT_EQ(Row(3), "802e : 9d       nop");
    EXPECT_EQ(Row(4), "802f : 5bfd     dbnzx $802e <WARTE_SCHLEIFE>");
    EXPECT_EQ(Row(5), "8031 : 81       rts");
}

}  // namespace
}  // namespace korv
