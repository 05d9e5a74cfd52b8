// korv: the interactive disassembler for 68HC08 machine code.
#include <iostream>
#include <string>
#include <vector>

#include "cp437.h"
#include "curses_terminal.h"
#include "korv_program.h"

int main(int argc, char** argv) {
    const bool utf8 = cp437::LocaleIsUtf8();
    std::cout.flush();
    cp437::ConsoleBuf consoleBuffer(std::cout.rdbuf(), utf8);
    std::ostream console(&consoleBuffer);
    cp437::ConsoleBuf errorBuffer(std::cerr.rdbuf(), utf8);
    std::ostream errors(&errorBuffer);

    korv::ProgramEnvironment environment{
        console,
        korv::ProgramDirectory(argc > 0 ? argv[0] : nullptr),
        utf8,
        [utf8] { return korv::OpenCursesTerminal(utf8); },
        korv::CreateListingFile,
        korv::LocalTimeNow,
        &errors,
        &std::cout,
    };
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = korv::RunKorv(words, environment);
    console.flush();
    errors.flush();
    std::cout.flush();
    return code;
}
