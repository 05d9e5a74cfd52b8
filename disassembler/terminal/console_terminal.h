// The real terminal on Windows, through the console API.
#pragma once

#include <memory>
#include "result.h"
#include "terminal.h"

namespace korv {

// Takes over the console (a screen buffer of its own, which gives the old
// one back at the end), or gives the reason why there is none.
Result<std::unique_ptr<Terminal>> OpenConsoleTerminal();

}  // namespace korv
