// The store of the pages: plain pixel arrays, which page is work and which visible, and the
// back end's presenter.
#include "pixels/page_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pixels/drawing.h"
#include "pixels/page_command.h"
#include "pixels/pages.h"
#include "pixels/status.h"

namespace {

// The single instance below starts zeroed, so count 0 means no pages are open and a null entry in
// pixels means no array yet.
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

} // namespace

int32_t pixelCoordinate(double v) {
    double r = std::round(v); // halves go away from zero
    // Written as a negated test so that NaN, which fails every comparison, also ends here; the
    // cast below then only sees values that fit, such as 3 for 2.5 and -3 for -2.5.
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(r);
}

void pageWritten() {
    if (pages.count > 0 && pages.work == pages.visible && pages.presenter) pages.presenter();
}

int32_t storePages(int32_t width, int32_t height, int32_t count) {
    if (width <= 0 || height <= 0 || count <= 0 || count > MAX_PAGES) return STATUS_NO_TARGET;
    // Widened before multiplying: 50000 by 50000 is 2500000000, too large for int32_t.
    size_t size = size_t(width) * size_t(height);
    for (int32_t p = 0; p < count; ++p) {
        // A second open (tests) reuses the arrays when the size is the same.
        if (!pages.pixels[p] || pages.width != width || pages.height != height) {
            std::free(pages.pixels[p]);
            pages.pixels[p] = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size));
        }
        if (!pages.pixels[p]) {
            // With count 0, pagesOpen is false and pageBuffer gives null for every page, including
            // those already allocated.
            pages.count = 0;
            return STATUS_NO_MEMORY;
        }
        std::fill_n(pages.pixels[p], size, PAGE_BLACK);
    }
    // Set only after the loop, which compares each page with the previous size.
    pages.width = width;
    pages.height = height;
    pages.count = count;
    pages.work = pages.visible = 0;
    return STATUS_OK;
}

bool pagesOpen() {
    return pages.count > 0;
}
uint32_t* pageBuffer(int32_t page) {
    return page >= 0 && page < pages.count ? pages.pixels[page] : nullptr;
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

void setPageRoles(int32_t work, int32_t visible) {
    // Compared before the roles are overwritten; the presenter runs after, so it finds the new
    // visible page through visiblePage.
    bool changed = visible != pages.visible;
    pages.work = work;
    pages.visible = visible;
    if (changed && pages.presenter) pages.presenter();
}
