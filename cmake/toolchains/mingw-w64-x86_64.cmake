# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix
# thread variant: the win32 one has no std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVALE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVALE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVALE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVALE_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${QUORVALE_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUORVALE_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries built for Windows live in the project's cache folder; only
# programs come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVALE_MINGW_TRIPLE})
if(DEFINED ENV{QUORVALE_MINGW_PREFIX})
    list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{QUORVALE_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
