// Compiling lines without the finishing steps, so that the bytes a faulty
// statement left in the image and the SYS bytes can be seen.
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

}  // namespace velco::testing
