// Inside the pixel code: what each page holds as the list of commands that made it, and the
// work page's drawing held back until the page is needed.
#pragma once
#include <cstdint>

#include "pixels/page_command.h"

void resetPageContents(int32_t pages);
// Called by openPages: every page holds the black fill, nothing is held back.

void submitCommand(const PageCommand& command, bool now);
// Called by fillBox and drawTransparent for the work page. From a whole-page fill on a page
// that is not visible, the commands are only kept until the page is needed; with now (or
// on the visible page) they are done at once.

void flushWorkPage();
// Called before the work page is read, written directly, shown or left, and before an
// image's pixels change: does the held-back commands unless the page already holds exactly
// their result.

void forgetImageInPages(const Image* image);
// Called by freeImage, after the held-back drawing is done: no page's description names the
// image any more (what the pages hold is no longer known where one did).

void forgetPageContent(int32_t page);
// Called by pagePixels: the page may now hold anything.
