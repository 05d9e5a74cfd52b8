// The words of velco's command line: options first, then the source file.
//
// Words at the start that begin with "-" are options, up to "--" or the
// first word that is not one; the rest, joined by blanks, is the source file
// name. A word that begins with "-" but is no option is taken as the start of
// the file name when such a file exists, so that "-X.BAS" still compiles.
// -o and -I take the next word as their value (or the rest of their own).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/run_settings.h"

namespace velco {

struct CommandLine {
    enum class Action { kCompile, kHelp, kVersion, kRefuse, kReformat };
    Action action = Action::kCompile;
    RunSettings settings;
    std::string sourceText;     // the file name as given (not yet trimmed or upper-cased)
    std::string refusedWord;    // the option that is unknown or has an unknown value
    bool inPlace = false;       // --reformat -i: the file is rewritten instead of printed
    bool missingValue = false;  // refusedWord is an option whose value is missing
    // Several words after the options that together name no file: the
    // usage is shown instead of a file that is not found.
    bool severalNames = false;
    bool project = false;  // --project: the main file of the project around the file given
};

// `sourceExists` tells whether a file of the name the rest of the line would
// give exists (the name is passed as the driver would take it).
CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::function<bool(const std::string&)>& sourceExists);

}  // namespace velco
