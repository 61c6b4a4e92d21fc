// Windows' entry: SDL2main's WinMain calls this SDL_main, which runs dolvan's own main.
#include <SDL_main.h>

// stage/main.cpp's main, renamed by the Windows build (main=dolvanMain) so that SDL_main.h's
// own renaming gives SDL2main the entry it calls. Our main reads the wide command line
// itself (utf8Arguments), as dolvan-check's does, so both programs read their words alike.
int dolvanMain(int argc, char** argv);

int main(int argc, char* argv[]) {
    return dolvanMain(argc, argv);
}
