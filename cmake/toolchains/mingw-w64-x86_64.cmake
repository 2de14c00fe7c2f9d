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

# The libraries built for Windows by scripts/windows-qt and
# scripts/windows-deps live in one cache folder outside the build tree
# (QUORVALE_MINGW_CACHE, by default ~/.cache/quorvale/mingw); only programs
# come from the build machine.
if(DEFINED ENV{QUORVALE_MINGW_CACHE})
    set(QUORVALE_MINGW_CACHE $ENV{QUORVALE_MINGW_CACHE})
else()
    set(QUORVALE_MINGW_CACHE $ENV{HOME}/.cache/quorvale/mingw)
endif()
set(CMAKE_FIND_ROOT_PATH
    ${QUORVALE_MINGW_CACHE}/qt6 ${QUORVALE_MINGW_CACHE}/deps /usr/${QUORVALE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Qt's own tools (moc, rcc, uic) run on the build machine.
set(QT_HOST_PATH /usr)
# pkg-config sees only the Windows libraries; they are static, so their
# private dependencies are linked too.
set(ENV{PKG_CONFIG_LIBDIR} ${QUORVALE_MINGW_CACHE}/deps/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)
