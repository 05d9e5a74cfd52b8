// Start-up messages are printed word by word, the way a console without a
// screen layout shows long texts (file names can make them long).
#pragma once

#include <string>
#include <string_view>

namespace korv {

inline constexpr int kConsoleWidth = 80;

// Each word is followed by a blank; a word that does not fit on the rest of
// the row starts a new one (a word longer than a row gets a row of its own).
// The result ends with a new line.
std::string WordWrap(std::string_view message, int width = kConsoleWidth);

// A start-up failure as the console shows it: a blank line, then the
// message wrapped.
std::string ConsoleMessage(std::string_view message);

}  // namespace korv
