// Thumbnails of a collection's scenes, made beside the chooser's frames.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "thumbs/png_file.h"

enum ThumbnailState : int32_t { THUMB_WAITING, THUMB_MAKING, THUMB_READY, THUMB_FAILED };

// One scene's thumbnail. The maker writes png or reason and then sets state; the chooser
// reads them once it sees THUMB_READY or THUMB_FAILED, and nothing writes them after.
struct ThumbnailSlot {
    std::string scene; // the path to open (a folder or an archive), absolute
    std::string file;  // the file the thumbnail shows: the folder's scene file, or the archive
    std::string root;  // the thumbnail cache's folder
    std::atomic<int32_t> state;
    ReadPng png;
    std::string reason; // why the scene cannot be shown, one line
    bool openable;      // failed for want of a picture only: the scene may still open
};

constexpr int32_t CHOOSER_THUMBNAIL_SIZE = 128; // the cache's normal size

struct ThumbnailMaking;

ThumbnailMaking* startThumbnails(ThumbnailSlot* slots, int32_t count);
// Called once by the chooser after it has filled slots: makes each slot's thumbnail in the
// background, taking it from the cache when it is there and up to date, else drawing the
// scene in a process of its own (a damaged or hostile scene cannot harm the chooser) and
// keeping it in the cache; null where this build makes none (every slot then fails).

void wantThumbnailsFrom(ThumbnailMaking* making, int32_t first);
// Called by the chooser when a page is shown: slots from first on are made before the others.

void takeThumbnailTurn(ThumbnailMaking* making);
// Called by the chooser once a frame, after the page is drawn: where the build has no threads
// (the web page), the next thumbnail of the page shown is made here, one scene a turn; nothing
// where they are made in the background.
