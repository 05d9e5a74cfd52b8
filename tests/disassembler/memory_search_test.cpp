// Search patterns as typed, and the search round the address space.
#include <gtest/gtest.h>

#include "memory_search.h"
#include "test_support.h"

namespace korv {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::MemoryWith;

TEST(SearchPattern, HexBytesTextsAndBothInTurn) {
    struct Case {
        const char* argument;
        Bytes bytes;
    };
    const Case cases[] = {
        {"a6 10 b7", {0xA6, 0x10, 0xB7}},         {"A6   0 f", {0xA6, 0x00, 0x0F}},
        {"\"Hallo\"", {'H', 'a', 'l', 'l', 'o'}}, {"\"a b\"", {'a', ' ', 'b'}},
        {"00 \"OK\" 0d", {0x00, 'O', 'K', 0x0D}}, {"\"\x84\"", {0x84}},  // code page 437 "ä" as typed
    };
    for (const Case& c : cases) {
        const Result<Bytes> pattern = ParseSearchPattern(c.argument);
        ASSERT_TRUE(pattern) << c.argument << ": " << pattern.Failure();
        EXPECT_EQ(*pattern, c.bytes) << c.argument;
    }
}

TEST(SearchPattern, MalformedArgumentsNameWhatIsWrong) {
    struct Case {
        const char* argument;
        const char* failure;
    };
    const Case cases[] = {
        {"a6 100", "ungueltiger Suchbegriff '100'"},
        {"a6 zz", "ungueltiger Suchbegriff 'zz'"},
        {"$a6", "ungueltiger Suchbegriff '$a6'"},
        {"\"offen", "ungueltiger Suchbegriff '\"offen'"},
        {"\"ab\"cd 10", "ungueltiger Suchbegriff '\"ab\"cd'"},
        {"\"\"", "ungueltiger Suchbegriff '\"\"'"},
        {"10 \"\" 20", "ungueltiger Suchbegriff '\"\"'"},
    };
    for (const Case& c : cases) {
        const Result<Bytes> pattern = ParseSearchPattern(c.argument);
        EXPECT_FALSE(pattern) << c.argument;
        EXPECT_EQ(pattern.Failure(), c.failure) << c.argument;
    }
}

TEST(FindBytes, GoesUpFromTheFirstAddressAndRoundTheAddressSpace) {
    MemoryImage memory = MemoryWith(0x1000, {0xA6, 0x10});
    memory.Set(0x0200, 0xA6);
    memory.Set(0x0201, 0x10);
    const Bytes pattern = {0xA6, 0x10};
    EXPECT_EQ(FindBytes(memory, pattern, 0x0000), 0x0200);
    EXPECT_EQ(FindBytes(memory, pattern, 0x0201), 0x1000);
    EXPECT_EQ(FindBytes(memory, pattern, 0x1001), 0x0200);  // round past $ffff
    EXPECT_EQ(FindBytes(memory, pattern, 0x1000), 0x1000);  // the first address is tried first
    EXPECT_EQ(FindBytes(memory, {0xA6, 0x11}, 0x1234), std::nullopt);
}

TEST(FindBytes, AMatchMayRunPastTheTopOfMemory) {
    const MemoryImage memory = MemoryWith(0xFFFE, {0x11, 0x22, 0x33});
    EXPECT_EQ(FindBytes(memory, {0x11, 0x22, 0x33}, 0x0001), 0xFFFE);
    EXPECT_EQ(FindBytes(memory, {0x22, 0x33}, 0x8000), 0xFFFF);
}

TEST(FindBytes, TheAddressBeforeTheFirstIsTriedLast) {
    // Zero bytes stand everywhere: the search from 0x0001 meets them first
    // at 0x0001 and only once round at 0x0000.
    const MemoryImage memory = MemoryWith(0x0001, {0x55});
    EXPECT_EQ(FindBytes(memory, {0x55}, 0x0002), 0x0001);
    EXPECT_EQ(FindBytes(memory, {0x00, 0x55}, 0x0001), 0x0000);
}

}  // namespace
}  // namespace korv
