// korv [OPTIONEN] BINAERDATEI [ORG-ADRESSE [START-ADRESSE [END-ADRESSE]]]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program_file.h"
#include "result.h"

namespace korv {

struct StartOptions {
    enum class Action {
        Usage,    // the usage text alone
        Help,     // the usage text and the options
        Version,  // one version line
        View,     // the interactive viewer
        List,     // the listing on standard output
        Trace,    // the program run for a number of instructions, on standard output
    };
    Action action = Action::View;
    FileFormat format = FileFormat::Detect;
    std::string binaryFile;  // as given, for opening the file
    std::optional<std::uint32_t> origin;
    std::optional<std::uint16_t> startAddress;
    std::optional<std::uint16_t> endAddress;  // the listing's; the viewer ignores it
    std::vector<std::string> symbolFiles;     // --symbols, in the order given
    // The code analysis: --list --analyse, --list --asm, or the viewer in
    // its analysed view from the start (--analyse without --list).
    enum class Form : std::uint8_t { Plain, Analysed, Assembler };
    Form form = Form::Plain;
    std::vector<std::uint16_t> entries;      // --entry, more than once
    std::string infoFile;                    // --info, or empty
    std::optional<std::uint16_t> uprogbase;  // --uprogbase: where a .dat's BASIC bytes go
    std::uint64_t traceCount = 0;            // --trace N
    std::vector<std::uint16_t> breakpoints;  // --break, for --trace
    bool fromReset = false;                  // --reset: --trace starts at the reset vector
    bool quiet = false;                      // --quiet: --trace writes the state line alone
};

// The words after the program name, as the shell split them (quotes are
// already gone). The usage text is to be shown for no words, only blanks,
// or one of "?", "/?", "-?", "-h". Options stand anywhere among the words,
// before the file or after it, each as "--name=value" or "--name value";
// "--" ends them (what follows is the file and the addresses, even when it
// begins with "--"). --start gives START-ADRESSE without ORG-ADRESSE (the
// word wins over the option when both are there). An unknown option or
// format, an option without its value, and an address word that its
// notation does not read to its end are refused with the console text that
// says so. The viewer ignores a
// fourth word, as it always has.
Result<StartOptions> ParseCommandLine(const std::vector<std::string>& words);

}  // namespace korv
