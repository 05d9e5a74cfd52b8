#include "source/source_encoding.h"

#include <algorithm>
#include <array>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/texts.h"
#include "cp437.h"

namespace velco {
namespace {

constexpr char kCtrlZ = 0x1A;

// One character of UTF-8 text: its code and byte length, or invalid (length
// 1) for a byte that starts no well-formed character. Overlong forms,
// surrogates and codes beyond U+10FFFF are invalid. `complete` is false when
// the text ends inside a character that may still be well-formed.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
    bool complete = true;
};

Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    Decoded d;
    if (lead < 0x80) {
        d.code = lead;
        d.valid = true;
        return d;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return d;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) {
            d.complete = false;
            return d;
        }
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return d;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return d;
    d.code = code;
    d.length = length;
    d.valid = true;
    return d;
}

// The bytes that end a run of plain ASCII text: line ends, and the lead and
// continuation bytes of longer characters.
constexpr std::array<bool, 256> BuildRunEnds() {
    std::array<bool, 256> ends{};
    ends['\r'] = ends['\n'] = true;
    for (std::size_t b = 0x80; b < ends.size(); ++b) ends[b] = true;
    return ends;
}
constexpr auto kRunEnds = BuildRunEnds();

// The end of the run of ASCII characters from `at`. Where the positions of
// characters are kept, line ends end it as well; otherwise only a byte of
// 0x80 or more does, and the run is found eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view text, std::size_t at, bool keepPositions) {
    if (!keepPositions) return at + cp437::AsciiLength({text.data() + at, text.size() - at});
    while (at < text.size() && !kRunEnds[static_cast<unsigned char>(text[at])]) ++at;
    return at;
}

}  // namespace

EncodingSurvey SurveyEncoding(std::istream& in, bool untilDecided) {
    EncodingSurvey survey;
    std::streambuf& source = *in.rdbuf();
    std::vector<char> piece(16384);
    std::string text;  // the unread rest of the previous piece, then the new one
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    bool afterCr = false;
    bool first = true;
    bool ended = false;
    while (!ended && survey.validUtf8) {
        const std::streamsize got = source.sgetn(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (got <= 0) ended = true;
        text.append(piece.data(), static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
        const std::size_t ctrlZ = text.find(kCtrlZ);
        if (ctrlZ != std::string::npos) {
            text.resize(ctrlZ);
            ended = true;
        }
        std::size_t at = 0;
        if (first && (text.size() >= kByteOrderMark.size() || ended)) {
            first = false;
            if (std::string_view(text).starts_with(kByteOrderMark)) {
                survey.byteOrderMark = true;
                at = kByteOrderMark.size();
            }
        } else if (first) {
            continue;  // too few bytes yet to tell a byte order mark
        }
        while (at < text.size()) {
            // Most text is ASCII: a run of it between line ends only moves
            // the column. The survey that only decides the encoding keeps
            // no positions.
            const std::size_t run = AsciiRunEnd(text, at, !untilDecided);
            if (run != at) {
                column += static_cast<std::uint32_t>(run - at);
                afterCr = false;
                at = run;
                if (at == text.size()) break;
            }
            const auto lead = static_cast<unsigned char>(text[at]);
            const Decoded d = lead < 0x80 ? Decoded{lead, 1, true, true} : DecodeAt(text, at);
            if (!d.complete && !ended) break;  // the rest comes with the next piece
            if (!d.valid) {
                survey.validUtf8 = false;
                break;
            }
            if (d.code >= 0x80) {
                survey.multiByte = true;
                const bool missing = !cp437::FromUnicode(d.code);
                if (!missing || d.code < 0x100 || d.code > 0x7FF) survey.cp437Lookalike = false;
                if (!survey.firstMissing && missing) {
                    survey.firstMissing = d.code;
                    if (!untilDecided) {
                        survey.missingLine = line;
                        survey.missingColumn = column;
                    }
                }
            }
            if (d.code == '\r' || (d.code == '\n' && !afterCr)) {
                ++line;
                column = 1;
            } else if (d.code != '\n') {
                ++column;
            }
            afterCr = d.code == '\r';
            at += d.length;
        }
        text.erase(0, at);
    }
    return survey;
}

bool ReadsAsUtf8(const EncodingSurvey& survey, SourceEncoding setting) {
    switch (setting) {
        case SourceEncoding::kCp437:
            return false;
        case SourceEncoding::kUtf8:
            return true;
        case SourceEncoding::kAuto:
            break;
    }
    return survey.byteOrderMark || (survey.validUtf8 && survey.multiByte && !survey.cp437Lookalike);
}

bool LooksLikeUtf8ReadAsCp437(const EncodingSurvey& survey, SourceEncoding setting) {
    return setting == SourceEncoding::kAuto && !survey.byteOrderMark && survey.validUtf8 && survey.multiByte &&
        survey.cp437Lookalike;
}

std::string Cp437FromUtf8(std::string_view text, std::size_t maxCharacters, std::optional<Utf8Fault>& fault,
                          std::vector<std::uint32_t>* byteStarts) {
    std::string out;
    out.reserve(std::min(text.size(), maxCharacters));
    if (byteStarts) byteStarts->clear();
    std::size_t at = 0;
    while (at < text.size() && out.size() < maxCharacters) {
        if (byteStarts) byteStarts->push_back(static_cast<std::uint32_t>(at));
        const Decoded d = DecodeAt(text, at);
        const auto column = static_cast<std::uint32_t>(out.size() + 1);
        if (!d.valid) {
            if (!fault) fault = Utf8Fault{column, true, static_cast<unsigned char>(text[at]), 0};
            out += '?';
        } else if (const auto b = cp437::FromUnicode(d.code)) {
            out += static_cast<char>(*b);
        } else {
            if (!fault) fault = Utf8Fault{column, false, 0, d.code};
            out += '?';
        }
        at += d.length;
    }
    if (byteStarts) byteStarts->push_back(static_cast<std::uint32_t>(at));
    return out;
}

std::optional<bool> KnownEncoding(const Compiler& c, const std::string& name) {
    if (c.settings.encoding == SourceEncoding::kCp437) return false;
    if (const auto known = c.readsAsUtf8.find(name); known != c.readsAsUtf8.end()) return known->second;
    return std::nullopt;
}

bool FileReadsAsUtf8(Compiler& c, const std::string& name, std::istream& in) {
    const SourceEncoding setting = c.settings.encoding;
    if (const std::optional<bool> known = KnownEncoding(c, name)) return *known;
    // The look starts at the file's start, wherever the stream was read to.
    in.clear();
    in.seekg(0);
    // Without -W nothing needs more than the choice of encoding.
    const EncodingSurvey survey = SurveyEncoding(in, !c.settings.warnings);
    in.clear();
    in.seekg(0);
    const bool utf8 = ReadsAsUtf8(survey, setting);
    c.readsAsUtf8[name] = utf8;
    if (c.settings.warnings && LooksLikeUtf8ReadAsCp437(survey, setting)) {
        SourcePosition where = Here(c);
        const int file = c.sourceFiles.Find(name);
        if (file >= 0) {
            where.file = file;
            where.line = survey.missingLine;
            where.column = survey.missingColumn;
            if (file == c.sourceFiles.Find(c.sourceFile)) where.mainLine = survey.missingLine;
        }
        PrintWarningAt(c, where, TokenSpan{where.column, 1, where.column, 1},
                       text::Utf8ReadAsCp437(name, *survey.firstMissing));
    }
    return utf8;
}

bool FaultMatters(const Utf8Fault& fault, std::string_view convertedLine) {
    if (fault.invalid) return true;
    // The comment begins at the first apostrophe outside a string; a string
    // runs from one double quote to the next.
    bool inString = false;
    for (std::size_t i = 0; i + 1 < fault.column && i < convertedLine.size(); ++i) {
        if (convertedLine[i] == '"')
            inString = !inString;
        else if (convertedLine[i] == '\'' && !inString)
            return false;
    }
    return true;
}

std::string Utf8FaultText(const Utf8Fault& fault) {
    return fault.invalid ? text::InvalidUtf8(fault.byte) : text::MissingCharacter(fault.character);
}

Cp437FromUtf8Buf::int_type Cp437FromUtf8Buf::underflow() {
    while (gptr() == egptr()) {
        const std::streamsize got = source_.sgetn(raw_.data(), static_cast<std::streamsize>(raw_.size()));
        if (got <= 0 && pending_.empty()) return traits_type::eof();
        std::string text = pending_;
        text.append(raw_.data(), static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
        pending_.clear();
        if (got > 0) {
            // Keep back a character that the piece cuts, for the next round.
            std::size_t keep = 0;
            for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
                const auto b = static_cast<unsigned char>(text[text.size() - back]);
                if ((b & 0xC0) == 0x80) continue;
                if (b >= 0xC0 && !DecodeAt(text, text.size() - back).complete) keep = back;
                break;
            }
            pending_ = text.substr(text.size() - keep);
            text.resize(text.size() - keep);
        }
        std::optional<Utf8Fault> fault;
        decoded_ = Cp437FromUtf8(text, text.size(), fault);
        if (fault && !fault_) fault_ = fault;
        setg(decoded_.data(), decoded_.data(), decoded_.data() + decoded_.size());
        if (got <= 0 && decoded_.empty()) return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
}

}  // namespace velco
