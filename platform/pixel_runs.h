// Runs of page pixels written in one go: image pixels with the top byte cleared, or one colour.
#pragma once
#include <cstdint>
#include <cstring>

namespace pixel_runs {
// Four pixels in one vector register where the compiler has them: at -O2 GCC does not turn
// loops of unknown length into vector code by itself.
typedef uint32_t Four __attribute__((vector_size(16)));
constexpr uint32_t KEEP = 0x00FFFFFFu; // what a drawn image pixel keeps

inline Four load(const uint32_t* p) {
    Four v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(uint32_t* p, Four v) {
    std::memcpy(p, &v, sizeof v);
}
} // namespace pixel_runs

// Called by drawing and composition for each run: n image pixels onto the page, top byte
// cleared. A run of four or more ends with four pixels that may overlap the ones before, so
// no run takes a pixel-by-pixel tail.
inline void copyOpaque(uint32_t* out, const uint32_t* source, int32_t n) {
    using namespace pixel_runs;
    const Four mask = {KEEP, KEEP, KEEP, KEEP};
    if (n < 4) {
        for (int32_t k = 0; k < n; ++k)
            out[k] = source[k] & KEEP;
        return;
    }
    for (int32_t k = 0; k < n - 4; k += 4)
        store(out + k, load(source + k) & mask);
    store(out + n - 4, load(source + n - 4) & mask);
}

// Called by composition for the stretches of a box or the fill: n page pixels in one colour.
inline void fillPixels(uint32_t* out, int32_t n, uint32_t colour) {
    using namespace pixel_runs;
    const Four four = {colour, colour, colour, colour};
    if (n < 4) {
        for (int32_t k = 0; k < n; ++k)
            out[k] = colour;
        return;
    }
    for (int32_t k = 0; k < n - 4; k += 4)
        store(out + k, four);
    store(out + n - 4, four);
}
