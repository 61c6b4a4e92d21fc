// SDL's colour-key blit, plain and run-length encoded, for the draw benchmark.
#include "bench/sdl_blit.h"

#include <SDL.h>

namespace {

// Copies images into SDL surfaces once, then redraws them for every frame onto an offscreen 32-bit
// page that the caller can read back. All state sits in the file-level slot table, so a slot must
// be prepared with success before it is drawn or read: the frame and page calls check neither the
// index nor the page. Releasing a slot empties it for the next preparation.
constexpr int32_t SLOTS = 2;

struct BlitSlot {
    SDL_Surface* cels[MAX_BLIT_CELS];
    int32_t count;
    SDL_Surface* page;
};

BlitSlot slots[SLOTS];

} // namespace

int32_t sdlBlitPrepare(int32_t slot, Image* const* images, int32_t count, int32_t pageW,
                       int32_t pageH, bool runLength) {
    if (slot < 0 || slot >= SLOTS || count > MAX_BLIT_CELS) return 1;
    BlitSlot& s = slots[slot];
    s.page = SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s.page) return 1;
    for (int32_t i = 0; i < count; ++i) {
        SDL_Surface* cel = SDL_CreateRGBSurfaceWithFormat(0, images[i]->width, images[i]->height,
                                                          32, SDL_PIXELFORMAT_ARGB8888);
        if (!cel) return 1;
        for (int32_t y = 0; y < images[i]->height; ++y) {
            const uint32_t* src = imageRowIfPresent(images[i], y);
            // The pitch counts bytes and may exceed width * 4, so the row is found in bytes before
            // the cast.
            uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cel->pixels) +
                                                        size_t(y) * cel->pitch);
            // A row that is not present becomes all key colour and so draws nothing.
            for (int32_t x = 0; x < images[i]->width; ++x)
                dst[x] = src ? src[x] & 0x00FFFFFFu : 0x00FF00FFu;
        }
        // SDL starts a surface that has an alpha channel in blend mode, where these pixels with a
        // top byte of 0 would leave the page unchanged.
        SDL_SetSurfaceBlendMode(cel, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(cel, SDL_TRUE, 0x00FF00FFu);
        if (runLength) SDL_SetSurfaceRLE(cel, 1);
        s.cels[i] = cel;
    }
    s.count = count;
    return 0;
}

void sdlBlitFrame(int32_t slot, const int32_t* xs, const int32_t* ys, uint32_t background) {
    BlitSlot& s = slots[slot];
    SDL_FillRect(s.page, nullptr, background);
    for (int32_t i = s.count - 1; i >= 0; --i) {
        // Built anew for each image, because SDL_BlitSurface writes the clipped rectangle back
        // into it.
        SDL_Rect at{xs[i], ys[i], 0, 0};
        SDL_BlitSurface(s.cels[i], nullptr, s.page, &at);
    }
}

const uint32_t* sdlBlitPage(int32_t slot) {
    return static_cast<const uint32_t*>(slots[slot].page->pixels);
}

void sdlBlitRelease(int32_t slot) {
    BlitSlot& s = slots[slot];
    for (int32_t i = 0; i < s.count; ++i)
        SDL_FreeSurface(s.cels[i]);
    if (s.page) SDL_FreeSurface(s.page);
    // With the count 0 and the page null, a second release does nothing.
    s = BlitSlot{};
}
