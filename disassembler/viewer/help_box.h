// The short help, drawn over the screen until the next key.
#pragma once

#include "screen_model.h"

namespace korv {

inline constexpr int kHelpBoxColumn = 5;
inline constexpr int kHelpBoxWidth = 73;
inline constexpr int kHelpBoxHeight = 21;  // 19 lines and the frame

// page 1 is the short help; page 2 the commands and keys of following,
// searching and names.
void DrawHelpBox(ScreenModel& screen, int page);

}  // namespace korv
