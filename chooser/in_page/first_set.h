// A scene's set 0 drawn inside the chooser's own program, for the web page's thumbnails.
#pragma once
#include <string>

#include "chooser/thumbnail_maker.h"

bool drawFirstSet(const ThumbnailSlot& slot, ReadPng& picture, std::string& reason);
// Called by the page's thumbnail maker for one slot, between the chooser's frames: the scene
// (a folder below the page's, or an archive there) read as the viewer reads it, only the
// pictures of set 0 fetched and read, set 0 drawn as the viewer's first frame and shrunk to
// CHOOSER_THUMBNAIL_SIZE; then everything it read is let go. False with a one-line reason
// when the scene would not show (a missing picture, an archive refused); it never stops the
// program.
