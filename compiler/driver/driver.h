// One run of the compiler, from the command line to the exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/compiler_context.h"
#include "source/file_system.h"
#include "core/run_settings.h"
#include "core/text/texts.h"

namespace velco {

struct RunOptions {
    // "Veltrix/BASIC-Compiler Version 0.91 - " for the full build.
    std::string bannerPrefix = "Veltrix/BASIC-Compiler Version 0.91 - ";
    // The name the help text uses, and the line --version prints.
    std::string programName = "velco";
    std::string versionLine{text::kVersionFull};
    Features features;
    // The highest usable image address; the host has no practical memory
    // limit, so the whole 64 KiB are available unless a test asks otherwise.
    std::uint32_t imageLimit = 65535;
    // Called with the compiler's state when the run has ended, whatever the
    // outcome: the program image and the spans the statements emitted.
    std::function<void(const Compiler&)> onFinish;
    // Record which statement emitted which bytes even without a listing,
    // and where each statement stands, for a caller that reads them in
    // onFinish.
    bool recordSpans = false;
    // Called with the fresh compiler before the run starts, to attach what
    // an in-process caller needs (notes, a diagnostic sink).
    std::function<void(Compiler&)> onStart;
    // Standard output byte for byte, for a file's text (--reformat): the
    // console conversion of `out` is for the compiler's own texts. Null:
    // `out` itself.
    std::ostream* rawOut = nullptr;
};

// Compiles the file named by the command-line text and returns the exit
// status: 0 when the .dat file was written, 255 otherwise.
int RunCompiler(const std::string& commandLine, std::ostream& out, FileSystem& files, const RunOptions& options = {});

// The same with the settings a caller chose (the language server's): what
// to record, the warnings, the form of the diagnostics, which go to `err`
// in the gnu form.
int RunCompiler(const std::string& commandLine, const RunSettings& settings, std::ostream& out, std::ostream& err,
                FileSystem& files, const RunOptions& options = {});

// The program as a shell starts it: the argument words (options, then the
// source file name), standard output for the banner and the reports,
// standard error for the diagnostics of the gnu form.
int RunProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, FileSystem& files,
               const RunOptions& options = {});

}  // namespace velco
