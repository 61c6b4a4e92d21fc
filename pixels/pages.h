// The pages: opened once, which is work and which visible, their pixels, and who shows them.
#pragma once
#include <cstdint>

int32_t openPages(int32_t width, int32_t height, int32_t pages);
// Called by openWindow of either back end: creates the pages, all FF000000, page 0 work and
// visible. Tests call it directly to draw without a window.

bool pagesOpen();
// Called by loadPicture and the back ends: whether openPages has run.

uint32_t* pagePixels(int32_t page);
// Called by whoever writes a page's pixels directly (text, the picture reader, tests); null
// if absent. Held-back drawing of the work page is done first, and what the page holds is
// then no longer known (pageContentId 0).

const uint32_t* pageToShow(int32_t page);
// Called by a back end to present a page: its pixels, read only, up to date; null if absent.

uint64_t pageContentId(int32_t page);
// Called by tests of what a page holds (the back ends ask pageChangesToShow): a number for
// the pixels the page holds now, made from the fills and draws since its last whole fill. Two equal
// non-zero numbers, for two pages or one page at two times, mean the same pixels; 0 when unknown
// (written directly).

int32_t workPage();
int32_t visiblePage();
int32_t pageWidth();
int32_t pageHeight();

void setPagePresenter(void (*presenter)());
// Called by a back end at openWindow: the pixel code calls presenter after it writes text or
// a picture onto the visible page, and after selectPages makes another page visible.

void pageWritten();
// Called by the pixel code (text, pictures read onto a page) after writing to the work page:
// when that page is also the visible one, the back end's presenter shows it.

void selectPages(int32_t work, int32_t visible);
// Called by the frame loop at every flip. Drawing on a page that is not visible is held back
// from its whole-page fill until the page is shown, read or written another way; a page that
// already holds exactly that drawing is not drawn again.
