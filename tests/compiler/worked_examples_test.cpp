#include "compile_helpers.h"

namespace velco::testing {
namespace {

TEST(WorkedExamples, AssignmentOfASum) {
    EXPECT_TRUE(CompilesTo("DEFINE X WORD\nDEFINE A WORD\nX = A + 1", "17 01 27 33 1A 00"));
}

TEST(WorkedExamples, PrecedenceOfOperators) {
    // A is a BYTE at byte 0, B a WORD at word 1.
    EXPECT_TRUE(CompilesTo("DEFINE A BYTE\nDEFINE B WORD\nDEFINE Y WORD\nY = A + 2 * B > 300 OR NOT A",
                           "16 00 55 02 17 01 35 33 14 01 2C 3C 16 00 28 2B 1A 02"));
}

}  // namespace
}  // namespace velco::testing
