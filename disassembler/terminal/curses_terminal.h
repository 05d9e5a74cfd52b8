// The real terminal, through ncurses.
#pragma once

#include <memory>
#include "result.h"
#include "terminal.h"

namespace korv {

// Sets up the full screen, or gives the reason why there is none (no
// terminal to draw on). Whether the terminal is large enough is for the
// program to judge. utf8: the terminal shows UTF-8; otherwise code page 437
// bytes are written as they are.
Result<std::unique_ptr<Terminal>> OpenCursesTerminal(bool utf8);

}  // namespace korv
