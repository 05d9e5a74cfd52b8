#include "json_rpc.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ascii_text.h"
#include "driver/velco.h"

namespace velco::lsp {
namespace {

constexpr std::size_t kMaxHeaderLine = 4096;
constexpr std::string_view kLengthField = "CONTENT-LENGTH";  // compared in upper case
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFieldBlanks = " \t";  // around a header field's name and value

// The characters of a header field's name (a token of HTTP).
bool IsTokenCharacter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
        std::string_view("!#$%&'*+-.^_`|~").find(ch) != std::string_view::npos;
}

// True when what stands before a "Content-Length" in a line is no header
// field of its own ("Name: ..."): the rest of a body, a byte order mark.
bool IsStrayPrefix(std::string_view prefix) {
    const std::size_t colon = prefix.find(':');
    if (colon == std::string_view::npos || colon == 0) return true;
    for (char ch : prefix.substr(0, colon))
        if (!IsTokenCharacter(ch)) return true;
    return false;
}

// The letters of "CONTENT-LENGTH" matched, in any case, once the byte
// follows the `matched` letters before it (fewer than all of them).
std::size_t LengthFieldMatched(std::size_t matched, int ch) {
    const char upper = ascii::ToUpper(static_cast<char>(ch));
    if (upper == kLengthField[matched]) return matched + 1;
    return upper == kLengthField[0] ? 1 : 0;  // the field's first letter appears only there
}

}  // namespace

bool MessageReader::HeaderLine(std::string& line, Stray& stray) {
    stray = Stray::kNone;
    if (pendingLine_) {
        line = std::move(*pendingLine_);
        pendingLine_.reset();
        return true;
    }
    line = std::move(carried_);
    carried_.clear();
    bool any = !line.empty();
    std::size_t length = line.size();  // of the whole line, also where it is not kept
    std::size_t matched = 0;           // letters of "CONTENT-LENGTH" just read
    for (;;) {
        const int ch = in_.get();
        if (ch == std::char_traits<char>::eof()) return any;
        any = true;
        if (ch == '\n') break;
        if (line.size() < kMaxHeaderLine) line += static_cast<char>(ch);
        ++length;
        matched = LengthFieldMatched(matched, ch);
        if (matched < kLengthField.size()) continue;
        matched = 0;
        // A header that begins inside the line: what came before it is cut off.
        const std::size_t start = length - kLengthField.size();
        if (start == 0 || !IsStrayPrefix(std::string_view(line).substr(0, std::min(start, line.size())))) continue;
        stray = line.starts_with(kByteOrderMark) ? Stray::kByteOrderMark : Stray::kOther;
        line = std::string(kLengthField);
        length = line.size();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// After a message whose length is unknown or not to be trusted, its body
// (and whatever else came) is passed over up to the next "Content-Length",
// in any case, which starts the next header. Bytes are looked at one by
// one and none is kept, so that no amount of them costs memory.
bool MessageReader::SkipToNextHeader() {
    std::size_t matched = 0;
    for (;;) {
        const int ch = in_.get();
        if (ch == std::char_traits<char>::eof()) return false;
        matched = LengthFieldMatched(matched, ch);
        if (matched == kLengthField.size()) break;
    }
    carried_ = std::string(kLengthField);
    return true;
}

Frame MessageReader::Refuse(std::string problem) {
    resync_ = true;
    Frame frame;
    frame.status = Frame::Status::kBadFrame;
    frame.problem = std::move(problem);
    return frame;
}

Frame MessageReader::Next() {
    Frame frame;
    if (resync_) {
        resync_ = false;
        if (!SkipToNextHeader()) return frame;  // the input ended
    }
    std::string line;
    bool sawHeader = false;
    bool strayLine = false;  // a line without ':', passed over when the length is there
    bool haveLength = false;
    std::size_t length = 0;
    for (;;) {
        Stray stray = Stray::kNone;
        if (!HeaderLine(line, stray)) return frame;  // the input ended
        if (stray != Stray::kNone) {
            // The bytes before the header are refused; the message after them is read next.
            pendingLine_ = std::move(line);
            frame.status = Frame::Status::kBadFrame;
            frame.problem = stray == Stray::kByteOrderMark ? "Byte-Order-Mark vor dem Kopf" : "Zeichen vor dem Kopf";
            return frame;
        }
        if (line.empty()) {
            if (!sawHeader) continue;  // blank lines between messages are tolerated
            break;
        }
        if (!sawHeader && line.starts_with(kByteOrderMark)) frame.problem = "Byte-Order-Mark vor dem Kopf";
        sawHeader = true;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            strayLine = true;
            continue;
        }
        if (UpperCased(ascii::Trim(std::string_view(line).substr(0, colon), kFieldBlanks)) != kLengthField) continue;
        const std::string_view value = ascii::Trim(std::string_view(line).substr(colon + 1), kFieldBlanks);
        std::size_t parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error == std::errc::result_out_of_range) return Refuse("Nachricht zu lang");
        if (error != std::errc{} || end != value.data() + value.size() || value.empty()) {
            frame.problem = "ungueltige Content-Length";
            continue;
        }
        haveLength = true;
        length = parsed;
    }
    // A header that is not as the protocol writes it gives no length to
    // trust: the message is refused and the next header looked for.
    if (!frame.problem.empty()) return Refuse(std::move(frame.problem));
    if (!haveLength) return Refuse(strayLine ? "Kopfzeile ohne ':'" : "Content-Length fehlt");
    // Waiting for the bytes of a length beyond the limit could mean waiting
    // for ever: the next header is looked for instead.
    if (length > kMaxMessageBytes) return Refuse("Nachricht zu lang");
    frame.body.resize(length);
    in_.read(frame.body.data(), static_cast<std::streamsize>(length));
    if (static_cast<std::size_t>(in_.gcount()) != length) {
        frame.body.clear();
        return frame;  // the input ended inside the message
    }
    frame.status = Frame::Status::kMessage;
    return frame;
}

namespace {

// The UTF-16 unit of an escape "\uXXXX" at `at`, or -1.
int EscapedUnit(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    const char* const digits = text.data() + at + 2;
    unsigned unit = 0;
    const auto [end, error] = std::from_chars(digits, digits + 4, unit, 16);
    if (error != std::errc{} || end != digits + 4) return -1;
    return static_cast<int>(unit);
}

bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// One walk over the body: the deepest nesting of arrays and objects, and
// the text with every lone surrogate escape replaced (only where one is).
struct BodyScan {
    bool tooDeep = false;
    std::optional<std::string> mended;
};

BodyScan ScanBody(std::string_view body) {
    BodyScan scan;
    std::size_t depth = 0;
    std::size_t copied = 0;  // bytes of body already in scan.mended
    bool inString = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char ch = body[i];
        if (!inString) {
            if (ch == '"') {
                inString = true;
            } else if (ch == '[' || ch == '{') {
                if (++depth > kMaxNestingDepth) {
                    scan.tooDeep = true;
                    return scan;
                }
            } else if ((ch == ']' || ch == '}') && depth > 0) {
                --depth;
            }
            continue;
        }
        if (ch == '"') {
            inString = false;
            continue;
        }
        if (ch != '\\' || i + 1 >= body.size()) continue;
        const int unit = EscapedUnit(body, i);
        if (unit < 0) {
            ++i;  // any other escape: its second character is no quote of the string's end
            continue;
        }
        const bool paired = IsHighSurrogate(unit) && IsLowSurrogate(EscapedUnit(body, i + 6));
        if (paired) {
            i += 11;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            if (!scan.mended) scan.mended.emplace();
            scan.mended->append(body.substr(copied, i - copied)).append("\\uFFFD");
            copied = i + 6;
            i += 5;
        } else {
            i += 5;
        }
    }
    if (scan.mended) scan.mended->append(body.substr(copied));
    return scan;
}

}  // namespace

ParsedMessage ParseMessage(std::string_view body) {
    ParsedMessage parsed;
    const BodyScan scan = ScanBody(body);
    if (scan.tooDeep) {
        parsed.tooDeep = true;
        parsed.json = nlohmann::json(nlohmann::json::value_t::discarded);
        return parsed;
    }
    parsed.json = nlohmann::json::parse(scan.mended ? std::string_view(*scan.mended) : body, nullptr, false);
    return parsed;
}

void WriteMessage(std::ostream& out, std::string_view body) {
    out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    out.flush();
}

}  // namespace velco::lsp
