// Code page 437 text on a modern console.
//
// Both programs keep every text they show (messages, source tokens, memory
// bytes) as code page 437 bytes, exactly as the board's tools always did.
// Only at the very edge, where bytes reach the terminal, are they turned into
// UTF-8 when the user's locale asks for it.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace cp437 {

// The Unicode character that code page 437 shows for byte b. The control
// range 0x01..0x1F and 0x7F map to the familiar glyphs (smileys, arrows,
// house); 0x00 maps to a blank.
char32_t ToUnicode(std::uint8_t b);

// The code page 437 byte for a Unicode character, if the code page has one.
// Plain ASCII maps to itself.
std::optional<std::uint8_t> FromUnicode(char32_t c);

// Appends the UTF-8 encoding of c.
void AppendUtf8(std::string& out, char32_t c);

// Converts code page 437 text to UTF-8. Bytes below 0x80 stay as they are,
// except that, when glyphsForControls is set, control bytes other than TAB,
// LF and CR become their code page glyphs (as a DOS console shows them).
std::string ToUtf8(std::string_view text, bool glyphsForControls = true);

// Decodes UTF-8 text into code page 437 bytes; characters the code page does
// not have become '?'. Invalid UTF-8 bytes are taken as code page 437 bytes.
std::string FromUtf8(std::string_view text);

// True when the current locale's character set is UTF-8. Calls
// setlocale(LC_CTYPE, "") the first time.
bool LocaleIsUtf8();

// The length of the text's first run of bytes below 0x80, taken eight at a
// time: every line of a source whose encoding is still open, and every byte
// the encoding survey looks at, passes here.
inline std::size_t AsciiLength(std::string_view text) {
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    std::size_t at = 0;
    std::uint64_t eight = 0;
    while (at + sizeof eight <= text.size()) {
        std::memcpy(&eight, text.data() + at, sizeof eight);
        if ((eight & kTops) != 0) break;
        at += sizeof eight;
    }
    // The last bytes, short of eight, as the last eight of the text (those
    // before them are known to be ASCII).
    if (at + sizeof eight > text.size() && text.size() >= sizeof eight) {
        std::memcpy(&eight, text.data() + text.size() - sizeof eight, sizeof eight);
        if ((eight & kTops) == 0) return text.size();
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

// True when every byte of the text is below 0x80.
inline bool IsAscii(std::string_view text) { return AsciiLength(text) == text.size(); }

// Whether text for the console, or the names of files, are UTF-8: a fixed
// answer, or the locale's. The locale is asked only when a text needs the
// answer, one that the conversion would change: setting it up reads files
// at every start, and most runs of the compiler print and name ASCII alone.
class Utf8Choice {
public:
    Utf8Choice(bool utf8) : answer_(utf8 ? Answer::kYes : Answer::kNo) {}  // a fixed answer
    static Utf8Choice FromLocale() {
        Utf8Choice choice(false);
        choice.answer_ = Answer::kLocale;
        return choice;
    }
    bool Utf8() const { return answer_ == Answer::kLocale ? LocaleIsUtf8() : answer_ == Answer::kYes; }
    // Whether a name or a word of the command line is converted: FromUtf8
    // and ToUtf8 without glyphs leave ASCII as it is, so only a text beyond
    // it asks.
    bool ConvertsName(std::string_view text) const { return !IsAscii(text) && Utf8(); }

private:
    enum class Answer : std::uint8_t { kNo, kYes, kLocale };
    Answer answer_;
};

// True when ToUtf8 with the same setting gives other bytes than the text's.
bool ChangesInUtf8(std::string_view text, bool glyphsForControls = true);

// A stream buffer that receives code page 437 bytes and passes them on to
// another stream buffer, converted to UTF-8 when the choice says so.
class ConsoleBuf : public std::streambuf {
public:
    ConsoleBuf(std::streambuf* target, Utf8Choice utf8) : target_(target), utf8_(utf8) {}

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::streambuf* target_;
    Utf8Choice utf8_;
};

}  // namespace cp437
