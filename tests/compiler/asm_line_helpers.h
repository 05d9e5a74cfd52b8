// Tables of small programs for the tests of assembler lines and data
// blocks, and compiling lines without the finishing steps, so that the bytes
// a faulty statement left in the image and the SYS bytes can be seen.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velco::testing {

struct EmittedLines {
    std::vector<std::uint8_t> bytes;    // the image from the code start to the emission address
    std::vector<std::uint8_t> sys;      // the SYS bytes
    std::vector<std::string> messages;  // the lines printed while compiling
};

// Compiles each "\n"-separated line of the source statement by statement, but
// emits no END byte, resolves no label and writes no file.
EmittedLines EmitLines(const std::string& source, const std::map<std::string, std::string>& otherFiles = {});

// A program that compiles without a message to these BASIC bytes (hex).
struct EncodingCase {
    std::string source;
    std::string hex;
};
void ExpectEncodings(const std::vector<EncodingCase>& cases);

// A program, what it leaves in the image or the SYS bytes (hex), and the
// lines it prints on the way; with the files beside it.
struct EmitCase {
    std::string source;
    std::string emitted;
    std::vector<std::string> messages;
    std::map<std::string, std::string> files = {};
};
enum class EmittedPart { kImage, kSys };
void ExpectEmitted(const std::vector<EmitCase>& cases, EmittedPart part = EmittedPart::kImage);

}  // namespace velco::testing
