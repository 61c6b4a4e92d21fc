// Inside the pixel code: fills and draws as commands, so a page can be described and its drawing
// held back.
#pragma once
#include <cstdint>

#include "platform/surface.h"

constexpr int32_t MAX_PAGES = 2;
constexpr uint32_t PAGE_BLACK = 0xFF000000u; // every page when the window opens
constexpr uint32_t LOW_24 = 0x00FFFFFFu;     // what a drawn image pixel keeps
// A frame of the program is one fill and at most 256 cels: a page's list has room for twice
// that.
constexpr int32_t MAX_COMMANDS = 512;

enum PageCommandKind : int32_t {
    COMMAND_FILL = 1,  // the whole page in one colour: the start of every known description
    COMMAND_BOX = 2,   // a box, corners clipped to the page and in order
    COMMAND_IMAGE = 3, // an image's opaque pixels with its top left at (x1, y1)
};

// One fill or draw. Unused fields are 0, so two commands are equal when every field is.
struct PageCommand {
    int32_t kind;
    uint32_t colour;
    const Image* image;
    uint64_t serial;        // the image's serial when the draw was asked for
    int32_t x1, y1, x2, y2; // a box's corners; an image's top left in x1, y1
    int32_t path;           // an image's DrawPath
};

void paintBox(uint32_t* page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
// Called by the command replay: fills a box already clipped to the page.

void paintImage(uint32_t* page, const Image* image, int32_t left, int32_t top, int32_t path);
// Called by the command replay: the transparent draw of an image whose runs are prepared.

void paintImageRows(uint32_t* page, const Image* image, int32_t left, int32_t top, int32_t bandTop,
                    int32_t bandEnd);
// Called by composePage for a band painted back to front: the vector draw of an image,
// only in page rows [bandTop, bandEnd).

void composePage(uint32_t* page, const PageCommand* commands, int32_t count);
// Called by the command replay for a held-back list (a whole fill, then boxes and vector
// draws): the same pixels as doing the commands in order, a band of rows at a time; a band
// that its draws would overwrite many times is composed front to back, so each of its
// pixels is written once, by the frontmost command that covers it.

void replayCommand(uint32_t* page, const PageCommand& command);
// Called by submitCommand and composePage: does one command on the page at once.

void freeImagePixels(Image* image);
// Called by freeImage: gives the image's rows and row table back to the budget.

uint32_t* pageBuffer(int32_t page);
// Called by the command replay: a page's pixels, as they are: held-back drawing is not done
// and what the page holds is not forgotten (pagePixels does both).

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

void forgetPageContent(int32_t page);
// Called by pagePixels: the page may now hold anything.
