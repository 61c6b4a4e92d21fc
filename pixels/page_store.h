// Inside the pixel code: the store of the pages' pixels and which page is work and visible.
#pragma once
#include <cstdint>

constexpr int32_t MAX_PAGES = 2;

int32_t storePages(int32_t width, int32_t height, int32_t count);
// Called by openPages: count pages of this size, every pixel PAGE_BLACK, page 0 work and
// visible; a status, and no pages when it is not STATUS_OK.

uint32_t* pageBuffer(int32_t page);
// Called by the command list and the page operations: a page's pixels, as they are: held-back
// drawing is not done and what the page holds is not forgotten (pagePixels does both).

void setPageRoles(int32_t work, int32_t visible);
// Called by selectPages once held-back drawing is done: the new work and visible pages (both
// valid), shown through the presenter when the visible page changed.
