// Sources written in UTF-8.
//
// Source bytes, tokens and the .dat file are code page 437. A file written in
// a UTF-8 editor is recognised and converted to code page 437 before it is
// tokenized, so that "Grüße" gives the board's bytes. A code page 437 file is
// almost never valid UTF-8 (its umlauts are lone continuation bytes); the
// few that are hold byte pairs such as the box-drawing pair C4 BF, which
// decodes to U+013F: characters between U+0100 and U+07FF that code page 437
// lacks. A valid UTF-8 file whose characters beyond ASCII are all of that
// kind looks like code page 437 and stays as it is; any other valid UTF-8
// file with characters beyond ASCII is UTF-8, also when some of them (an
// en-dash, typographic quotes) are missing from code page 437. Such a
// character is an error only where it would reach the board, not in a
// comment.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_settings.h"

namespace velco {

struct Compiler;

// What a look through a whole file (up to Ctrl-Z) found.
struct EncodingSurvey {
    bool byteOrderMark = false;  // the file starts with EF BB BF
    bool validUtf8 = true;       // every byte belongs to a well-formed UTF-8 character
    bool multiByte = false;      // at least one character beyond ASCII
    // Every character beyond ASCII is one code page 437 lacks, between U+0100
    // and U+07FF: what code page 437 byte pairs decode to.
    bool cp437Lookalike = true;
    // The first well-formed character code page 437 lacks, and where it is
    // (0 and 0 for a look that only decides).
    std::optional<char32_t> firstMissing;
    std::uint32_t missingLine = 0;
    std::uint32_t missingColumn = 0;
};

// `untilDecided`: only the choice of encoding matters, not where the first
// character code page 437 lacks is, so no positions are kept.
EncodingSurvey SurveyEncoding(std::istream& in, bool untilDecided = false);

// Whether the file is read as UTF-8 under the setting.
bool ReadsAsUtf8(const EncodingSurvey& survey, SourceEncoding setting);

// Under --encoding=auto: a file that is valid UTF-8 with characters beyond
// ASCII that look like code page 437 byte pairs stays code page 437, though
// it may have been meant as UTF-8.
bool LooksLikeUtf8ReadAsCp437(const EncodingSurvey& survey, SourceEncoding setting);

// Whether the file of that name, open as `in`, is read as UTF-8; looked
// through from its start once per run, with the -W warning for a file that
// looks like UTF-8 but is read as code page 437. Leaves the stream at its
// start.
bool FileReadsAsUtf8(Compiler& c, const std::string& name, std::istream& in);

// The choice FileReadsAsUtf8 would make, where it is known without looking
// at the file (the setting, or an earlier look); otherwise none. Until its
// first byte of 0x80 or more a file reads the same either way, so where
// nothing but the choice depends on the look (no -W), the look can wait for
// such a byte.
std::optional<bool> KnownEncoding(const Compiler& c, const std::string& name);

// The text of a fault, as an error message.
std::string Utf8FaultText(const struct Utf8Fault& fault);

// Whether a fault of a converted line matters: a byte that is no UTF-8
// always, a character code page 437 lacks only where it would reach the
// board or cannot be compiled, not in the comment that ends the line.
bool FaultMatters(const struct Utf8Fault& fault, std::string_view convertedLine);

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first fault of a UTF-8 line: a byte that starts no well-formed
// character, or a character code page 437 lacks.
struct Utf8Fault {
    std::uint32_t column = 0;  // 1-based, in characters
    bool invalid = false;
    unsigned char byte = 0;  // the offending byte when invalid
    char32_t character = 0;  // the missing character otherwise
};

// Converts UTF-8 text to code page 437, at most `maxCharacters` characters;
// each fault becomes '?', and the first one is kept in `fault`. Where asked,
// `byteStarts` gets the offset in the text where each character converted
// begins, and one more where the last one ends.
std::string Cp437FromUtf8(std::string_view text, std::size_t maxCharacters, std::optional<Utf8Fault>& fault,
                          std::vector<std::uint32_t>* byteStarts = nullptr);

// A stream buffer that reads UTF-8 from another and hands out code page
// 437, for the files read as a stream of bytes (table files).
class Cp437FromUtf8Buf : public std::streambuf {
public:
    explicit Cp437FromUtf8Buf(std::streambuf& source) : source_(source) {}
    const std::optional<Utf8Fault>& fault() const { return fault_; }

protected:
    int_type underflow() override;

private:
    std::streambuf& source_;
    std::vector<char> raw_ = std::vector<char>(16384);
    std::string pending_;  // bytes of a character cut at the end of a piece
    std::string decoded_;
    std::optional<Utf8Fault> fault_;
};

}  // namespace velco
