// velco: compiles one BASIC source file into a .dat file.
#include <iostream>
#include <string>

#include "cp437.h"
#include "driver/build_variants.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
    const bool utf8 = cp437::LocaleIsUtf8();
    // The whole argument text after the program name, as the console gave it.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    if (utf8) commandLine = cp437::FromUtf8(commandLine);

    cp437::ConsoleBuf console(std::cout.rdbuf(), utf8);
    std::ostream out(&console);
    velco::HostFileSystem files(utf8);
#if defined(VELCO_REDUCED_BUILD)
    const velco::RunOptions options = velco::ReducedBuildOptions(VELCO_REDUCED_FOR_8086 != 0);
#else
    const velco::RunOptions options = velco::FullBuildOptions();
#endif
    return velco::RunCompiler(commandLine, out, files, options);
}
