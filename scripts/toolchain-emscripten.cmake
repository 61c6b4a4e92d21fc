# CMake toolchain for the web: emscripten's own, with the SDL prefix searched before its sysroot.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten finds packages only under its roots, and its sysroot holds an SDL2 package that
# stands for the -sUSE_SDL=2 port, which downloads SDL. The prefix of scripts/sdl_cross.sh,
# given as CMAKE_PREFIX_PATH, becomes the first root, so its SDL2 and SDL2_mixer win.
list(PREPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
