// The font's wide glyphs on the web page: their rows fetched apart from the program, once.
#include <emscripten.h>

#include <cstddef>
#include <cstdlib>

#include "pixels/font.h"
#include "pixels/font_tables.h"

namespace {

// The rows' bytes from the page (its wideGlyphs: a promise of them, or of null when they
// could not be fetched), in a buffer from malloc when they are size bytes; else null. The
// program waits here, as for a scene's file.
// clang-format off
EM_ASYNC_JS(unsigned char*, fetchWideRows, (int size), {
    var bytes = Module["wideGlyphs"] ? await Module["wideGlyphs"]() : null;
    if (!bytes || bytes.length !== size) return 0;
    var rows = _malloc(size);
    HEAPU8.set(bytes, rows);
    return rows;
});
// clang-format on

uint32_t fnv1a(const unsigned char* bytes, size_t size) {
    uint32_t value = 0x811C9DC5;
    for (size_t k = 0; k < size; ++k)
        value = (value ^ bytes[k]) * 0x01000193;
    return value;
}

// Asked once a run: rows that could not be had stay so (the glyphs show as boxes), rather
// than a fetch for every character drawn.
bool asked = false;
const unsigned char* fetched = nullptr;

} // namespace

const uint8_t* wideGlyphRows() {
    if (asked) return fetched;
    asked = true;
    size_t size = size_t(WIDE_GLYPHS.count) * 2 * FONT_HEIGHT;
    unsigned char* rows = fetchWideRows(int(size));
    // Rows of another build (a site half updated) would draw the wrong letters.
    if (rows && fnv1a(rows, size) != WIDE_ROWS_SUM) {
        std::free(rows);
        rows = nullptr;
    }
    fetched = rows;
    return fetched;
}
