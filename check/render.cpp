// The renders: the frame loop's own placement and drawing on the in-memory pages.
#include "check/render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "check/walk.h"
#include "pixels/font.h"
#include "pixels/pages.h"
#include "pixels/text.h"
#include "stage/frame.h"
#include "thumbs/png_file.h"

namespace {

constexpr int32_t LABEL_TOP = (LABEL_BAND - FONT_HEIGHT) / 2;
constexpr int32_t LABEL_LEFT = 8;

} // namespace

const uint32_t* drawSetPage(Scene& scene, int32_t set) {
    // Only the flip, the placement and the drawing of a frame touch the page.
    selectPages(1, 0);
    FrameState state{};
    state.currentSet = set;
    placeCels(scene, state);
    drawCels(scene);
    return pagePixels(1);
}

void copyTextRow(std::u32string_view text, uint32_t* dest, int32_t destWidth, int32_t destHeight,
                 int32_t left, int32_t top) {
    // Page 0, which no set uses, takes the text; its first text row is copied.
    selectPages(0, 1);
    setTextGrid(80, 30); // clears the page and puts the cursor at the top left
    printCharacters(text.data(), text.size(), false);
    const uint32_t* page = pagePixels(0);
    int32_t textWidth = 0;
    for (char32_t c : text)
        textWidth += fontGlyph(c).cells * FONT_WIDTH;
    int32_t width = std::min({pageWidth(), textWidth, destWidth - left});
    for (int32_t y = 0; y < FONT_HEIGHT && top + y < destHeight && width > 0; ++y)
        std::memcpy(dest + static_cast<size_t>(top + y) * destWidth + left,
                    page + static_cast<size_t>(y) * pageWidth(),
                    sizeof(uint32_t) * static_cast<size_t>(width));
}

std::u32string asciiText(const std::string& text) {
    return std::u32string(text.begin(), text.end());
}

bool renderSet(Scene& scene, int32_t set, const char* path) {
    return writePng(path, drawSetPage(scene, set), pageWidth(), pageHeight());
}

bool renderSheet(Scene& scene, const char* path) {
    int32_t sets = rotationLength(scene);
    int32_t columns = std::min(sets, SHEET_COLUMNS);
    int32_t rows = (sets + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    int32_t tileW = pageWidth(), tileH = pageHeight();
    int32_t width = columns * tileW, height = rows * (LABEL_BAND + tileH);
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::unique_ptr<uint32_t[]> sheet(new uint32_t[count]);
    std::fill(sheet.get(), sheet.get() + count, 0xFF000000u);
    for (int32_t set = 0; set < sets; ++set) {
        int32_t left = (set % SHEET_COLUMNS) * tileW;
        int32_t top = (set / SHEET_COLUMNS) * (LABEL_BAND + tileH);
        char label[32];
        std::snprintf(label, sizeof label,
                      set == GROUP_FIX_COLUMN ? "set %d (group, fix)" : "set %d", set);
        // Drawn to the tile's width only: a label never runs into the next tile's band.
        std::unique_ptr<uint32_t[]> band(new uint32_t[static_cast<size_t>(tileW) * LABEL_BAND]());
        std::fill(band.get(), band.get() + static_cast<size_t>(tileW) * LABEL_BAND, 0xFF000000u);
        copyTextRow(asciiText(label), band.get(), tileW, LABEL_BAND, LABEL_LEFT, LABEL_TOP);
        const uint32_t* frame = drawSetPage(scene, set);
        for (int32_t y = 0; y < LABEL_BAND; ++y)
            std::memcpy(&sheet[static_cast<size_t>(top + y) * width + left],
                        band.get() + static_cast<size_t>(y) * tileW, sizeof(uint32_t) * tileW);
        for (int32_t y = 0; y < tileH; ++y)
            std::memcpy(&sheet[static_cast<size_t>(top + LABEL_BAND + y) * width + left],
                        frame + static_cast<size_t>(y) * tileW, sizeof(uint32_t) * tileW);
    }
    return writePng(path, sheet.get(), width, height);
}
