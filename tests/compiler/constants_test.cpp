/*
 * Checks how constants are recognised, both from a bare text through ConstantFromText and from a
 * tokenized line through ParseConstant. The fixture gives each test a fresh Compiler with the
 * predefined names registered. The first test walks a table of texts; the second follows the token
 * index, which must advance on success and stay put on failure.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/compiler_context.h"
#include "source/file_system.h"
#include "expressions/predefined_names.h"
#include "source/constants.h"
#include "source/tokenizer.h"

namespace velco {
namespace {

// The stream and file system stand before the Compiler because members are initialised in
// declaration order and it is built from both.
struct ConstantsFixture : ::testing::Test {
    std::ostringstream out;
    MemoryFileSystem files;
    Compiler c{out, files};
    ConstantsFixture() { AddPredefinedNames(c); }
};

struct ConstantCase {
    const char* text;
    ConstantStatus status;
    std::uint16_t value;
};

// Valid numbers keep their low 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535. The limit for
// kTooLarge is the signed 32-bit range, so 2147483647 still passes and 2147483648 does not.
TEST_F(ConstantsFixture, JudgesEveryForm) {
    const ConstantCase cases[] = {
        {"12", ConstantStatus::kValid, 12},
        {"$1F", ConstantStatus::kValid, 0x1F},
        {"&H1f", ConstantStatus::kValid, 0x1F},  // table files are not upper-cased beforehand
        {"&B1010", ConstantStatus::kValid, 10},
        {"-1", ConstantStatus::kValid, 65535},
        {"-32768", ConstantStatus::kValid, 32768},
        {"65535", ConstantStatus::kValid, 65535},
        {"65536", ConstantStatus::kValid, 0},
        {"70000", ConstantStatus::kValid, 4464},
        {"&HFFFF", ConstantStatus::kValid, 65535},
        {"$FFFF", ConstantStatus::kValid, 65535},
        {"&HFFFFF", ConstantStatus::kValid, 65535},
        {"TRUE", ConstantStatus::kValid, 65535},
        {"true", ConstantStatus::kValid, 65535},
        {"R9600", ConstantStatus::kValid, 192},
        {"\"A\"", ConstantStatus::kValid, 65},
        {"\"Ab\"", ConstantStatus::kValid, 0x4162},
        {"\"\"A\"\"", ConstantStatus::kValid, 65},
        {"2147483647", ConstantStatus::kValid, 65535},
        {"-2147483648", ConstantStatus::kValid, 0},
        {"1.5", ConstantStatus::kNotConstant, 0},
        {"1E3", ConstantStatus::kNotConstant, 0},
        {"+5", ConstantStatus::kNotConstant, 0},
        {"&O17", ConstantStatus::kNotConstant, 0},
        {"$", ConstantStatus::kNotConstant, 0},
        {"&H", ConstantStatus::kNotConstant, 0},
        {"&B", ConstantStatus::kNotConstant, 0},
        {"&B102", ConstantStatus::kNotConstant, 0},
        {"$1G", ConstantStatus::kNotConstant, 0},
        {"-", ConstantStatus::kNotConstant, 0},
        {"-$10", ConstantStatus::kNotConstant, 0},
        {"X", ConstantStatus::kNotConstant, 0},
        {"YEAR", ConstantStatus::kNotConstant, 0},  // a system variable, not a constant
        {"\"\"", ConstantStatus::kNotConstant, 0},
        {"\"ABC\"", ConstantStatus::kNotConstant, 0},
        {"", ConstantStatus::kNotConstant, 0},
        {"2147483648", ConstantStatus::kTooLarge, 0},
        {"-2147483649", ConstantStatus::kTooLarge, 0},
        {"$80000000", ConstantStatus::kTooLarge, 0},
        {"99999999999999999999999999", ConstantStatus::kTooLarge, 0},
    };
    for (const ConstantCase& k : cases) {
        const ConstantResult r = ConstantFromText(c.symbols, k.text);
        EXPECT_EQ(r.status, k.status) << k.text;
        // The value column counts only for valid constants; the 0 in the other rows is a filler.
        if (k.status == ConstantStatus::kValid) {
            EXPECT_EQ(r.value, k.value) << k.text;
        }
    }
}

// The tokens are 0 "-", 1 "5", 2 ",", 3 "-", 4 "X", 5 ",", 6 "-", 7 "&H10".
TEST_F(ConstantsFixture, ParseConstantTakesASeparateMinusBeforeDigitsOnly) {
    TokenizeLine(c, "- 5 , - X , -&H10");
    int index = 0;
    std::uint16_t value = 0;
    ASSERT_TRUE(ParseConstant(c, index, value));
    // 65536 - 5 = 65531, and the index has passed both tokens to rest on the comma.
    EXPECT_EQ(value, 65531);
    EXPECT_EQ(index, 2);

    // A refused constant must not consume its minus, so the index still points at it afterwards.
    index = 3;
    EXPECT_FALSE(ParseConstant(c, index, value));
    EXPECT_EQ(index, 3);

    index = 6;
    EXPECT_FALSE(ParseConstant(c, index, value));
    EXPECT_EQ(index, 6);
}

}  // namespace
}  // namespace velco
