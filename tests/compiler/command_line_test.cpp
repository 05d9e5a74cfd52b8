// The command line: which words are options, which are the file name, and
// what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/command_line.h"

namespace velco {
namespace {

using Action = CommandLine::Action;

struct LineCase {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> existingFiles;  // as the driver names them: trimmed, upper case
    Action action;
    std::string sourceText;
    std::string refusedWord;
};

const LineCase kLineCases[] = {
    {"NoWords", {}, {}, Action::kCompile, "", ""},
    {"PlainFile", {"prog.bas"}, {}, Action::kCompile, "prog.bas", ""},
    {"WordsOfOneName", {"my", "prog.bas"}, {}, Action::kCompile, "my prog.bas", ""},
    {"ShortHelp", {"-h"}, {}, Action::kHelp, "", ""},
    {"LongHelp", {"--help"}, {}, Action::kHelp, "", ""},
    {"Version", {"--version"}, {}, Action::kVersion, "", ""},
    {"OptionsBeforeTheFile", {"-W", "--diagnostics=gnu", "-l", "p.bas"}, {}, Action::kCompile, "p.bas", ""},
    {"OptionsEndAtTheFirstName", {"p.bas", "-W"}, {}, Action::kCompile, "p.bas -W", ""},
    {"DoubleDashEndsOptions", {"--", "-x.bas"}, {}, Action::kCompile, "-x.bas", ""},
    {"DoubleDashAlone", {"-W", "--"}, {}, Action::kCompile, "", ""},
    {"UnknownWordNamingAFile", {"-x.bas"}, {"-X.BAS"}, Action::kCompile, "-x.bas", ""},
    {"UnknownWordsNamingAFile", {"-W", "-x", "y.bas"}, {"-X Y.BAS"}, Action::kCompile, "-x y.bas", ""},
    {"UnknownOption", {"-x"}, {}, Action::kRefuse, "", "-x"},
    {"UnknownLongOption", {"--list", "p.bas"}, {"P.BAS"}, Action::kRefuse, "", "--list"},
    {"UnknownValue", {"--diagnostics=emacs", "p.bas"}, {}, Action::kRefuse, "", "--diagnostics=emacs"},
    {"MissingValue", {"--encoding"}, {}, Action::kRefuse, "", "--encoding"},
    {"ValueWhereNoneBelongs", {"--help=yes"}, {}, Action::kRefuse, "", "--help=yes"},
    {"EmptyValueWhereNoneBelongs", {"-l=", "p.bas"}, {"P.BAS"}, Action::kRefuse, "", "-l="},
    {"OptionsAreCaseSensitive", {"-w"}, {}, Action::kRefuse, "", "-w"},
    {"OutputWithoutItsPath", {"-W", "-o"}, {}, Action::kRefuse, "", "-o"},
    {"IncludeFolderWithoutItsPath", {"-I"}, {}, Action::kRefuse, "", "-I"},
    {"PathOptionsTakeTheirWord", {"-o", "x.dat", "-I", "lib", "p.bas"}, {}, Action::kCompile, "p.bas", ""},
};

class CommandLineWords : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineWords, AreSortedIntoOptionsAndTheFileName) {
    const LineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.words, [&c](const std::string& text) {
        std::string name;
        for (char ch : text) name += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        for (const std::string& file : c.existingFiles)
            if (file == name) return true;
        return false;
    });
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.sourceText, c.sourceText);
    EXPECT_EQ(line.refusedWord, c.refusedWord);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineWords, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(CommandLineSettings, TakeEachValueAndTheLastOfARepeatedOne) {
    const auto none = [](const std::string&) { return false; };
    const CommandLine defaults = ParseCommandLine({"p.bas"}, none);
    EXPECT_EQ(defaults.settings.diagnostics, DiagnosticForm::kClassic);
    EXPECT_EQ(defaults.settings.encoding, SourceEncoding::kAuto);
    EXPECT_FALSE(defaults.settings.warnings);
    EXPECT_FALSE(defaults.settings.listing);

    const CommandLine all =
        ParseCommandLine({"--warnings", "--listing", "--diagnostics=gnu", "--encoding=utf-8", "p.bas"}, none);
    EXPECT_EQ(all.settings.diagnostics, DiagnosticForm::kGnu);
    EXPECT_EQ(all.settings.encoding, SourceEncoding::kUtf8);
    EXPECT_TRUE(all.settings.warnings);
    EXPECT_TRUE(all.settings.listing);

    const CommandLine last = ParseCommandLine(
        {"--diagnostics=gnu", "--diagnostics=classic", "--encoding=utf-8", "--encoding=cp437", "p.bas"}, none);
    EXPECT_EQ(last.settings.diagnostics, DiagnosticForm::kClassic);
    EXPECT_EQ(last.settings.encoding, SourceEncoding::kCp437);
}

TEST(CommandLinePaths, OutputIncludeFoldersDependenciesAndProject) {
    const auto none = [](const std::string&) { return false; };
    const CommandLine line = ParseCommandLine(
        {"-o", "out/p.dat", "-I", "lib", "-Iinc", "--include-dir=x y", "--deps", "--project", "p.bas"}, none);
    EXPECT_EQ(line.action, Action::kCompile);
    EXPECT_EQ(line.settings.outputFile, "out/p.dat");
    EXPECT_EQ(line.settings.includeFolders, (std::vector<std::string>{"lib", "inc", "x y"}));
    EXPECT_TRUE(line.settings.dependencies);
    EXPECT_TRUE(line.project);
    EXPECT_EQ(line.sourceText, "p.bas");
    EXPECT_EQ(ParseCommandLine({"-oq.dat", "--output=r.dat", "p.bas"}, none).settings.outputFile, "r.dat");
    EXPECT_TRUE(ParseCommandLine({"-o", "x.dat"}, none).sourceText.empty());
}

TEST(CommandLinePaths, SeveralNamesAreSeveralUnlessTogetherTheyNameAFile) {
    const auto onlyMyProg = [](const std::string& text) { return text == "my prog.bas"; };
    EXPECT_TRUE(ParseCommandLine({"a.bas", "b.bas"}, onlyMyProg).severalNames);
    EXPECT_TRUE(ParseCommandLine({"p.bas", "-W"}, onlyMyProg).severalNames);
    EXPECT_FALSE(ParseCommandLine({"my", "prog.bas"}, onlyMyProg).severalNames);
    EXPECT_FALSE(ParseCommandLine({"a.bas"}, onlyMyProg).severalNames);
}

}  // namespace
}  // namespace velco
