// The web page's thumbnails, made in the chooser's own program between its frames (the page
// has neither processes nor threads): one scene a turn, of the page shown only, so that a
// scene's pictures are fetched only once its box is on the screen.
#include <algorithm>

#include "chooser/chooser.h"
#include "chooser/in_page/first_set.h"
#include "chooser/thumbnail_maker.h"

struct ThumbnailMaking {
    ThumbnailSlot* slots;
    int32_t count;
    int32_t first; // of the page shown
};

namespace {
ThumbnailMaking making;
} // namespace

ThumbnailMaking* startThumbnails(ThumbnailSlot* slots, int32_t count) {
    making = ThumbnailMaking{slots, count, 0};
    return &making;
}

void wantThumbnailsFrom(ThumbnailMaking* m, int32_t first) {
    m->first = std::clamp(first, 0, m->count);
}

void takeThumbnailTurn(ThumbnailMaking* m) {
    int32_t end = std::min(m->count, m->first + CHOOSER_PER_PAGE);
    for (int32_t k = m->first; k < end; ++k) {
        ThumbnailSlot& slot = m->slots[k];
        if (slot.state.load() != THUMB_WAITING) continue;
        slot.state.store(THUMB_MAKING);
        std::string reason;
        bool drawn = drawFirstSet(slot, slot.png, reason);
        slot.reason = drawn || !reason.empty() ? reason : "its picture could not be drawn";
        slot.state.store(drawn ? THUMB_READY : THUMB_FAILED);
        return; // the next scene at the next turn: the page gets its frame between them
    }
}
