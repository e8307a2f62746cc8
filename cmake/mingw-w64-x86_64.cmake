# Cross-build for 64-bit Windows with Debian's mingw-w64 toolchain (posix threads, which
# std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARNELO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNELO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNELO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNELO_MINGW_PREFIX}-windres)

# Libraries and headers come from the Windows sysroot only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TARNELO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
