// Expected byte code in the instruction table's own words:
//
//   EXPECT_TRUE(CompilesTo(source, Code("LOAD.BYTE A; PUSH.1; EQ; JUMPF @0010")));
//
// Instructions are separated by ";", their operands by ",", written as the
// listing writes them: a byte as $hex, a word as $hex, an address as @hex
// or as the name of a label, a variable operand as its index or as the name
// of the program's variable, a sub-code by its name, a string in quotes.
// Each name of an instruction must be a row of the table, with as many
// operands as the row has. The END byte and the filler after the program
// are not written.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "driver/driver.h"

namespace velco::testing {

struct Code {
    explicit Code(std::string instructions) : text(std::move(instructions)) {}
    std::string text;
};

// Succeeds when the source compiles without any message besides the report
// and its byte code, read back through the instruction table, is the code.
::testing::AssertionResult CompilesTo(const std::string& source, const Code& code, RunOptions options = {});

}  // namespace velco::testing
