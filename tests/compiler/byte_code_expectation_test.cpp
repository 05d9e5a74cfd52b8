// The expectation of byte code in the table's words passes on the code
// compiled and on nothing else.
#include <gtest/gtest.h>

#include "byte_code_expectation.h"

namespace velco::testing {
namespace {

const std::string kStore = "DEFINE A BYTE\nDEFINE W WORD\n#TOP\nA = 1";

TEST(ByteCodeExpectation, NamesAndNumbersOfOperandsAndTheEndAfterEitherLength) {
    EXPECT_TRUE(CompilesTo(kStore, Code("PUSH.1; STORE.BYTE A")));
    EXPECT_TRUE(CompilesTo(kStore, Code("PUSH.1 ; STORE.BYTE 0")));
    EXPECT_TRUE(CompilesTo("PRINT : PRINT", Code("PRINT.EOL; PRINT.EOL")));  // END and a filler byte
    EXPECT_TRUE(CompilesTo("PRINT", Code("PRINT.EOL")));                     // END alone
    EXPECT_TRUE(CompilesTo("", Code("")));
    EXPECT_TRUE(CompilesTo("END", Code("END")));
    EXPECT_TRUE(CompilesTo(kStore + "\nGOTO TOP\nW = $1234",
                           Code("PUSH.1; STORE.BYTE A; JUMP TOP; PUSH.W $1234; STORE.WORD W")));
    EXPECT_TRUE(CompilesTo(kStore + "\nGOTO TOP", Code("PUSH.1; STORE.BYTE A; JUMP @0004")));
    EXPECT_TRUE(CompilesTo("PRINT \"A\";", Code("PRINT.STR \"A\"")));
}

TEST(ByteCodeExpectation, FailsOnOtherCodeAndOnWordsNotInTheTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"PUSH.1", "then more"},
        {"PUSH.1; STORE.BYTE A; PRINT.EOL", "wanted PUSH.1; STORE.BYTE 0; PRINT.EOL"},
        {"PUSH.0; STORE.BYTE A", "wanted PUSH.0; STORE.BYTE 0"},
        {"PUSH.1; STORE.BYTE W", "wanted PUSH.1; STORE.BYTE 1"},
        {"PUSH.1; STORE.BYTE B", "the program has no variable 'B'"},
        {"PUSH.1; JUMP NOWHERE", "the program has no label 'NOWHERE'"},
        {"PUSH.ONE; STORE.BYTE A", "no instruction is called 'PUSH.ONE'"},
        {"PUSH.1 $01; STORE.BYTE A", "PUSH.1 takes 0 operand(s): 'PUSH.1 $01'"},
    };
    for (const auto& [code, why] : cases) {
        const ::testing::AssertionResult result = CompilesTo(kStore, Code(code));
        EXPECT_FALSE(result) << code;
        EXPECT_NE(std::string(result.message()).find(why), std::string::npos) << code << "\n" << result.message();
    }
    // A program that does not compile cleanly is no match for any code.
    EXPECT_FALSE(CompilesTo("BAUD X", Code("")));
}

}  // namespace
}  // namespace velco::testing
