// The pages, the page flip, boxes, new images and pixel reads, over plain pixel arrays.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pixels/page_commands.h"
#include "platform/surface.h"

namespace {

constexpr uint32_t OUTSIDE = 0xFFFFFFFFu;

// Holds the pixel arrays and the two page roles in one static record that starts zeroed, so no
// page is open until storePages succeeds. Pixels reach the screen through the presenter:
// pageWritten calls it when the work page is also the visible one, setPageRoles when another page
// becomes visible.
struct Pages {
    int32_t width;
    int32_t height;
    int32_t count;
    int32_t work;
    int32_t visible;
    uint32_t* pixels[MAX_PAGES];
    void (*presenter)();
};

Pages pages;
uint64_t lastImageSerial;

} // namespace

// NaN fails the first test and gives INT32_MIN. Both limits are tested before the cast, which is
// undefined outside int32_t: -2.5 gives -3, 1e10 gives INT32_MAX.
int32_t pixelCoordinate(double v) {
    double r = std::round(v); // halves go away from zero
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(r);
}

uint64_t nextImageSerial() {
    return ++lastImageSerial;
}

void pageWritten() {
    if (pages.count > 0 && pages.work == pages.visible && pages.presenter) pages.presenter();
}

int32_t openPages(int32_t width, int32_t height, int32_t count) {
    resetPageContents(0); // nothing held back survives a new open
    if (width <= 0 || height <= 0 || count <= 0 || count > MAX_PAGES) return STATUS_NO_TARGET;
    size_t size = size_t(width) * size_t(height);
    for (int32_t p = 0; p < count; ++p) {
        // A second open (tests) reuses the arrays when the size is the same.
        if (!pages.pixels[p] || pages.width != width || pages.height != height) {
            std::free(pages.pixels[p]);
            pages.pixels[p] = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size));
        }
        if (!pages.pixels[p]) {
            pages.count = 0;
            return STATUS_NO_MEMORY;
        }
        std::fill_n(pages.pixels[p], size, PAGE_BLACK);
    }
    pages.width = width;
    pages.height = height;
    pages.count = count;
    pages.work = pages.visible = 0;
    resetPageContents(count);
    return STATUS_OK;
}

bool pagesOpen() {
    return pages.count > 0;
}
uint32_t* pagePixels(int32_t page) {
    if (page < 0 || page >= pages.count) return nullptr;
    if (page == pages.work) flushWorkPage();
    forgetPageContent(page); // the caller may write anything
    return pages.pixels[page];
}
uint32_t* pageBuffer(int32_t page) {
    return page >= 0 && page < pages.count ? pages.pixels[page] : nullptr;
}
const uint32_t* pageToShow(int32_t page) {
    if (page == pages.work) flushWorkPage();
    return pageBuffer(page);
}
int32_t workPage() {
    return pages.work;
}
int32_t visiblePage() {
    return pages.visible;
}
int32_t pageWidth() {
    return pages.width;
}
int32_t pageHeight() {
    return pages.height;
}
void setPagePresenter(void (*presenter)()) {
    pages.presenter = presenter;
}

void selectPages(int32_t work, int32_t visible) {
    if (work < 0 || work >= pages.count || visible < 0 || visible >= pages.count) return;
    // Held-back drawing is done before its page is shown or stops being the work page.
    if (work != pages.work || visible == pages.work) flushWorkPage();
    bool changed = visible != pages.visible;
    pages.work = work;
    pages.visible = visible;
    if (changed && pages.presenter) pages.presenter();
}

// The box's first row is filled pixel by pixel, the others are block copies of it: the C
// library's copy uses the widest moves the machine has, a plain fill loop does not.
void paintBox(uint32_t* page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    size_t rowLength = size_t(x2 - x1 + 1);
    uint32_t* first = page + size_t(y1) * pages.width + x1;
    std::fill_n(first, rowLength, colour);
    for (int32_t y = y1 + 1; y <= y2; ++y)
        std::memcpy(first + size_t(y - y1) * pages.width, first, rowLength * sizeof(uint32_t));
}

void fillBox(double x1, double y1, double x2, double y2, uint32_t colour) {
    if (!pagesOpen()) return;
    int32_t ax = pixelCoordinate(x1), ay = pixelCoordinate(y1);
    int32_t bx = pixelCoordinate(x2), by = pixelCoordinate(y2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    ax = std::max(ax, 0);
    ay = std::max(ay, 0);
    bx = std::min(bx, pages.width - 1);
    by = std::min(by, pages.height - 1);
    if (ax > bx || ay > by) return;
    bool whole = ax == 0 && ay == 0 && bx == pages.width - 1 && by == pages.height - 1;
    submitCommand(
        PageCommand{whole ? COMMAND_FILL : COMMAND_BOX, colour, nullptr, 0, ax, ay, bx, by, 0},
        false);
}

uint32_t readPixel(Image* image, double x, double y) {
    int64_t px = pixelCoordinate(x), py = pixelCoordinate(y);
    if (image) {
        if (px < 0 || py < 0 || px >= image->width || py >= image->height) return OUTSIDE;
        const uint32_t* row = imageRowIfPresent(image, int32_t(py));
        return row ? row[px] : TRANSPARENT_COLOUR;
    }
    if (!pagesOpen() || px < 0 || py < 0 || px >= pages.width || py >= pages.height) return OUTSIDE;
    flushWorkPage();
    return pages.pixels[pages.work][py * pages.width + px];
}
