// The graphics surface: window, two pages, images, drawing, text, keys, pointer, pause, end.
#pragma once
#include <cstddef>
#include <cstdint>

#include "picture/picture.h"

// Surface statuses; no caller in the program looks at them.
enum SurfaceStatus : int32_t {
    STATUS_OK = 0,
    STATUS_NO_TARGET = 1, // no window, no image or an argument out of range
    STATUS_NO_FILE = 2,
    STATUS_BAD_PICTURE = 3, // not an accepted picture, or ends early
    STATUS_NO_MEMORY = 4,
};

constexpr uint32_t TRANSPARENT_COLOUR = 0xFFFF00FFu;
constexpr int32_t MAX_IMAGE_WIDTH = 8191;
constexpr int32_t MAX_IMAGE_HEIGHT = 65535;

// Called by createImage and the cel loader: whether an image of this size can be made at all;
// one that can and still is not made found no memory.
inline bool imageSizeAllowed(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= MAX_IMAGE_WIDTH && height <= MAX_IMAGE_HEIGHT;
}

// A run of opaque pixels in one row of an image; widths stay below 8192, so 16 bits hold it.
struct OpaqueSpan {
    uint16_t start;
    uint16_t length;
};

// An off-screen picture of 32-bit AARRGGBB pixels, rows from the top.
struct Image {
    int32_t width;
    int32_t height;
    // height entries: a row gets its memory when a pixel of it is first written (imageRow);
    // a null row was never written and reads TRANSPARENT_COLOUR, so a header that claims a
    // huge picture costs only the rows its file supplies.
    uint32_t** rows;
    // The runs of opaque pixels of each row, built when the picture is read or else on the
    // first draw: row y's runs are spans[firstSpan[y]] to spans[firstSpan[y + 1]] (height + 1
    // entries). Null until built; imageChanged drops them, after it has done any held-back
    // draw of the image.
    uint32_t* firstSpan;
    OpaqueSpan* spans;
    // How many pixels the runs hold, with them: composition reckons from it how often a band
    // of the page would be overdrawn.
    int64_t opaquePixels;
    // Changes whenever the pixels may have changed (imageChanged), so that a page's list of
    // what was drawn on it names these pixels and no others.
    uint64_t serial;
};

// A key taken from the KeyQueue: 0, 1 or 2 bytes.
struct KeyText {
    int32_t length;
    unsigned char bytes[2];
};

// One pointer poll: all five are -1 and status is 1 when the window is inactive or the
// pointer is outside the client area.
struct PointerPoll {
    int32_t x, y, wheel, buttons, clip;
    int32_t status;
};

// --- Pixel code (platform library, no window system) ---

int32_t pixelCoordinate(double v);
// Called by every operation given real coordinates: the nearest pixel, halves away from zero,
// saturated to the 32-bit range (NaN gives the lowest value).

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
// Called by a back end before presenting: a number for the pixels the page holds now, made
// from the fills and draws since its last whole fill. Two equal non-zero numbers, for two
// pages or one page at two times, mean the same pixels; 0 when unknown (written directly).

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

void setTextGrid(int32_t columns, int32_t rows);
// Called once at start-up: cell size, clears the work page to black, cursor to row 1 col 1.

void printText(const char* text, size_t length, bool lineBreak);
// Called by the not-found stop: the bytes at the text cursor, white on black cells. Text that
// runs past the last row scrolls the grid up a row at a time, so its end stays in view.

void fillBox(double x1, double y1, double x2, double y2, uint32_t colour);
// Called by the frame loop to clear the work page; inclusive corners in any order, clipped.

Image* createImage(int32_t width, int32_t height);
// Called by cel image loading: a new image whose pixels all read TRANSPARENT_COLOUR, or null
// (bad size, or the image memory budget is used up). Its rows take memory only when written.

uint32_t* imageRow(Image* image, int32_t y, bool whole = false);
// Called by whoever writes an image's pixels (the picture reader through loadPicture, tests,
// benchmarks), on any thread for images that are not drawn yet: row y, given memory the
// first time (filled with TRANSPARENT_COLOUR, unless whole: the caller writes every pixel);
// null when y is outside or the image memory budget would be exceeded.

const uint32_t* imageRowIfPresent(const Image* image, int32_t y);
// Called by drawing and readPixel: row y, or null when no pixel of it was ever written.

void setImageMemoryBudget(size_t bytes);
// Called by tests: the most bytes all images may hold together; 0 gives back the budget
// taken from the machine (most of its physical memory, within the process's limits).

size_t imageMemoryBudget();
// Called by the image memory before it gives bytes, and by tests: the budget in force.

size_t imageMemoryInUse();
// Called by tests: the bytes all images hold now.

void prepareImage(Image* image);
// Called by cel image loading after a picture was read, on any thread, before the image is
// first drawn: builds the opaque runs so that the first frame does not.

int32_t drawTransparent(double x, double y, Image* image);
// Called by the frame loop for every shown cel: copies the non-magenta pixels, top byte 0.

uint64_t nextImageSerial();
// Called by createImage and imageChanged: a serial number never given before.

void imageChanged(Image* image);
// Called by whoever is about to write an image's pixels after it may have been drawn
// (loadPicture, before it reads): does the held-back drawing, which reads the image's own
// pixels, and drops the opaque runs so that the next draw builds them from the new pixels.

void freeImage(Image* image);
// Called by tests and benchmarks only: the program keeps its images to the end.

enum DrawPath : int32_t { DRAW_VECTOR = 0, DRAW_PORTABLE = 1 };
void setDrawPath(DrawPath path);
// Called by tests and the benchmark: held-back frames drawn along the images' opaque runs
// and composed band by band (the default, see setComposeChoice), or the reference: every
// draw done at once, back to front, testing every pixel of the image. Both give the same page.

enum ComposeChoice : int32_t { COMPOSE_BY_COST = 0, COMPOSE_PAINT = 1, COMPOSE_COVER = 2 };
void setComposeChoice(ComposeChoice choice);
// Called by tests and the benchmark: how the bands of a held-back page are drawn: each the
// way that costs less (the default), all painted back to front, or all composed front to
// back with each pixel written once. All give the same page.

uint32_t readPixel(Image* image, double x, double y);
// Called by the hit test: the stored pixel (TRANSPARENT_COLOUR in a row never written), or
// FFFFFFFF outside; null reads the work page (its held-back drawing done first).

int32_t loadPicture(const char* fileName, Image* image, PictureResult* outcome = nullptr);
// Called by cel image loading: reads a BMP file into image, or onto the work page if null,
// and gives the status. A file checker passes outcome for the reason of a refusal.

PictureResult readImagePicture(const char* fileName, Image* image);
// Called by cel image loading, on any thread, for an image that was never drawn: reads the
// picture into it and touches nothing else of the surface (loadPicture does the rest).

int32_t loadPicture(PictureInput& input, Image* image, PictureResult* outcome = nullptr);
PictureResult readImagePicture(PictureInput& input, Image* image);
// Called by fuzzers and tests: loadPicture and readImagePicture with the picture's bytes at
// hand instead of a file.

// --- Window, input and time (one back end: sdl_* for the program, null_* for tests) ---

int32_t openWindow(int32_t width, int32_t height, int32_t pages);
// Called once at start-up, before any other surface operation: a window of width x height
// page pixels, 32 bits each, with pages pages.

KeyText pollKey();
// Called by the frame loop's key test: the oldest waiting key, or length 0.

PointerPoll pollPointer();
// Called by the frame loop once per frame.

void pause(int32_t milliseconds);
// Called at the end of every frame with 20: takes in the window's events, then sleeps that
// long, not waking early on a key.

void waitForKey();
// Called by the not-found stop: takes in events until a key comes that no earlier wait or
// pollKey has seen (one typed before the call ends it at once); returns at once without a
// window, where no key can come. The key stays in the queue.

void loadingProgress(int32_t done, int32_t total);
// Called by start-up between scene lines and while pictures are read, every few
// milliseconds at most: takes in the window's events (keys and pointer are kept as at any
// time; the close button ends the program at once with status 0) and, once loading has
// lasted half a second, shows done of total in the title bar, never on the page.

void loadingFinished();
// Called by start-up before the first frame: the title bar as it was.

bool takeDroppedPath(char* path, size_t size);
// Called by the frame loop after each frame: the path (UTF-8) of what was dropped on the
// window since the last call, the first when several came in one drop; false when nothing
// was dropped, or the path does not fit in size bytes.

[[noreturn]] void restartProgram(const char* scene);
// Called when a scene is dropped on the window: the window closed and the back end shut
// down as at the end, then the program started anew on scene in place of this one.

void closeWindow();
// Called by endProgram and by the index check before the fatal report; safe without a window.

[[noreturn]] void endProgram(int32_t exitStatus);
// Called when a key ends the program and after a not-found stop.
