// One run of the compiler, from the command line to the exit status.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/compiler_context.h"
#include "source/file_system.h"

namespace velco {

struct RunOptions {
    // "Veltrix/BASIC-Compiler Version 0.91 - " for the full build.
    std::string bannerPrefix = "Veltrix/BASIC-Compiler Version 0.91 - ";
    Features features;
    // The highest usable image address; the host has no practical memory
    // limit, so the whole 64 KiB are available unless a test asks otherwise.
    std::uint32_t imageLimit = 65535;
};

// Compiles the file named by the command-line text and returns the exit
// status: 0 when the .dat file was written, 255 otherwise.
int RunCompiler(const std::string& commandLine, std::ostream& out, FileSystem& files,
                const RunOptions& options = {});

}  // namespace velco
