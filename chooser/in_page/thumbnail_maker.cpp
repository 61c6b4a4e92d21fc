// The web page makes no thumbnails: it has neither the checker nor processes to run it in.
#include "chooser/thumbnail_maker.h"

struct ThumbnailMaking {};

ThumbnailMaking* startThumbnails(ThumbnailSlot* slots, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        slots[k].reason = "pictures of scenes are not drawn on the page";
        slots[k].state.store(THUMB_FAILED);
    }
    return nullptr;
}

void wantThumbnailsFrom(ThumbnailMaking*, int32_t) {}
