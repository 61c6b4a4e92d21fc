// The chooser's grid: where each box of a page lies, and which box a click lands in.
#include "chooser/chooser.h"

ChooserBox chooserBox(int32_t slot) {
    int32_t column = slot % CHOOSER_COLUMNS, row = slot / CHOOSER_COLUMNS;
    int32_t top = CHOOSER_TOP + row * CHOOSER_BOX_HEIGHT;
    return ChooserBox{column * CHOOSER_BOX_WIDTH, top, (top + CHOOSER_PICTURE_HEIGHT) / 16 + 1,
                      column * BOX_COLUMNS + 1};
}

int32_t chooserSlotAt(int32_t x, int32_t y) {
    if (x < 0 || y < CHOOSER_TOP || x >= CHOOSER_COLUMNS * CHOOSER_BOX_WIDTH) return -1;
    int32_t row = (y - CHOOSER_TOP) / CHOOSER_BOX_HEIGHT;
    if (row >= CHOOSER_ROWS) return -1;
    return row * CHOOSER_COLUMNS + x / CHOOSER_BOX_WIDTH;
}
