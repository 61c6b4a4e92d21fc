// The cel map's picture and boxes: positions and sizes as the frame loop places them.
#include "check/cel_map.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "check/findings.h"
#include "check/lines.h"
#include "check/render.h"
#include "check/walk.h"
#include "names/encoding.h"
#include "names/printing.h"
#include "pixels/font.h"
#include "pixels/pages.h"
#include "thumbs/png_file.h"

namespace {

// Draws one set's page with boxes and numbers over the cels and a text legend below, and lists the
// same cels as JSON. renderCelMap owns a single pixel buffer that the drawing steps reach through
// Map and Canvas; the JSON side carries its output in Boxes. Both hand a callback to
// visitCelPictures, which passes the context back as a void pointer, so each callback must be
// paired with its own struct.
constexpr uint32_t OUTLINE = 0xFFFFFF00u; // yellow: seen on most pictures and on black
constexpr int32_t LEGEND_MARGIN = 8;
constexpr int32_t LEGEND_CHARACTERS = 79;

// Borrows the pixels from renderCelMap. Boxes and numbers keep to frameHeight, while the legend
// may use the full height.
struct Canvas {
    uint32_t* pixels;
    int32_t width;
    int32_t frameHeight; // the frame's rows; the legend is below them
    int32_t height;
};

// The x position alone decides: a cel that the set leaves out has ABSENT there.
bool shownIn(Scene& scene, int32_t cel, int32_t set) {
    return posX(scene, cel, set) != ABSENT;
}

// Drops whatever lies outside the frame, so callers may pass the edges of boxes that are partly or
// wholly off the window, and no box runs into the legend.
void plot(Canvas& c, int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < c.width && y < c.frameHeight)
        c.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.width) + x] = OUTLINE;
}

// The box's border, one pixel inside it, as far as the window shows it.
void outline(Canvas& c, int64_t x, int64_t y, int64_t w, int64_t h) {
    // An empty box has no border; with h 0 the loop below would still draw rows y and y - 1.
    if (w <= 0 || h <= 0) return;
    // Cutting the range to just past the window bounds the work for huge or distant boxes. In a
    // window 640 wide, x -50 and w 100 give px from -1 to 49, and plot drops the -1.
    int64_t left = std::max<int64_t>(x, -1), right = std::min<int64_t>(x + w, c.width + 1);
    for (int64_t px = left; px < right; ++px) {
        plot(c, px, y);
        plot(c, px, y + h - 1);
    }
    int64_t top = std::max<int64_t>(y, -1), bottom = std::min<int64_t>(y + h, c.frameHeight + 1);
    for (int64_t py = top; py < bottom; ++py) {
        // x and x + w - 1 go in uncut, so a side beyond the window is left out rather than drawn
        // along the window's edge.
        plot(c, x, py);
        plot(c, x + w - 1, py);
    }
}

struct Map {
    Scene* scene;
    int32_t set;
    Canvas* canvas;
};

// The size comes from the cel's record and is the same for all sets; only the position depends on
// the set.
void drawBox(Map& m, int32_t cel) {
    const CelRecord& r = celRecord(*m.scene, cel);
    outline(*m.canvas, posX(*m.scene, cel, m.set), posY(*m.scene, cel, m.set), r.width, r.height);
}

// The number at the box's top left corner, kept inside the window.
void drawNumber(Map& m, int32_t cel) {
    std::string number = std::to_string(cel);
    int64_t width = static_cast<int64_t>(number.size()) * FONT_WIDTH;
    int64_t x = std::clamp<int64_t>(posX(*m.scene, cel, m.set), 0, m.canvas->width - width);
    int64_t y =
        std::clamp<int64_t>(posY(*m.scene, cel, m.set), 0, m.canvas->frameHeight - FONT_HEIGHT);
    copyTextRow(asciiText(number), m.canvas->pixels, m.canvas->width, m.canvas->frameHeight,
                static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void legendLine(int32_t cel, const std::string& picture, void* context) {
    Map& m = *static_cast<Map*>(context);
    char number[8];
    std::snprintf(number, sizeof number, "%3d", cel);
    std::u32string text = asciiText(std::string(number) + "  ") +
                          windowText(picture, sceneEncoding()) +
                          asciiText("  group " + std::to_string(group(*m.scene, cel)) + "  fix " +
                                    std::to_string(fix(*m.scene, cel)) +
                                    (shownIn(*m.scene, cel, m.set) ? "" : "  (not in this set)"));
    // Cut to the legend's cells, a wide character counting two.
    size_t kept = 0;
    for (int32_t cells = 0; kept < text.size(); ++kept) {
        cells += fontGlyph(text[kept]).cells;
        if (cells > LEGEND_CHARACTERS) break;
    }
    text.resize(kept);
    int32_t top = m.canvas->frameHeight + LEGEND_MARGIN + (cel - 1) * FONT_HEIGHT;
    copyTextRow(text, m.canvas->pixels, m.canvas->width, m.canvas->height, LEGEND_MARGIN, top);
}

struct Boxes {
    Scene* scene;
    int32_t set;
    std::FILE* out;
};

void printBox(int32_t cel, const std::string& picture, void* context) {
    Boxes& b = *static_cast<Boxes*>(context);
    Scene& scene = *b.scene;
    // The comma goes before each entry except cel 1, which keeps the array valid as long as cel 1
    // is visited first.
    std::fprintf(b.out, "%s\n    {\"cel\": %d, \"line\": %d, \"picture\": ", cel > 1 ? "," : "",
                 cel, celLineNumber(cel));
    printJsonString(b.out, printableName(picture, sceneEncoding()).c_str());
    std::fprintf(b.out, ", \"group\": %d, \"fix\": %d", group(scene, cel), fix(scene, cel));
    const CelRecord& r = celRecord(scene, cel);
    // Without a place in the set there is no box to give, and ABSENT must not be printed as a
    // coordinate.
    if (shownIn(scene, cel, b.set))
        std::fprintf(b.out, ", \"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d",
                     posX(scene, cel, b.set), posY(scene, cel, b.set), r.width, r.height);
    std::fputs("}", b.out);
}

} // namespace

bool renderCelMap(Scene& scene, int32_t set, const char* path) {
    int32_t width = pageWidth(), frameHeight = pageHeight();
    // One margin above the legend, one below it, and a text row for each cel.
    int32_t height = frameHeight + 2 * LEGEND_MARGIN + scene.celCount * FONT_HEIGHT;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[count]);
    // Opaque black is the legend's background; the frame's rows are overwritten by the page next.
    std::fill(pixels.get(), pixels.get() + count, 0xFF000000u);
    std::copy_n(drawSetPage(scene, set), static_cast<size_t>(width) * frameHeight, pixels.get());
    Canvas canvas{pixels.get(), width, frameHeight, height};
    Map m{&scene, set, &canvas};
    for (int32_t cel = 1; cel <= scene.celCount; ++cel)
        if (shownIn(scene, cel, set)) drawBox(m, cel);
    // A second loop, after all the boxes, so that no outline runs through a number.
    for (int32_t cel = 1; cel <= scene.celCount; ++cel)
        if (shownIn(scene, cel, set)) drawNumber(m, cel);
    visitCelPictures(legendLine, &m);
    return writePng(path, pixels.get(), width, height);
}

void printCelBoxes(std::FILE* out, Scene& scene, int32_t set) {
    Boxes b{&scene, set, out};
    std::fputs("[", out);
    visitCelPictures(printBox, &b);
    // A scene without cels closes as [] on one line.
    std::fputs(scene.celCount > 0 ? "\n  ]" : "]", out);
}
