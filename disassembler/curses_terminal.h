// The real terminal, through ncurses.
#pragma once

#include <memory>
#include <string>

#include "terminal.h"

namespace korv {

// Sets up the full screen, or gives nothing and the reason (no terminal,
// or one smaller than the viewer needs). utf8: the terminal shows UTF-8;
// otherwise code page 437 bytes are written as they are.
std::unique_ptr<Terminal> OpenCursesTerminal(bool utf8, std::string& failure);

}  // namespace korv
