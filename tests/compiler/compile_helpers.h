// Compiling small sources in memory for the tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/driver.h"
#include "source/file_system.h"

namespace velco::testing {

struct CompileOutcome {
    int status = -1;
    std::string output;                 // everything the compiler printed
    std::vector<std::string> messages;  // the printed lines without the banner
    std::vector<std::uint8_t> basic;    // BASIC bytes of the .dat file, if written
    std::vector<std::uint8_t> sys;      // SYS bytes of the .dat file, if written
    std::string dat;                    // the .dat text, if written
    bool datWritten = false;
};

// Compiles PROG.BAS holding the source, with further files beside it.
// Lines of the source may be separated by "\n"; they are joined with CR LF.
CompileOutcome Compile(const std::string& source, const std::map<std::string, std::string>& otherFiles = {},
                       RunOptions options = {});

// The program bytes followed by the END byte and the filler that makes the
// count even, as the .dat file holds them.
std::vector<std::uint8_t> WithEnd(std::vector<std::uint8_t> code);

// Succeeds when the source compiles without any message besides the report
// and its BASIC bytes are the hex bytes plus the END byte(s).
::testing::AssertionResult CompilesTo(const std::string& source, const std::string& hex, RunOptions options = {});

// Succeeds when compiling prints exactly these lines (after the banner).
::testing::AssertionResult Prints(const std::string& source, const std::vector<std::string>& lines,
                                  const std::map<std::string, std::string>& otherFiles = {});

// A run of the program with its command-line words (options, then the file
// name) on files held in memory: standard output and standard error apart,
// and the .dat file the run left beside the source.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines;  // standard output without the banner
    std::string dat;
};
ProgramRun RunProgramOn(MemoryFileSystem& files, const std::vector<std::string>& arguments, RunOptions options = {});

// Bytes from hex text such as "17 00 27 33".
std::vector<std::uint8_t> Hex(const std::string& text);

// Hex text of bytes, for readable failure output.
std::string HexText(const std::vector<std::uint8_t>& bytes);

// Parses the numbers of a .dat file into its two parts; false when malformed.
bool ParseDat(const std::string& dat, std::vector<std::uint8_t>& basic, std::vector<std::uint8_t>& sys);

}  // namespace velco::testing
