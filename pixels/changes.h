// What changed on a page since it was last shown, and the pixels to send for it.
#pragma once
#include <cstdint>

// A box of page pixels, both corners inside it.
struct PageBox {
    int32_t x1, y1, x2, y2;
};

// Where a page may differ from what was last shown: at most MAX_CHANGED_BOXES boxes that do
// not touch one another; none when nothing differs.
constexpr int32_t MAX_CHANGED_BOXES = 8;
struct PageChanges {
    int32_t count;
    PageBox boxes[MAX_CHANGED_BOXES];
};

PageChanges pageChangesToShow(int32_t page);
// Called by a back end before presenting page (after pageToShow): the boxes outside which
// its pixels equal those of the page last passed to pageShown, reckoned from the fills and
// draws that made both; the whole page when either was written directly or none was shown.

void pageShown(int32_t page);
// Called by a back end once the window shows page's present pixels: later changes are
// reckoned from them.

// What takeChangedPixels looked at: pixels compared, pixels that differed, pixels in the
// boxes it gave (what the back end then sends).
struct ChangeCounts {
    int64_t compared, changed, sent;
};

int32_t takeChangedPixels(const uint32_t* page, uint32_t* shown, const PageChanges& changes,
                          PageBox* boxes, int32_t most, ChangeCounts* counts = nullptr);
// Called by a back end that keeps a copy (shown, page-sized) of what its window shows: within
// changes only, compares the page with the copy, copies the pixels that differ into it and
// gives at most most boxes that hold them all and few others (close stretches of a row and
// rows of about the same stretch are joined); their number. With more than most, the boxes
// of changes themselves (copied whole).
