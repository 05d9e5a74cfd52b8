// The language server on random and mutated protocol streams, in-process.
//
// An input is one byte of options followed by message bodies, each ended by
// the byte 0x01. Each body gets a correct header, so that mutations reach
// the JSON and the methods behind it; with option bit 1 the bytes after the
// options byte are the raw stream instead, headers and all. An initialize
// request comes first either way, so that the methods are reached at all.
// The server reads no file from the disk here: only the documents the
// stream opens exist (an INCLUDE could name any file of the machine).
//
// Besides not crashing and not hanging, the server must keep its promises:
// what it writes is a sequence of well-formed messages of JSON-RPC 2.0, and
// each response holds either a result or an error.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "server.h"

namespace {

using fuzzing::Require;
using Json = nlohmann::json;

constexpr char kBodySeparator = '\x01';
constexpr std::uint8_t kRawStream = 1;

std::string Framed(std::string_view body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

// The messages the server wrote; each must be framed and valid JSON.
void CheckOutput(const std::string& output) {
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find("\r\n\r\n", at);
        Require(end != std::string::npos, "every message has a header block", output.substr(at, 200));
        const std::string header = output.substr(at, end - at);
        Require(header.starts_with("Content-Length: "), "the header gives the length", header);
        const std::size_t length = std::stoul(header.substr(16));
        Require(end + 4 + length <= output.size(), "the body is as long as the header says", header);
        const Json message = Json::parse(output.substr(end + 4, length), nullptr, false);
        Require(!message.is_discarded() && message.is_object(), "every body is a JSON object",
                output.substr(end + 4, length));
        Require(message.value("jsonrpc", "") == "2.0", "every message is JSON-RPC 2.0", message.dump());
        if (message.contains("id") && !message.at("id").is_null()) {
            Require(message.contains("result") != message.contains("error"), "a response has a result or an error",
                    message.dump());
        } else if (!message.contains("id")) {
            Require(message.contains("method"), "a message without id is a notification", message.dump());
        }
        at = end + 4 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string stream = Framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})");
    if (options & kRawStream) {
        stream += input;
    } else {
        std::size_t start = 0;
        while (start <= input.size()) {
            const std::size_t end = std::min(input.find(kBodySeparator, start), input.size());
            stream += Framed(input.substr(start, end - start));
            start = end + 1;
        }
    }
    std::istringstream in(stream);
    std::ostringstream out;
    const int status = velco::lsp::RunServer(in, out, velco::lsp::ServerOptions{false});
    Require(status == 0 || status == 1, "the exit status is 0 or 1");
    CheckOutput(out.str());
    return 0;
}
