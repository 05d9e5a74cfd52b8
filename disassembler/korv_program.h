// korv from the command line to "Auf Wiedersehen!", with everything it
// touches outside itself handed in.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "date_time.h"
#include "replacing_file.h"
#include "result.h"
#include "terminal.h"

namespace korv {

inline constexpr int kExitFailure = 255;

struct ProgramEnvironment {
    std::ostream& console;                   // takes code page 437 text
    std::filesystem::path programDirectory;  // where KORV.MNE is looked for first
    bool commandLineIsUtf8 = false;          // file names are shown in code page 437
    // The full-screen terminal, or the reason why there is none.
    std::function<Result<std::unique_ptr<Terminal>>()> openTerminal;
    // KORV.OUT, created anew; nothing when it cannot be created.
    std::function<std::unique_ptr<std::ostream>()> createListing;
    Clock clock;
    // korv --list: where its messages and its lines go (nothing: console).
    // The lines are written as they are, without console conversion.
    std::ostream* errors = nullptr;
    std::ostream* listing = nullptr;
};

// words: the command line after the program name. Gives the exit code.
int RunKorv(const std::vector<std::string>& words, ProgramEnvironment& environment);

inline constexpr const char* kMnemonicFileName = "KORV.MNE";

// KORV.MNE beside the program if it is there, else the one installed with
// it (PREFIX/share/veltrix-tools for a program in PREFIX/bin); the one beside
// the program when neither is there, for the message that names it.
std::filesystem::path MnemonicFilePath(const std::filesystem::path& programDirectory);

// The directory of the running program (through /proc/self/exe).
std::filesystem::path ProgramDirectory(const char* argv0);

// KORV.OUT in the current directory, written under a hidden name and
// renamed to KORV.OUT when the stream is flushed at the end of the listing.
std::unique_ptr<std::ostream> CreateListingFile();
// The same with a stand-in for the system's write (tests play a full disk).
std::unique_ptr<std::ostream> CreateListingFileWith(veltrix::WriteCall write);

}  // namespace korv
