// velco: compiles one BASIC source file into a .dat file.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cp437.h"
#include "host_console.h"
#include "driver/build_variants.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
    // The locale is asked only for a text beyond ASCII.
    const cp437::Utf8Choice utf8 = cp437::Utf8Choice::FromLocale();
    // The argument words as the console gave them, in the compiler's code page.
    std::vector<std::string> arguments;
    for (const std::string& word : host::CommandLineWords(argc, argv))
        arguments.emplace_back(utf8.ConvertsName(word) ? cp437::FromUtf8(word) : word);

    const host::StandardStreams streams;
    cp437::ConsoleBuf console(streams.Output(), utf8);
    std::ostream out(&console);
    cp437::ConsoleBuf errorConsole(streams.Errors(), utf8);
    std::ostream err(&errorConsole);
    velco::HostFileSystem files(utf8);
#if defined(VELCO_REDUCED_BUILD)
    velco::RunOptions options = velco::ReducedBuildOptions(VELCO_REDUCED_FOR_8086 != 0);
#else
    velco::RunOptions options = velco::FullBuildOptions();
#endif
    options.rawOut = &std::cout;
    return velco::RunProgram(arguments, out, err, files, options);
}
