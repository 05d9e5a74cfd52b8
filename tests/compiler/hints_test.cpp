// Hints: a line "FILE:LINE:COLUMN: Hinweis: ..." right after the error it
// belongs to, in the gnu form only, never counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_helpers.h"
#include "driver/build_variants.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco {
namespace {

using testing::ProgramRun;
using testing::RunProgramOn;

struct HintCase {
    const char* name;
    std::string source;
    std::string errors;  // standard error of the gnu form
};

const HintCase kHintCases[] = {
    {"MisspeltKeywordBeforeAString", "DEFINE I BYTE\r\nPRNIT \"Hallo\"\r\n",
     "PROG.BAS:2:7: Fehler: ungueltiger Labelname '\"Hallo\"' bei Funktions- oder Subroutinenaufruf\n"
     "PROG.BAS:2:1: Hinweis: Meinten Sie PRINT?\n"},
    {"MisspeltKeywordFoundAfterTheLastLine", "DEFINE I BYTE\r\nPRNIT I\r\n",
     "PROG.BAS:2:1: Fehler: Sprungziel 'PRNIT' nicht gefunden\n"
     "PROG.BAS:2:1: Hinweis: Meinten Sie PRINT?\n"},
    {"UnknownNameAsAValue", "DEFINE I BYTE\r\nDEFINE ZAHL WORD\r\nI = ZAHK\r\n",
     "PROG.BAS:3:5: Fehler: Sprungziel 'ZAHK' nicht gefunden\n"
     "PROG.BAS:3:5: Hinweis: 'ZAHK' ist weder Variable noch Label - meinten Sie ZAHL?\n"},
    {"UnknownNameWithSeveralNearOnes", "DEFINE I BYTE\r\nDEFINE ZAHL WORD\r\nDEFINE ZAHN WORD\r\n#ZACK\r\nI = ZAHK\r\n",
     "PROG.BAS:5:5: Fehler: Sprungziel 'ZAHK' nicht gefunden\n"
     "PROG.BAS:5:5: Hinweis: 'ZAHK' ist weder Variable noch Label - meinten Sie ZAHL, ZAHN oder ZACK?\n"},
    {"UnknownNameWithNothingNear", "DEFINE I BYTE\r\nI = QUOTIENT\r\n",
     "PROG.BAS:2:5: Fehler: Sprungziel 'QUOTIENT' nicht gefunden\n"
     "PROG.BAS:2:5: Hinweis: 'QUOTIENT' ist weder Variable noch Label - mit DEFINE QUOTIENT BYTE anlegen oder als "
     "Label #QUOTIENT setzen\n"},
    {"EndIfAfterAOneLineIf", "DEFINE I BYTE\r\nIF I = 1 THEN PRINT \"a\" ELSE PRINT \"b\" END IF\r\n",
     "PROG.BAS:2:40: Warnung: Label 'END' heisst wie ein reserviertes Wort\n"
     "PROG.BAS:2:44: Warnung: Label 'IF' heisst wie ein reserviertes Wort\n"
     "PROG.BAS:2:40: Fehler: Sprungziel 'END' nicht gefunden\n"
     "PROG.BAS:2:40: Hinweis: ein IF mit Anweisungen hinter THEN endet mit seiner Zeile und braucht kein END IF - "
     "END IF streichen oder die Anweisungen hinter THEN in eigene Zeilen schreiben\n"
     "PROG.BAS:2:44: Fehler: Sprungziel 'IF' nicht gefunden\n"},
    {"EndIfAsAStatementOfAOneLineIf", "IF 1 THEN PRINT 1 : END IF\r\n",
     "PROG.BAS:1:21: Fehler: END IF bei einzeiligem IF nicht erlaubt\n"
     "PROG.BAS:1:21: Hinweis: ein IF mit Anweisungen hinter THEN endet mit seiner Zeile und braucht kein END IF - "
     "END IF streichen oder die Anweisungen hinter THEN in eigene Zeilen schreiben\n"},
    {"GotoWithoutTarget", "PRINT 1\r\n  GOTO\r\n",
     "PROG.BAS:2:7: Fehler: ungueltiger Labelname '' bei GOTO\n"
     "PROG.BAS:2:3: Hinweis: hinter GOTO fehlt das Sprungziel - den Namen eines Labels schreiben, etwa WEITER fuer "
     "#WEITER\n"},
    {"JumpToAMisspeltLabel", "#WEITER\r\nGOSUB WIETER\r\n",
     "PROG.BAS:2:7: Fehler: Sprungziel 'WIETER' nicht gefunden\n"
     "PROG.BAS:2:7: Hinweis: Meinten Sie WEITER?\n"},
    // A name the program defines is no slip of a keyword, and a short
    // word is near too many to guess.
    {"NoGuessForADefinedNameOrAShortWord", "#PRNT\r\nPRNT \"xyz\"\r\nPR \"xyz\"\r\n",
     "PROG.BAS:2:6: Fehler: ungueltiger Labelname '\"xyz\"' bei Funktions- oder Subroutinenaufruf\n"
     "PROG.BAS:3:4: Fehler: ungueltiger Labelname '\"xyz\"' bei Funktions- oder Subroutinenaufruf\n"},
};

class Hints : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hints, FollowTheirErrorInTheGnuFormOnly) {
    const HintCase& t = GetParam();
    MemoryFileSystem files;
    files.Add("PROG.BAS", t.source);
    const ProgramRun gnu = RunProgramOn(files, {"--diagnostics=gnu", "prog.bas"});
    EXPECT_EQ(gnu.err, t.errors);
    const ProgramRun classic = RunProgramOn(files, {"prog.bas"});
    EXPECT_EQ(classic.out.find("Hinweis"), std::string::npos);
    // Never counted: both forms count the same errors and end alike.
    EXPECT_EQ(gnu.status, classic.status);
    EXPECT_EQ(gnu.lines.back(), classic.lines.back());
}

INSTANTIATE_TEST_SUITE_P(Cases, Hints, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST(Hints, OfTheReducedBuildFollowItsOwnMessage) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "DEFINE I BYTE\r\nDEFINE ZAHL WORD\r\nI = ZAHK\r\n");
    const ProgramRun run = RunProgramOn(files, {"--diagnostics=gnu", "prog.bas"}, ReducedBuildOptions(false));
    EXPECT_EQ(run.err,
              "PROG.BAS:3:5: Fehler: Label 'ZAHK' nicht gefunden\n"
              "PROG.BAS:3:5: Hinweis: 'ZAHK' ist weder Variable noch Label - meinten Sie ZAHL?\n");
}

TEST(Hints, ComeToAnInProcessCallerAfterTheirError) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", "#WEITER\r\nGOTO WIETER\r\n");
    std::vector<DiagnosticKind> kinds;
    RunOptions options;
    options.onStart = [&kinds](Compiler& c) {
        c.onDiagnostic = [&kinds](const DiagnosticEvent& e) { kinds.push_back(e.kind); };
    };
    RunProgramOn(files, {"prog.bas"}, options);  // the classic form prints none, the caller gets them
    EXPECT_EQ(kinds, (std::vector<DiagnosticKind>{DiagnosticKind::kError, DiagnosticKind::kHint}));
}

}  // namespace
}  // namespace velco
