// The framing of the language server protocol: messages of JSON text, each
// after a header block that gives its length ("Content-Length: N"), read
// from and written to byte streams.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace velco::lsp {

// A message longer than this is refused (its bytes are skipped), so that a
// wrong length cannot make the server hold gigabytes.
constexpr std::size_t kMaxMessageBytes = 64u << 20;

struct Frame {
    enum class Status {
        kMessage,   // body holds the message's text
        kBadFrame,  // the header block was unusable; the reader has skipped it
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
    // One header line without its line end; false when the input ended.
    bool HeaderLine(std::string& line);
    std::istream& in_;
};

// Writes one message with its header and flushes, so the client sees it at once.
void WriteMessage(std::ostream& out, std::string_view body);

}  // namespace velco::lsp
