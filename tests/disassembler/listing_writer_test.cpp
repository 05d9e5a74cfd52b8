#include <gtest/gtest.h>

#include <sstream>

#include "listing_writer.h"
#include "test_support.h"

namespace korv {
namespace {

using testing::MemoryWith;

struct Listing {
    std::uint32_t count;
    std::string text;  // without the header
};

Listing List(const MemoryImage& memory, std::uint16_t start, std::uint16_t end,
             const MnemonicTable& table = testing::ShippedTable()) {
    const InstructionDecoder decoder(table);
    std::ostringstream out;
    const std::uint32_t count = WriteListing(out, decoder, memory, {"prog.bin", 0xFD01, start, end, {}});
    std::string text = out.str();
    return {count, text.substr(text.find("\r\n\r\n") + 4)};
}

TEST(ListingWriter, HeaderWithNameOriginDateAndTime) {
    const InstructionDecoder decoder(testing::ShippedTable());
    std::ostringstream out;
    WriteListing(out, decoder, MemoryImage{}, {"C:\\x\\prog.bin", 0x0100, 0, 0, {2025, 12, 31, 23, 59, 7}});
    EXPECT_EQ(out.str().substr(0, out.str().find("\r\n\r\n") + 4),
              "KORV.EXE - C:\\x\\prog.bin - ORG=$0100 - 12-31-2025 23:59:07\r\n\r\n");
}

TEST(ListingWriter, RtsThenNopCountsTheGapLine) {
    const Listing listing = List(MemoryWith(0xFD01, {0x81, 0x9D}), 0xFD01, 0xFD03);
    EXPECT_EQ(listing.count, 3u);
    EXPECT_EQ(listing.text, "fd01 : 81       rts\r\n\r\nfd02 : 9d       nop\r\n");
}

TEST(ListingWriter, AtLeastOneInstruction) {
    struct Case {
        std::uint8_t opcode;
        std::uint16_t end;
        std::uint32_t count;
    };
    const Case cases[] = {
        {0x9D, 0xFD01, 1}, {0x9D, 0x0000, 1}, {0x9D, 0x1000, 1}, {0x20, 0xFD01, 2},
        {0x80, 0x0000, 2}, {0x81, 0x0000, 2}, {0xCC, 0x0000, 2}, {0xFC, 0xFD00, 2},
    };
    for (const Case& c : cases) {
        const Listing listing = List(MemoryWith(0xFD01, {c.opcode, 0x00, 0x00}), 0xFD01, c.end);
        EXPECT_EQ(listing.count, c.count) << int(c.opcode) << " to " << c.end;
    }
}

TEST(ListingWriter, LinesAreNotCut) {
    MnemonicTable table = testing::TableWith({{0x9D, "9d " + std::string(120, 'n')}});
    const Listing listing = List(MemoryImage{}, 0, 0, table);
    EXPECT_EQ(listing.text, "0000 : 00       db $00\r\n");
    const Listing wide = List(MemoryWith(0, {0x9D}), 0, 1, table);
    EXPECT_EQ(wide.text, "0000 : 9d " + std::string(120, 'n') + "\r\n");
}

TEST(ListingWriter, StopsWhereTheAddressesWrapPastTheTop) {
    // nops from fff0 on, then at fffe an instruction of three bytes: the
    // next address is 0001, below the end ffff, which is never reached.
    MemoryImage memory;
    for (std::uint32_t a = 0xFFF0; a < 0xFFFE; ++a) memory.Set(a, 0x9D);
    memory.Set(0xFFFE, 0xC6);  // lda $xxxx: fffe, ffff, 0000
    const Listing listing = List(memory, 0xFFF0, 0xFFFF);
    EXPECT_EQ(listing.count, 15u);
    EXPECT_TRUE(listing.text.ends_with("fffd : 9d       nop\r\nfffe : c60000   lda $0000\r\n")) << listing.text;
}

TEST(ListingWriter, WholeAddressSpace) {
    const Listing listing = List(MemoryImage{}, 0x0000, 0xFFFF);  // brset: 3 bytes each
    EXPECT_EQ(listing.count, 0x10000u / 3);
    EXPECT_EQ(listing.text.substr(0, 35), "0000 : 000000   brset 0,$00,$0003\r\n");

    MemoryImage nops;
    for (std::uint32_t a = 0; a < 0x10000; ++a) nops.Set(a, 0x9D);
    EXPECT_EQ(List(nops, 0, 0xFFFF).count, 0xFFFFu);
}

TEST(ListingWriter, LengthZeroEntriesStepOneByte) {
    const MnemonicTable table = testing::TableWith({{0x00, "broken"}});
    const Listing listing = List(MemoryImage{}, 0x0010, 0x0013, table);
    EXPECT_EQ(listing.count, 3u);
    EXPECT_EQ(listing.text, "0010 : broken\r\n0011 : broken\r\n0012 : broken\r\n");
    // Every entry of length 0: the listing of all memory ends too.
    MnemonicTable allBroken;
    allBroken.fill(" ");
    EXPECT_EQ(List(MemoryImage{}, 0x8000, 0x7FFF, allBroken).count, 1u);
    EXPECT_EQ(List(MemoryImage{}, 0x0000, 0xFFFF, allBroken).count, 0xFFFFu);
}

}  // namespace
}  // namespace korv
