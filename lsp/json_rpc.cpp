#include "json_rpc.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/text_rules.h"

namespace velco::lsp {
namespace {

constexpr std::size_t kMaxHeaderLine = 4096;
constexpr std::string_view kLengthField = "CONTENT-LENGTH";  // compared in upper case

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool MessageReader::HeaderLine(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        const int ch = in_.get();
        if (ch == std::char_traits<char>::eof()) return any;
        any = true;
        if (ch == '\n') break;
        if (line.size() < kMaxHeaderLine) line += static_cast<char>(ch);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

Frame MessageReader::Next() {
    Frame frame;
    std::string line;
    bool sawHeader = false;
    bool haveLength = false;
    std::size_t length = 0;
    for (;;) {
        if (!HeaderLine(line)) return frame;  // the input ended
        if (line.empty()) {
            if (!sawHeader) continue;  // blank lines between messages are tolerated
            break;
        }
        sawHeader = true;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            frame.problem = "Kopfzeile ohne ':'";
            continue;
        }
        if (UpperCased(Trimmed(std::string_view(line).substr(0, colon))) != kLengthField) continue;
        const std::string_view value = Trimmed(std::string_view(line).substr(colon + 1));
        std::size_t parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error != std::errc{} || end != value.data() + value.size() || value.empty()) {
            frame.problem = "ungueltige Content-Length";
            continue;
        }
        haveLength = true;
        length = parsed;
    }
    if (!haveLength) {
        frame.status = Frame::Status::kBadFrame;
        if (frame.problem.empty()) frame.problem = "Content-Length fehlt";
        return frame;
    }
    if (length > kMaxMessageBytes) {
        in_.ignore(static_cast<std::streamsize>(length));
        frame.status = Frame::Status::kBadFrame;  // reported even where the input ends inside it
        frame.problem = "Nachricht zu lang";
        return frame;
    }
    frame.body.resize(length);
    in_.read(frame.body.data(), static_cast<std::streamsize>(length));
    if (static_cast<std::size_t>(in_.gcount()) != length) {
        frame.body.clear();
        return frame;  // the input ended inside the message
    }
    frame.status = Frame::Status::kMessage;
    frame.problem.clear();
    return frame;
}

void WriteMessage(std::ostream& out, std::string_view body) {
    out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    out.flush();
}

}  // namespace velco::lsp
