// The page operations of the surface: opening, the page flip, boxes and pixel reads and
// writes, each doing the held-back drawing where the page is needed.
#include <algorithm>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/page_commands.h"
#include "pixels/page_store.h"
#include "pixels/pages.h"
#include "pixels/status.h"

namespace {

constexpr uint32_t OUTSIDE = 0xFFFFFFFFu;

bool validPage(int32_t page) {
    return pageBuffer(page) != nullptr;
}

} // namespace

int32_t openPages(int32_t width, int32_t height, int32_t count) {
    resetPageContents(0); // nothing held back survives a new open
    int32_t status = storePages(width, height, count);
    if (status == STATUS_OK) resetPageContents(count);
    return status;
}

uint32_t* pagePixels(int32_t page) {
    if (!validPage(page)) return nullptr;
    if (page == workPage()) flushWorkPage();
    forgetPageContent(page); // the caller may write anything
    return pageBuffer(page);
}

const uint32_t* pageToShow(int32_t page) {
    if (page == workPage()) flushWorkPage();
    return pageBuffer(page);
}

void selectPages(int32_t work, int32_t visible) {
    if (!validPage(work) || !validPage(visible)) return;
    // Held-back drawing is done before its page is shown or stops being the work page.
    int32_t current = workPage();
    if (work != current || visible == current) flushWorkPage();
    setPageRoles(work, visible);
}

void fillBox(double x1, double y1, double x2, double y2, uint32_t colour) {
    if (!pagesOpen()) return;
    int32_t ax = pixelCoordinate(x1), ay = pixelCoordinate(y1);
    int32_t bx = pixelCoordinate(x2), by = pixelCoordinate(y2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    ax = std::max(ax, 0);
    ay = std::max(ay, 0);
    int32_t right = pageWidth() - 1, bottom = pageHeight() - 1;
    bx = std::min(bx, right);
    by = std::min(by, bottom);
    if (ax > bx || ay > by) return;
    bool whole = ax == 0 && ay == 0 && bx == right && by == bottom;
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
    if (!pagesOpen() || px < 0 || py < 0 || px >= pageWidth() || py >= pageHeight()) return OUTSIDE;
    flushWorkPage();
    return pageBuffer(workPage())[py * pageWidth() + px];
}
