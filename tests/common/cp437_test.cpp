#include "cp437.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
    for (int b = 0x80; b < 256; ++b) {
        auto back = cp437::FromUnicode(cp437::ToUnicode(static_cast<std::uint8_t>(b)));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, b);
    }
}

TEST(Cp437, ConvertsUmlautsAndBoxDrawingToUtf8) {
    EXPECT_EQ(cp437::ToUtf8("f\x81r"), "f\xC3\xBCr");              // für
    EXPECT_EQ(cp437::ToUtf8("\xC4\xDA"), "\xE2\x94\x80\xE2\x94\x8C");  // ─┌
    EXPECT_EQ(cp437::ToUtf8("a\tb\r\n"), "a\tb\r\n");
    EXPECT_EQ(cp437::ToUtf8("\x18\x19"), "\xE2\x86\x91\xE2\x86\x93");  // arrows
    EXPECT_EQ(cp437::ToUtf8(std::string_view("\x01", 1), false), "\x01");
}

TEST(Cp437, DecodesUtf8IntoCodePage) {
    EXPECT_EQ(cp437::FromUtf8("\xC3\xA4\xC3\x9F"), "\x84\xE1");  // äß
    EXPECT_EQ(cp437::FromUtf8("\xE2\x82\xAC"), "?");            // € is not in the code page
    EXPECT_EQ(cp437::FromUtf8("\xFF"), "\xFF");                 // stray byte kept
}

TEST(Cp437, ConsoleBufConvertsOnlyWhenAsked) {
    std::ostringstream sink;
    cp437::ConsoleBuf utf8(sink.rdbuf(), true);
    std::ostream(&utf8) << "\x81";
    EXPECT_EQ(sink.str(), "\xC3\xBC");

    std::ostringstream raw;
    cp437::ConsoleBuf plain(raw.rdbuf(), false);
    std::ostream(&plain) << "\x81";
    EXPECT_EQ(raw.str(), "\x81");
}

}  // namespace
