// The Windows API as the programs take it in: without the min and max
// macros, which would stand in the way of std::min and std::max, and
// without the parts of windows.h that none of them uses.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
