// The chooser: a collection's scenes shown as a grid of their pictures, a click playing one.
#pragma once
#include <cstdint>

struct SceneArgument;

constexpr int32_t CHOOSER_COLUMNS = 4;
constexpr int32_t CHOOSER_ROWS = 4;
constexpr int32_t CHOOSER_PER_PAGE = CHOOSER_COLUMNS * CHOOSER_ROWS;
constexpr int32_t MAX_CHOOSER_SCENES = 4096; // scenes beyond are left out, with one line

[[noreturn]] void runChooser(const SceneArgument& collection);
// Called by main for a collection (SCENE_COLLECTION) in place of a scene's start-up: opens the
// window and shows the collection's page argument.page, the thumbnails drawn as they come. A
// left click on a scene starts the program anew on it, to come back to this page at its end;
// a right click turns the page; a key or the close button ends the program with status 0. A
// scene dropped on the window is taken as in a scene's frames.

// A box of the grid on the 640x480 page: its picture area and the text cell of its name.
struct ChooserBox {
    int32_t left, top;  // the picture area, CHOOSER_BOX_WIDTH x CHOOSER_PICTURE_HEIGHT
    int32_t nameRow;    // the text row (from 1) of its name
    int32_t nameColumn; // the text column (from 1) it starts at
};

constexpr int32_t CHOOSER_BOX_WIDTH = 160;
constexpr int32_t CHOOSER_BOX_HEIGHT = 112; // the picture and a row of text
constexpr int32_t CHOOSER_PICTURE_HEIGHT = 96;
constexpr int32_t CHOOSER_TOP = 16;                    // below the row with the folder's name
constexpr int32_t BOX_COLUMNS = CHOOSER_BOX_WIDTH / 8; // text cells across a box

ChooserBox chooserBox(int32_t slot);
// Called by the chooser's drawing and tests: where slot (0 to CHOOSER_PER_PAGE - 1) of a page is.

int32_t chooserSlotAt(int32_t x, int32_t y);
// Called by the chooser for a click at page pixel x, y: the slot under it, or -1.
