// The graphics surface: window, two pages, images, drawing, text, keys, pointer, pause, end.
#pragma once
#include <cstddef>
#include <cstdint>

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

// A run of opaque pixels in one row of an image; widths stay below 8192, so 16 bits hold it.
struct OpaqueSpan {
    uint16_t start;
    uint16_t length;
};

// Where one row's runs begin: its first span and its first pixel in Image::opaque.
struct RowRuns {
    uint32_t firstSpan;
    uint32_t firstPixel;
};

// An off-screen picture of 32-bit AARRGGBB pixels, rows from the top.
struct Image {
    int32_t width;
    int32_t height;
    uint32_t* pixels;
    // Prepared on the first draw (pictures do not change after they are read): the runs of
    // opaque pixels of each row, and those pixels alone with the top byte cleared, so that
    // drawing is one copy per run. rows has height + 1 entries. Null until built;
    // imageChanged drops them, after it has done any held-back draw of the image.
    RowRuns* rows;
    OpaqueSpan* spans;
    uint32_t* opaque;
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
// Called by cel image loading: a new image filled with TRANSPARENT_COLOUR, or null.

int32_t drawTransparent(double x, double y, Image* image);
// Called by the frame loop for every shown cel: copies the non-magenta pixels, top byte 0.

uint64_t nextImageSerial();
// Called by createImage and imageChanged: a serial number never given before.

void imageChanged(Image* image);
// Called by whoever writes an image's pixels after it may have been drawn (the picture
// reader): drops the opaque runs so that the next draw builds them from the new pixels.

void freeImage(Image* image);
// Called by tests and benchmarks only: the program keeps its images to the end.

enum DrawPath : int32_t { DRAW_VECTOR = 0, DRAW_PORTABLE = 1 };
void setDrawPath(DrawPath path);
// Called by tests and the benchmark: block copies of the prepared opaque pixels (the
// default), or a plain loop over the image's own pixels along the same runs; both give the
// same page.

uint32_t readPixel(Image* image, double x, double y);
// Called by the hit test: the stored pixel, or FFFFFFFF outside; null reads the work page
// (its held-back drawing done first).

struct PictureResult; // picture/picture.h

int32_t loadPicture(const char* fileName, Image* image, PictureResult* outcome = nullptr);
// Called by cel image loading: reads a BMP file into image, or onto the work page if null,
// and gives the status. A file checker passes outcome for the reason of a refusal.

// --- Window, input and time (one back end: sdl_* for the program, null_* for tests) ---

int32_t openWindow(int32_t width, int32_t height, int32_t depth, int32_t pages, int32_t flags,
                   int32_t refreshRate);
// Called once at start-up, before any other surface operation.

KeyText pollKey();
// Called by the frame loop's key test: the oldest waiting key, or length 0.

PointerPoll pollPointer();
// Called by the frame loop once per frame.

void pause(int32_t milliseconds);
// Called at the end of every frame with 20, and by the not-found stop with -1 (wait for key).

void closeWindow();
// Called by endProgram and by the index check before the fatal report; safe without a window.

[[noreturn]] void endProgram(int32_t exitStatus);
// Called when a key ends the program and after a not-found stop.
