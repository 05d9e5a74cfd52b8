// Standard input, output and error as the programs use them on every host:
// binary streams (on Windows no CR LF translation, so that redirected text
// has the same line ends as on Linux), and console text that reaches a
// Windows console as wide characters, whatever its code page.
#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace host {

class StandardStreams {
public:
    // Switches standard input, output and error to binary mode.
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Where UTF-8 text for standard output or error goes: std::cout's or
    // std::cerr's buffer, except on a Windows console, which takes it as
    // wide characters.
    std::streambuf* Output() const { return output_; }
    std::streambuf* Errors() const { return errors_; }

private:
    std::unique_ptr<std::streambuf> outputConsole_;
    std::unique_ptr<std::streambuf> errorConsole_;
    std::streambuf* output_;
    std::streambuf* errors_;
};

// The words of the command line after the program's name: on Windows taken
// from the system's wide command line and spelt in UTF-8, elsewhere argv.
std::vector<std::string> CommandLineWords(int argc, char** argv);

}  // namespace host
