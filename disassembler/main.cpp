// korv: the interactive disassembler for 68HC08 machine code.
#include <iostream>
#include <string>
#include <vector>

#include "cp437.h"
#include "host_console.h"
#if defined(_WIN32)
#include "console_terminal.h"
#else
#include "curses_terminal.h"
#endif
#include "korv_program.h"

int main(int argc, char** argv) {
    const bool utf8 = cp437::LocaleIsUtf8();
    std::cout.flush();
    const host::StandardStreams streams;
    cp437::ConsoleBuf consoleBuffer(streams.Output(), utf8);
    std::ostream console(&consoleBuffer);
    cp437::ConsoleBuf errorBuffer(streams.Errors(), utf8);
    std::ostream errors(&errorBuffer);

    korv::ProgramEnvironment environment {
        console, korv::ProgramDirectory(argc > 0 ? argv[0] : nullptr), utf8,
#if defined(_WIN32)
            [] { return korv::OpenConsoleTerminal(); },
#else
            [utf8] { return korv::OpenCursesTerminal(utf8); },
#endif
            korv::CreateListingFile, korv::LocalTimeNow, &errors, &std::cout,
    };
    const std::vector<std::string> words = host::CommandLineWords(argc, argv);
    const int code = korv::RunKorv(words, environment);
    console.flush();
    errors.flush();
    std::cout.flush();
    return code;
}
