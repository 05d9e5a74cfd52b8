// Compiling lines without the finishing steps, so that the bytes a faulty
// statement left in the image can be seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velco::testing {

struct EmittedLines {
    std::vector<std::uint8_t> bytes;    // the image from the code start to the emission address
    std::vector<std::string> messages;  // the lines printed while compiling
};

// Compiles each "\n"-separated line of the source statement by statement, but
// emits no END byte, resolves no label and writes no file.
EmittedLines EmitLines(const std::string& source);

}  // namespace velco::testing
