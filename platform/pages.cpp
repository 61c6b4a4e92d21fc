// The pages, images and drawing rules, over plain pixel arrays.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/surface.h"

namespace {

constexpr int32_t MAX_PAGES = 2;

struct Pages {
    int32_t width;
    int32_t height;
    int32_t count;
    int32_t work;
    int32_t visible;
    uint32_t* pixels[MAX_PAGES];
    void (*presenter)();
};

// Zeroed at start: a count of 0 means no pages are open, and a null presenter means nothing is
// told of changes.
Pages pages;

// Real coordinates become pixels by rounding halves away from zero.
int32_t toPixel(double v) {
    double r = std::round(v);
    // Written as a negated comparison so that NaN, which fails every comparison, also lands on
    // INT32_MIN. Both limits are tested before the cast, which is undefined for values out of
    // range.
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(r);
}

} // namespace

// For code that has finished writing to the work page: the presenter runs only if that page is the
// one on view. fillBox and drawTransparent do not call this themselves.
void pageWritten() {
    if (pages.work == pages.visible && pages.presenter) pages.presenter();
}

int32_t openPages(int32_t width, int32_t height, int32_t count) {
    if (width <= 0 || height <= 0 || count <= 0 || count > MAX_PAGES) return STATUS_NO_TARGET;
    for (int32_t p = 0; p < count; ++p) {
        pages.pixels[p] = static_cast<uint32_t*>(
            std::malloc(sizeof(uint32_t) * static_cast<size_t>(width) * height));
        if (!pages.pixels[p]) return STATUS_NO_MEMORY;
        // Pages start opaque black. The 64-bit counter keeps the product of width and height from
        // overflowing.
        for (int64_t k = 0; k < int64_t(width) * height; ++k) pages.pixels[p][k] = 0xFF000000u;
    }
    // Set only after every allocation succeeded, so a first open that fails leaves pagesOpen
    // false.
    pages.width = width;
    pages.height = height;
    pages.count = count;
    // Work and visible page start as the same one, so drawing goes straight to the page on view
    // until selectPages parts them.
    pages.work = pages.visible = 0;
    return STATUS_OK;
}

bool pagesOpen() { return pages.count > 0; }
// Null for a page number out of range, which before openPages is every number.
uint32_t* pagePixels(int32_t page) {
    return page >= 0 && page < pages.count ? pages.pixels[page] : nullptr;
}
int32_t workPage() { return pages.work; }
int32_t visiblePage() { return pages.visible; }
int32_t pageWidth() { return pages.width; }
int32_t pageHeight() { return pages.height; }
void setPagePresenter(void (*presenter)()) { pages.presenter = presenter; }

void selectPages(int32_t work, int32_t visible) {
    // One bad number rejects the pair, leaving both selections as they were.
    if (work < 0 || work >= pages.count || visible < 0 || visible >= pages.count) return;
    // Compared before the assignment below overwrites the old value. Changing only the work page
    // presents nothing.
    bool changed = visible != pages.visible;
    pages.work = work;
    pages.visible = visible;
    if (changed && pages.presenter) pages.presenter();
}

// Corners may come in any order and both belong to the box: x from 5 to 2 fills the four columns 2
// to 5.
void fillBox(double x1, double y1, double x2, double y2, uint32_t colour) {
    if (!pagesOpen()) return;
    int32_t ax = toPixel(x1), ay = toPixel(y1), bx = toPixel(x2), by = toPixel(y2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    // A box wholly outside ends up with its start past its end, so the loops do not run: on a page
    // 640 wide, 700 to 800 becomes 700 to 639.
    ax = std::max(ax, 0);
    ay = std::max(ay, 0);
    bx = std::min(bx, pages.width - 1);
    by = std::min(by, pages.height - 1);
    uint32_t* page = pages.pixels[pages.work];
    for (int32_t y = ay; y <= by; ++y)
        for (int32_t x = ax; x <= bx; ++x) page[size_t(y) * pages.width + x] = colour;
}

// The caller owns the result. The pixels come from malloc and the Image from new, so each needs
// its own matching release.
Image* createImage(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_WIDTH || height > MAX_IMAGE_HEIGHT)
        return nullptr;
    Image* image = new (std::nothrow) Image{};
    if (!image) return nullptr;
    size_t count = size_t(width) * size_t(height);
    image->pixels = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
    if (!image->pixels) {
        delete image;
        return nullptr;
    }
    for (size_t k = 0; k < count; ++k) image->pixels[k] = TRANSPARENT_COLOUR;
    image->width = width;
    image->height = height;
    return image;
}

int32_t drawTransparent(double x, double y, Image* image) {
    if (!image || !pagesOpen()) return STATUS_NO_TARGET;
    // 64 bits, because toPixel can return INT32_MAX and adding an offset within the image would
    // overflow 32.
    int64_t left = toPixel(x), top = toPixel(y);
    uint32_t* page = pages.pixels[pages.work];
    for (int64_t sy = 0; sy < image->height; ++sy) {
        int64_t py = top + sy;
        if (py < 0 || py >= pages.height) continue;
        for (int64_t sx = 0; sx < image->width; ++sx) {
            int64_t px = left + sx;
            if (px < 0 || px >= pages.width) continue;
            // The top byte is dropped before the comparison, so FF00FF is skipped whatever its top
            // byte, and drawn pixels reach the page with a top byte of 0.
            uint32_t s = image->pixels[sy * image->width + sx] & 0x00FFFFFFu;
            if (s != 0x00FF00FFu) page[py * pages.width + px] = s;
        }
    }
    return STATUS_OK;
}

// A null image means the work page. Coordinates are rounded as for drawing, and any point outside
// gives 0xFFFFFFFF.
uint32_t readPixel(Image* image, double x, double y) {
    int64_t px = toPixel(x), py = toPixel(y);
    if (image) {
        if (px < 0 || py < 0 || px >= image->width || py >= image->height) return 0xFFFFFFFFu;
        return image->pixels[py * image->width + px];
    }
    if (!pagesOpen() || px < 0 || py < 0 || px >= pages.width || py >= pages.height)
        return 0xFFFFFFFFu;
    return pages.pixels[pages.work][py * pages.width + px];
}
