// The extra warnings of -W: programs that compile but very likely do not do
// what was meant. They are never counted and never stop the .dat file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compile_helpers.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco {
namespace {

namespace fs = std::filesystem;

using testing::ProgramRun;

ProgramRun CompileIn(MemoryFileSystem& files, const std::string& name, std::vector<std::string> options) {
    options.push_back(name);
    return testing::RunProgramOn(files, options);
}

ProgramRun CompileWithWarnings(const std::string& source, const std::map<std::string, std::string>& others = {}) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", source);
    for (const auto& [name, content] : others) files.Add(name, content);
    return CompileIn(files, "PROG.BAS", {"-W"});
}

struct WarningCase {
    const char* name;
    std::string source;
    std::vector<std::string> warnings;  // every line before the closing report
};

const WarningCase kWarningCases[] = {
    {"UnclosedString", "PRINT \"offen\r\n", {"Zeile 1: Warnung - Zeichenkette ohne schliessendes Anfuehrungszeichen"}},
    {"ClosedStringsAreFine", "PRINT \"zu\"; \"\"\r\n", {}},
    {"ByteAbove255",
     "DEFINE I BYTE\r\nI = 300\r\nPRINT I\r\n",
     {"Zeile 2: Warnung - Konstante 300 passt nicht in BYTE 'I'"}},
    {"ByteBelowMinus128",
     "DEFINE I BYTE\r\nI = -129\r\nPRINT I\r\n",
     {"Zeile 2: Warnung - Konstante -129 passt nicht in BYTE 'I'"}},
    {"ByteLimitsFit", "DEFINE I BYTE\r\nI = 255\r\nI = -128\r\nI = $FF\r\nPRINT I\r\n", {}},
    {"BitGivenTwo",
     "DEFINE B BIT[1]\r\nB = 2\r\nPRINT B\r\n",
     {"Zeile 2: Warnung - Konstante 2 passt nicht in BIT 'B'"}},
    {"BitTruthValuesFit", "DEFINE B BIT[1]\r\nB = 0\r\nB = 1\r\nB = -1\r\nB = TRUE\r\nPRINT B\r\n", {}},
    {"BitPortGivenFive", "DEFINE L PORT[2]\r\nL = 5\r\n", {"Zeile 2: Warnung - Konstante 5 passt nicht in PORT 'L'"}},
    {"BytePortAbove255",
     "DEFINE P BYTEPORT[1]\r\nP = 256\r\n",
     {"Zeile 2: Warnung - Konstante 256 passt nicht in BYTEPORT 'P'"}},
    {"WordBeyond16Bits",
     "DEFINE W WORD\r\nW = 70000\r\nW = -1\r\nW = 65535\r\nPRINT W\r\n",
     {"Zeile 2: Warnung - Konstante 70000 passt nicht in WORD 'W'"}},
    {"ExpressionsAreNotJudged", "DEFINE I BYTE\r\nI = 200 + 100\r\nPRINT I\r\n", {}},
    {"BaudWithTheRate",
     "BAUD 9600\r\n",
     {"Zeile 1: Warnung - BAUD mit der Zahl 9600 statt eines Namens, gemeint ist wohl R9600"}},
    {"BaudWithTheCode",
     "BAUD 201\r\n",
     {"Zeile 1: Warnung - BAUD mit der Zahl 201 statt eines Namens, gemeint ist wohl R4800"}},
    {"BaudWithTheName", "BAUD R9600\r\nBAUD R75\r\n", {}},
    {"UnusedVariable",
     "DEFINE A BYTE\r\nDEFINE B BYTE\r\nA = 1\r\n",
     {"Zeile 2: Warnung - 'B' ist definiert, wird aber nicht benutzt"}},
    {"UnusedConstantAndLabel",
     "DEFINE K 5\r\n#OBEN\r\nPRINT 1\r\n",
     {"Zeile 1: Warnung - 'K' ist definiert, wird aber nicht benutzt",
      "Zeile 2: Warnung - 'OBEN' ist definiert, wird aber nicht benutzt"}},
    {"UnusedProcedure", "PROCEDURE P\r\nRETURN\r\n", {"Zeile 1: Warnung - 'P' ist definiert, wird aber nicht benutzt"}},
    // Named constants count wherever a constant is read: TABLE rows, BAUD, the assembler.
    {"ConstantsInRowsAndOperands",
     "DEFINE K 5\r\nDEFINE R R9600\r\nDEFINE M 3\r\nBAUD R\r\n! LDA #M\r\nTABLE T\r\nK, 1\r\nTABEND\r\nDEFINE V "
     "BYTE\r\nLOOKTAB T, 0, V\r\n",
     {}},
    {"ForwardJumpIsAUse", "GOTO WEITER\r\n#WEITER\r\nGOSUB UP\r\nEND\r\n#UP\r\nRETURN\r\n", {}},
    {"UsesInOnSysLooktabPointersAndCalls",
     "DEFINE I, X BYTE\r\nDEFINE W WORD\r\nDEFINE ^P WORD\r\nDEFINE K 3\r\nTABLE T 1 2 TABEND\r\nI = 1\r\n"
     "ON I GOTO A1\r\n#A1\r\nLOOKTAB T, I, W\r\nP = ^W\r\nW = @P\r\nGOTO START\r\nPROCEDURE Q(X)\r\nPRINT "
     "X\r\nRETURN\r\n"
     "#START\r\nQ K\r\n",
     {}},
    {"SysAndAssemblerOperands",
     "DEFINE URAMBASE $100\r\nDEFINE UPROGBASE $8000\r\nDEFINE V BYTE\r\nSYS ROUTINE\r\nEND\r\n#ROUTINE\r\n! LDA "
     "V\r\n! RTS\r\n",
     {}},
    {"PlacementConstantsNeverCount", "DEFINE URAMBASE $100\r\nDEFINE UPROGBASE $8000\r\nPRINT 1\r\n", {}},
    {"PredefinedNamesNeverCount", "PRINT 1\r\n", {}},
    // What the compiler cuts without an error: the limits of each room.
    {"ByteTableLimits",
     "TABLE T BYTE 255, -128, 256, -129 TABEND\r\nPRINT LOOKTAB(T, 0)\r\n",
     {"Zeile 1: Warnung - Konstante 256 passt nicht in BYTE-Tabelle 'T', gespeichert wird 0",
      "Zeile 1: Warnung - Konstante -129 passt nicht in BYTE-Tabelle 'T', gespeichert wird 127"}},
    {"WordTableRowsOfABlock",
     "TABLE W WORD\r\n65535 -32768\r\n65536 \"AB\"\r\nTABEND\r\nPRINT LOOKTAB(W, 0)\r\n",
     {"Zeile 3: Warnung - Konstante 65536 passt nicht in WORD-Tabelle 'W', gespeichert wird 0"}},
    {"SyscodeAndAssemblerBytes",
     "SYSCODE $FF, -1, $100 SYSEND\r\n! DB 255, 256\r\n! DW $FFFF, $10000\r\n",
     {"Zeile 1: Warnung - Konstante $100 passt nicht in ein SYSCODE-Byte, gespeichert wird 0",
      "Zeile 2: Warnung - Konstante 256 passt nicht in ein DB-Byte, gespeichert wird 0",
      "Zeile 3: Warnung - Konstante $10000 passt nicht in ein DW-Wort, gespeichert wird 0"}},
    {"ConstantsBeyond16BitsAnywhere",
     "DEFINE L LONG\r\nL = 100000\r\nL = 65535 + -32768\r\nPRINT -32769\r\nDEFINE K 70000\r\nPRINT L, K\r\n",
     {"Zeile 2: Warnung - Konstante 100000 hat mehr als 16 Bit, gerechnet wird mit 34464",
      "Zeile 4: Warnung - Konstante -32769 hat mehr als 16 Bit, gerechnet wird mit 32767",
      "Zeile 5: Warnung - Konstante 70000 hat mehr als 16 Bit, gerechnet wird mit 4464"}},
    {"OneWarningForAnAssignedConstant",
     "DEFINE W WORD\r\nW = 70000\r\nPRINT W\r\n",
     {"Zeile 2: Warnung - Konstante 70000 passt nicht in WORD 'W'"}},
    {"ForBoundsBeyondTheCounter",
     "DEFINE I BYTE\r\nDEFINE W WORD\r\nFOR I = 0 TO 255 : NEXT\r\nFOR I = 1 TO 300 : NEXT\r\n"
     "FOR I = 256 DOWNTO 1 : NEXT\r\nFOR W = 1 TO 65535 STEP 2 : NEXT\r\nFOR I = 1 TO W : NEXT\r\n",
     {"Zeile 4: Warnung - FOR-Grenze 300 passt nicht in BYTE 'I'",
      "Zeile 5: Warnung - FOR-Grenze 256 passt nicht in BYTE 'I'"}},
};

class Warnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, AreShownAndNeverCounted) {
    const WarningCase& c = GetParam();
    const ProgramRun outcome = CompileWithWarnings(c.source);
    ASSERT_FALSE(outcome.lines.empty());
    std::vector<std::string> before(outcome.lines.begin(), outcome.lines.end() - 1);
    EXPECT_EQ(before, c.warnings);
    EXPECT_EQ(outcome.status, 0) << outcome.lines.back();
    EXPECT_FALSE(outcome.dat.empty());

    // Without -W the program prints nothing of them and gives the same file.
    MemoryFileSystem files;
    files.Add("PROG.BAS", c.source);
    const ProgramRun plain = CompileIn(files, "PROG.BAS", {});
    EXPECT_EQ(plain.lines.size(), 1u) << plain.lines.front();
    EXPECT_EQ(plain.dat, outcome.dat);
}

INSTANTIATE_TEST_SUITE_P(Cases, Warnings, ::testing::ValuesIn(kWarningCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) {
                             return std::string(info.param.name);
                         });

// A use counts for the entry the compiler chose: the jump to B takes the
// label, so the variable B stays unused; a name read before its definition
// (a label there, not found) is no use of the later definition.
TEST(UnusedNames, AreJudgedByWhatEachUseResolvedTo) {
    const ProgramRun jump =
        CompileWithWarnings("DEFINE B BYTE\r\nDEFINE X BYTE\r\nX = 1\r\nON X GOTO C, B\r\n#B\r\n#C\r\n");
    const auto unused = std::count_if(jump.lines.begin(), jump.lines.end(), [](const std::string& l) {
        return l.find("nicht benutzt") != std::string::npos;
    });
    EXPECT_EQ(unused, 1);
    EXPECT_NE(std::find(jump.lines.begin(), jump.lines.end(),
                        "Zeile 1: Warnung - 'B' ist definiert, wird aber nicht benutzt"),
              jump.lines.end());
    const ProgramRun early = CompileWithWarnings("PRINT K\r\nDEFINE K 5\r\n");
    EXPECT_NE(std::find(early.lines.begin(), early.lines.end(),
                        "Zeile 2: Warnung - 'K' ist definiert, wird aber nicht benutzt"),
              early.lines.end());
}

TEST(WarningsOnAnIncludeLine, AreShownOnce) {
    const ProgramRun run = CompileWithWarnings("INCLUDE \"A.BAS\" : PRINT \"offen\r\n", {{"A.BAS", "PRINT 1\r\n"}});
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "Zeile 1: Warnung - Zeichenkette ohne schliessendes Anfuehrungszeichen");
    EXPECT_EQ(run.status, 0);
}

TEST(WarningsInTheGnuForm, PointAtTheToken) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "DEFINE I BYTE\r\nPRINT I : I = 300\r\nBAUD 9600\r\nPRINT \"offen\r\n");
    files.Add("LIB.BAS", "DEFINE UNBENUTZT WORD\r\n");
    files.Add("MAIN.BAS", "INCLUDE \"LIB.BAS\"\r\nINCLUDE \"PROG.BAS\"\r\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunProgram({"-W", "--diagnostics=gnu", "main.bas"}, out, err, files, {}), 0) << out.str();
    EXPECT_EQ(err.str(),
              "PROG.BAS:2:15: Warnung: Konstante 300 passt nicht in BYTE 'I'\n"
              "PROG.BAS:3:6: Warnung: BAUD mit der Zahl 9600 statt eines Namens, gemeint ist wohl R9600\n"
              "PROG.BAS:4:7: Warnung: Zeichenkette ohne schliessendes Anfuehrungszeichen\n"
              "LIB.BAS:1:8: Warnung: 'UNBENUTZT' ist definiert, wird aber nicht benutzt\n");
}

// Every golden and example program with -W: the same messages and file as
// without, and a warning only where the program really has the fault.
struct ProgramWarnings {
    const char* dir;
    const char* file;
    std::vector<std::string> extra;
};

const ProgramWarnings kProgramWarnings[] = {
    {VELCO_GOLDEN_DIR, "errors.bas", {"Zeile 11: Warnung - 'OHNE' ist definiert, wird aber nicht benutzt"}},
    {VELCO_GOLDEN_DIR, "tables.bas", {"Zeile 1: Warnung - 'TEXTE' ist definiert, wird aber nicht benutzt"}},
};

void AddDirectory(MemoryFileSystem& files, const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files.Add(fs::relative(entry.path(), dir).string(), content.str());
    }
}

TEST(WarningsOfEveryProgram, AppearOnlyWhereTheProgramHasTheFault) {
    int programs = 0;
    for (const char* dir : {VELCO_GOLDEN_DIR, VELCO_EXAMPLES_DIR}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            const std::string name = entry.path().filename().string();
            if (ext != ".bas") continue;
            ++programs;
            MemoryFileSystem plainFiles;
            AddDirectory(plainFiles, dir);
            MemoryFileSystem warnedFiles;
            AddDirectory(warnedFiles, dir);
            const ProgramRun plain = CompileIn(plainFiles, name, {});
            const ProgramRun warned = CompileIn(warnedFiles, name, {"-W"});
            std::vector<std::string> extra;
            for (const std::string& line : warned.lines)
                if (std::find(plain.lines.begin(), plain.lines.end(), line) == plain.lines.end()) extra.push_back(line);
            std::vector<std::string> expected;
            for (const ProgramWarnings& p : kProgramWarnings)
                if (std::string(p.dir) == dir && name == p.file) expected = p.extra;
            EXPECT_EQ(extra, expected) << name;
            EXPECT_EQ(warned.status, plain.status) << name;
            EXPECT_EQ(warned.dat, plain.dat) << name;
        }
    }
    EXPECT_GT(programs, 10);
}

TEST(WarningsAboutCutValues, OfATableFilePointAtItsName) {
    const ProgramRun run = CompileWithWarnings("TABLE T BYTE \"WERTE.TXT\"\r\nPRINT LOOKTAB(T, 0)\r\n",
                                               {{"WERTE.TXT", "1 300\r\n70000\r\n"}});
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], "Zeile 1: Warnung - Konstante 300 passt nicht in BYTE-Tabelle 'T', gespeichert wird 44");
    EXPECT_EQ(run.lines[1], "Zeile 1: Warnung - Konstante 70000 passt nicht in BYTE-Tabelle 'T', gespeichert wird 112");
    MemoryFileSystem files;
    files.Add("PROG.BAS", "TABLE T BYTE \"WERTE.TXT\"\r\nPRINT LOOKTAB(T, 0)\r\n");
    files.Add("WERTE.TXT", "300\r\n");
    EXPECT_EQ(CompileIn(files, "PROG.BAS", {"-W", "--diagnostics=gnu"}).err,
              "PROG.BAS:1:14: Warnung: Konstante 300 passt nicht in BYTE-Tabelle 'T', gespeichert wird 44\n");
}

}  // namespace
}  // namespace velco
