// One fill or draw of a page, as a record: the command list keeps them, composition and the
// painters carry them out.
#pragma once
#include <cstdint>

#include "pixels/image.h"

constexpr uint32_t PAGE_BLACK = 0xFF000000u; // every page when the window opens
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
