// SDL's own BMP loader, as the reference that the picture reader's benchmark compares with.
#include "bench/sdl_load.h"

#include <SDL.h>
#include <cstring>

// Reads BMP files through SDL, either just to load and free them or to hand the decoded pixels to
// the caller. Every surface made here is freed before its function returns.
bool sdlLoadAndFree(const char* fileName) {
    SDL_Surface* surface = SDL_LoadBMP(fileName);
    if (!surface) return false;
    SDL_FreeSurface(surface);
    return true;
}

bool sdlDecodeBmp(const char* fileName, uint32_t* pixels, int32_t width, int32_t height) {
    SDL_Surface* loaded = SDL_LoadBMP(fileName);
    if (!loaded) return false;
    // One 32-bit layout whatever depth the file has, so that pixels compare directly.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    bool fits = argb->w == width && argb->h == height;
    if (fits && SDL_LockSurface(argb) == 0) {
        // Row by row, since SDL may pad its rows while the caller's buffer is packed.
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(pixels + size_t(y) * size_t(width),
                        static_cast<const unsigned char*>(argb->pixels) +
                            size_t(y) * size_t(argb->pitch),
                        size_t(width) * 4);
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return fits;
}
