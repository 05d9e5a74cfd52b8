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
    EXPECT_EQ(cp437::ToUtf8("f\x81r"), "f\xC3\xBCr");                  // für
    EXPECT_EQ(cp437::ToUtf8("\xC4\xDA"), "\xE2\x94\x80\xE2\x94\x8C");  // ─┌
    EXPECT_EQ(cp437::ToUtf8("a\tb\r\n"), "a\tb\r\n");
    EXPECT_EQ(cp437::ToUtf8("\x18\x19"), "\xE2\x86\x91\xE2\x86\x93");  // arrows
    EXPECT_EQ(cp437::ToUtf8(std::string_view("\x01", 1), false), "\x01");
}

TEST(Cp437, DecodesUtf8IntoCodePage) {
    EXPECT_EQ(cp437::FromUtf8("\xC3\xA4\xC3\x9F"), "\x84\xE1");  // äß
    EXPECT_EQ(cp437::FromUtf8("\xE2\x82\xAC"), "?");             // € is not in the code page
    EXPECT_EQ(cp437::FromUtf8("\xFF"), "\xFF");                  // stray byte kept
}

// The console asks the locale only for text that converting would change:
// that must be exactly the text ToUtf8 changes.
TEST(Cp437, WhatTheUtf8ConversionChangesIsKnownBeforehand) {
    struct Case {
        std::string text;
        bool changesWithGlyphs;
        bool changesWithoutGlyphs;
    };
    const Case cases[] = {
        {"Zeile 7: Fehler\r\n\t", false, false},
        {"", false, false},
        {"A\x01", true, false},               // a control byte shows as its glyph
        {"\x7F", true, false},                // so does DEL
        {std::string(1, '\0'), true, false},  // NUL shows as a blank
        {"Gr\x81"
         "e",
         true, true},  // beyond ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437::ChangesInUtf8(c.text), c.changesWithGlyphs) << c.text;
        EXPECT_EQ(cp437::ChangesInUtf8(c.text), cp437::ToUtf8(c.text) != c.text) << c.text;
        EXPECT_EQ(cp437::ChangesInUtf8(c.text, false), c.changesWithoutGlyphs) << c.text;
        EXPECT_EQ(cp437::ChangesInUtf8(c.text, false), cp437::ToUtf8(c.text, false) != c.text) << c.text;
    }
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
