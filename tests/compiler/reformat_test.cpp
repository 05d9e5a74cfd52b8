// The rules of the one layout, case by case: what velco --reformat and the
// language server's formatting make of a line. That the layout keeps every
// program's bytes is checked over the golden and example programs
// (reformat_check.py) and by a fuzz target.
#include <gtest/gtest.h>

#include <string>

#include "driver/reformat.h"

namespace velco {
namespace {

struct LayoutCase {
    const char* name;
    std::string source;
    std::string laidOut;
};

const LayoutCase kLayoutCases[] = {
    {"KeywordsUpperNamesAsWritten", "print zaehler\n", "PRINT zaehler\n"},
    {"BlanksAroundOperatorsAndAfterCommas", "X=A+B*2:LOOKTAB T,I,X\n", "X = A + B * 2 : LOOKTAB T, I, X\n"},
    {"SignsAfterOperatorsKeywordsAndCommas", "X=-1:FOR I=-2 TO -1:PRINT 1,-5\n",
     "X = -1 : FOR I = -2 TO -1 : PRINT 1, -5\n"},
    {"BinaryMinusBetweenValues", "X=A-1\n", "X = A - 1\n"},
    {"ComparisonsInTwoCharactersStayTogether", "IF A<>B THEN X=A<=B\n", "IF A <> B THEN X = A <= B\n"},
    {"IndexAndCallFollowTheirName", "DEFINE F BIT [10]\nX = MIN (A,B)\nX=MIN(A,B)\n",
     "DEFINE F BIT[10]\nX = MIN (A, B)\nX = MIN(A, B)\n"},
    {"NothingInsideParentheses", "X = ( A + 1 )\n", "X = (A + 1)\n"},
    {"AddressAndPointerPrefixes", "X = ^ ZIEL + @ P\n", "X = ^ZIEL + @P\n"},
    {"BlocksIndentedByTwo", "FOR I = 1 TO 2\nWHILE X\nREPEAT\nX = 1\nUNTIL X\nWEND\nNEXT I\n",
     "FOR I = 1 TO 2\n  WHILE X\n    REPEAT\n      X = 1\n    UNTIL X\n  WEND\nNEXT I\n"},
    {"BlockIfWithElseIfAndElse", "IF A THEN\nX = 1\nELSEIF B THEN\nX = 2\nELSE\nX = 3\nEND IF\n",
     "IF A THEN\n  X = 1\nELSEIF B THEN\n  X = 2\nELSE\n  X = 3\nEND IF\n"},
    {"OneLineIfOpensNoBlock", "IF A THEN X = 1\nX = 2\n", "IF A THEN X = 1\nX = 2\n"},
    {"LoopOnOneLineOpensNoBlock", "FOR I = 1 TO 2 : PRINT I : NEXT\nX = 1\n",
     "FOR I = 1 TO 2 : PRINT I : NEXT\nX = 1\n"},
    {"LabelsInTheFirstColumn", "FOR I = 1 TO 2\n  #INNEN PRINT I\nNEXT\n", "FOR I = 1 TO 2\n#INNEN PRINT I\nNEXT\n"},
    {"CommentKeepsItsColumn", "X=1      ' eins\nX = 1 + 2 + 3 ' drei\n", "X = 1    ' eins\nX = 1 + 2 + 3 ' drei\n"},
    {"CommentsAndStringsUntouched", "print \"a=b,c\" ' x=y,z\n", "PRINT \"a=b,c\" ' x=y,z\n"},
    {"AssemblerTextUntouched", "for i=1 to 2\n!  lda  #5,x\nnext\n", "FOR i = 1 TO 2\n  !  lda  #5,x\nNEXT\n"},
    {"WordsWithExclamationMarkOrHashStayWhole", "PRINT# 1, A!B\n", "PRINT# 1, A!B\n"},
    {"LineEndsStay", "x=1\r\ny=2\rz=3\n", "x = 1\r\ny = 2\rz = 3\n"},
    {"BlankLineBetweenCrAndLfStays", "x=1\r \ny=2\n", "x = 1\r \ny = 2\n"},
    {"AfterCtrlZNothingChanges", "x=1\n\x1Ay=2\n", "x = 1\n\x1Ay=2\n"},
    {"UnclosedStringStays", "PRINT \"offen ,x\n", "PRINT \"offen ,x\n"},
    // A mark behind blanks is a character of the line; at the start of the
    // file it would be read as the file's byte order mark.
    {"BlanksEndingAnOpenStringOfAnAssemblerLineStay", "!\"BRA  \n", "!\"BRA  \n"},
    {"NoByteOrderMarkMovedToTheStart", "\t\xEF\xBB\xBFx=1\ny=2\n", "\t\xEF\xBB\xBFx=1\ny = 2\n"},
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, OfALine) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(Reformat(c.source), c.laidOut);
    EXPECT_EQ(Reformat(c.laidOut), c.laidOut) << "the layout of a laid-out text changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(Layout, KeepsALineItWouldMakeLongerThanTheCompilerReads) {
    std::string line = "X=1";
    for (int i = 0; i < 83; ++i) line += "+1";  // 169 characters, 335 laid out
    EXPECT_EQ(Reformat(line + "\n"), line + "\n");
    const std::string shortLine = "X=1+1\n";
    EXPECT_EQ(Reformat(shortLine), "X = 1 + 1\n");
}

TEST(Layout, OfARangeLeavesTheLinesOutside) {
    const std::string text = "for i=1 to 2\nx=1\ny=2\nnext\n";
    EXPECT_EQ(Reformat(text, {1, 1}), "for i=1 to 2\n  x = 1\ny=2\nnext\n");
}

}  // namespace
}  // namespace velco
