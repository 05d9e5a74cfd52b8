// The framing of the language server protocol: messages of JSON text, each
// after a header block that gives its length ("Content-Length: N"), read
// from and written to byte streams.
#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace velco::lsp {

// A message longer than this is refused, so that a wrong length cannot make
// the server hold gigabytes or wait for them.
constexpr std::size_t kMaxMessageBytes = 64u << 20;

struct Frame {
    enum class Status {
        kMessage,   // body holds the message's text
        kBadFrame,  // the header block was unusable; the reader goes on at the next one
        kEnd,       // the input ended
    };
    Status status = Status::kEnd;
    std::string body;
    std::string problem;  // what was wrong with a bad frame
};

class MessageReader {
public:
    explicit MessageReader(std::istream& in) : in_(in) {}
    Frame Next();

private:
    // What stood before a "Content-Length" inside a header line.
    enum class Stray { kNone, kByteOrderMark, kOther };
    // One header line without its line end; false when the input ended. A
    // line in which a header begins after other bytes is given from the
    // header on, and stray says what was cut off.
    bool HeaderLine(std::string& line, Stray& stray);
    // Passes over everything up to the next "Content-Length"; false when
    // the input ended first.
    bool SkipToNextHeader();
    // A bad frame; the next call looks for the next header first.
    Frame Refuse(std::string problem);
    std::istream& in_;
    bool resync_ = false;
    std::string carried_;                     // the start of a header line found by SkipToNextHeader
    std::optional<std::string> pendingLine_;  // a whole header line to be read again
};

// Messages nested deeper than this are refused: no message of the protocol
// comes near it, and a deep one would cost memory for every level.
constexpr std::size_t kMaxNestingDepth = 512;

// The JSON of a message body as the server takes it. An escaped UTF-16
// surrogate without its partner (which editors written in JavaScript can
// send for a character cut in half) stands for U+FFFD, as a JavaScript
// string shows it, instead of making the whole message unreadable.
// The check cannot see that the JSON library's moves and destructor, all
// declared noexcept, only assert their invariants.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct ParsedMessage {
    nlohmann::json json;   // discarded when the body is no JSON (or too deep)
    bool tooDeep = false;  // nested deeper than kMaxNestingDepth; not parsed
};
ParsedMessage ParseMessage(std::string_view body);

// Writes one message with its header and flushes, so the client sees it at once.
void WriteMessage(std::ostream& out, std::string_view body);

}  // namespace velco::lsp
