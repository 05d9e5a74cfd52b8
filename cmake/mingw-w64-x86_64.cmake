# Cross build of the Windows programs (64-bit) with Debian's mingw-w64, the
# POSIX thread model (g++-mingw-w64-x86-64-posix: std::thread and the C++20
# library complete).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTRIX_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${VELTRIX_MINGW_PREFIX}-g++-posix ${VELTRIX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VELTRIX_MINGW_PREFIX}-windres)
set(CMAKE_STRIP ${VELTRIX_MINGW_PREFIX}-strip CACHE FILEPATH "strip for Windows programs")

# Libraries and headers come from the mingw-w64 root only; programs the build
# runs (gzip, cmake) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELTRIX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs what the build made when a test asks for it.
find_program(VELTRIX_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VELTRIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRIX_WINE})
endif()
