# CMake toolchain for 64-bit Windows with Debian's mingw-w64 (posix threads: C++ threads need them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries, headers and packages come only from the roots, so the host's SDL is never found;
# the SDL prefix of scripts/sdl_cross.sh, given as CMAKE_PREFIX_PATH, is made a root too.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C library's own printf knows no %zu; mingw-w64's standard one does, and the compiler then
# checks formats as C99's.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
