// Symbol files in the forms the tools write, and what is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "symbol_file.h"
#include "temp_directory.h"

namespace korv {
namespace {

Result<std::vector<NamedAddress>> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadSymbolFile(in, "prog.sym");
}

std::vector<std::pair<std::string, std::uint16_t>> Names(const Result<std::vector<NamedAddress>>& load) {
    std::vector<std::pair<std::string, std::uint16_t>> names;
    if (load)
        for (const NamedAddress& entry : *load) names.emplace_back(entry.name, entry.address);
    return names;
}

using Pairs = std::vector<std::pair<std::string, std::uint16_t>>;

TEST(SymbolFile, VelcoSymFile) {
    // As velco -l writes it: CR LF, comment lines, four upper-case digits.
    const Result<std::vector<NamedAddress>> load =
        Read("; Symbole von PROG.BAS\r\n; ohne Variablen: URAMBASE fehlt\r\n\r\nSTART = $E000\r\nWARTE = $E01D\r\n");
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(Names(load), (Pairs{{"START", 0xE000}, {"WARTE", 0xE01D}}));
}

TEST(SymbolFile, EquatesWithCommentsAndAnyCaseAndNotation) {
    const Result<std::vector<NamedAddress>> load =
        Read("PORTA EQU $0000 ; Port A\nddra\tequ\t$4\nTimer_1 Equ 0x20;Zeitgeber\nx.y = $ffff\n   ; eingerueckt\n");
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(Names(load), (Pairs{{"PORTA", 0x0000}, {"ddra", 0x0004}, {"Timer_1", 0x0020}, {"x.y", 0xFFFF}}));
}

TEST(SymbolFile, NoiceFileFromTheLinkerWithoutItsAreaNames) {
    // What sdld6808 -j wrote for a program with the areas CODE (absolute)
    // and DATA and the global labels start, loop, warte and var.
    const Result<std::vector<NamedAddress>> load = Read(
        "DEF l_CODE 0x0\nDEF l__CODE 0x0\nDEF s_CODE 0x0\nDEF s_CODE0 0x0\nDEF s_DATA 0x0\nDEF s__CODE 0x0\n"
        "DEF l_DATA 0x2\nDEF l_CODE0 0xE\nDEF start 0xE000\nDEF loop 0xE007\nDEF warte 0xE009\n"
        "DEF .__.ABS. 0x0\nDEF var 0x0\nLOAD prog.ihx\n");
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(Names(load), (Pairs{{"start", 0xE000}, {"loop", 0xE007}, {"warte", 0xE009}, {"var", 0x0000}}));
}

TEST(SymbolFile, NoiceFileKeepsANameThatOnlyLooksLikeAnAreaName) {
    // s_x without l_x is a program's own name; lines other than DEF say
    // nothing about names, whatever they hold.
    const Result<std::vector<NamedAddress>> load =
        Read("FILE prog.c\nDEF s_x 0x10\nDEF l_y 0x11\nwhat ever = here\nLOAD prog.s19\n");
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(Names(load), (Pairs{{"s_x", 0x10}, {"l_y", 0x11}}));
}

TEST(SymbolFile, EmptyFileAndOnlyCommentsGiveNoNames) {
    for (const char* text : {"", "\n\n", "; nichts\r\n", "\xEF\xBB\xBF; mit BOM\n"}) {
        const Result<std::vector<NamedAddress>> load = Read(text);
        ASSERT_TRUE(load) << load.Failure();
        EXPECT_TRUE(load->empty());
    }
    const Result<std::vector<NamedAddress>> bom = Read("\xEF\xBB\xBFSTART = $E000\n");
    EXPECT_EQ(Names(bom), (Pairs{{"START", 0xE000}}));
}

struct RefusedCase {
    const char* what;
    const char* text;
    const char* message;
};

class SymbolFileRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SymbolFileRefuses, NamingTheFileAndTheLine) {
    const Result<std::vector<NamedAddress>> load = Read(GetParam().text);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.Failure(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolFileRefuses,
    ::testing::Values(
        RefusedCase{"NoForm", "A = $1\nSTART $E000\n",
                    "\nDie Symboldatei prog.sym kann in Zeile 2 nicht gelesen werden: erwartet wird \n"
                    "NAME = $ADRESSE, NAME EQU $ADRESSE oder DEF NAME 0xADRESSE \n"},
        RefusedCase{"DecimalAddress", "; x\r\nSTART = 57344\r\n",
                    "\nDie Symboldatei prog.sym kann in Zeile 2 nicht gelesen werden: ungueltige \nAdresse '57344' \n"},
        RefusedCase{
            "BeyondTheAddressSpace", "A EQU $10000\n",
            "\nDie Symboldatei prog.sym kann in Zeile 1 nicht gelesen werden: ungueltige \nAdresse '$10000' \n"},
        RefusedCase{"NotHex", "A = $12G4\n",
                    "\nDie Symboldatei prog.sym kann in Zeile 1 nicht gelesen werden: ungueltige \nAdresse '$12G4' \n"},
        RefusedCase{"NoDigits", "A = $\n",
                    "\nDie Symboldatei prog.sym kann in Zeile 1 nicht gelesen werden: ungueltige \nAdresse '$' \n"},
        RefusedCase{"SomethingAfterTheAddress", "A = $12 B\n",
                    "\nDie Symboldatei prog.sym kann in Zeile 1 nicht gelesen werden: erwartet wird \n"
                    "NAME = $ADRESSE, NAME EQU $ADRESSE oder DEF NAME 0xADRESSE \n"},
        RefusedCase{"BadAddressInANoiceFile", "DEF a 0x10\nDEF b 0x1z\n",
                    "\nDie Symboldatei prog.sym kann in Zeile 2 nicht gelesen werden: ungueltige \nAdresse '0x1z' \n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.what); });

TEST(SymbolFile, MissingFile) {
    testing::TempDirectory directory;
    const Result<std::vector<NamedAddress>> load = LoadSymbolFile(directory.Path() / "fehlt.sym", "fehlt.sym");
    EXPECT_FALSE(load);
    EXPECT_EQ(load.Failure(), "\nIch konnte die Datei fehlt.sym nicht finden! \n");
}

// What could never end, wait for a writer or fill the memory is refused
// before a byte is read, with the file's name.
TEST(SymbolFile, OnlyRegularFilesOfASensibleSizeAreRead) {
    testing::TempDirectory directory;
    ASSERT_EQ(::mkfifo((directory.Path() / "pipe").c_str(), 0644), 0);
    { std::ofstream big(directory.Path() / "big.sym", std::ios::binary); }
    std::filesystem::resize_file(directory.Path() / "big.sym", (std::uint64_t{64} << 20) + 1);  // sparse
    const struct {
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {"/dev/zero", "\nDie Symboldatei /dev/zero ist keine gewoehnliche Datei und wird nicht gelesen. \n"},
        {directory.Path() / "pipe", "\nDie Symboldatei pipe ist keine gewoehnliche Datei und wird nicht gelesen. \n"},
        {directory.Path() / "big.sym", "\nDie Symboldatei big.sym ist groesser als 64 MB und wird nicht gelesen. \n"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.path.is_absolute() && c.path.parent_path() == directory.Path()
            ? c.path.filename().string()
            : c.path.string();
        const Result<std::vector<NamedAddress>> load = LoadSymbolFile(c.path, shown);
        ASSERT_FALSE(load) << c.path;
        EXPECT_EQ(load.Failure(), c.message);
    }
}

TEST(SymbolTable, FirstNameOfAnAddressIsShownAndNamesMatchInAnyCase) {
    SymbolTable table;
    table.Add({{"Start", 0xE000}, {"reset", 0xE000}, {"loop", 0xE007}, {"LOOP", 0x1234}});
    ASSERT_NE(table.NameAt(0xE000), nullptr);
    EXPECT_EQ(*table.NameAt(0xE000), "Start");
    EXPECT_EQ(table.NameAt(0xE001), nullptr);
    EXPECT_EQ(table.AddressOf("start"), 0xE000);
    EXPECT_EQ(table.AddressOf("RESET"), 0xE000);  // kept, though not shown
    EXPECT_EQ(table.AddressOf("Loop"), 0xE007);   // a name's first address
    EXPECT_EQ(*table.NameAt(0x1234), "LOOP");
    EXPECT_EQ(table.AddressOf("nirgends"), std::nullopt);
    EXPECT_FALSE(table.Empty());
    EXPECT_TRUE(SymbolTable{}.Empty());
}

}  // namespace
}  // namespace korv
