// Thumbnails: a set's page shrunk by area, with the notes the thumbnail standard reads.
#include "check/thumbnail.h"

#include <cstdio>

#include "check/render.h"
#include "pixels/pages.h"
#include "thumbs/png_file.h"

bool writeThumbnail(Scene& scene, const char* path, int32_t size, const ThumbnailNotes& notes) {
    Scaled small = scaleToFit(drawSetPage(scene, 0), pageWidth(), pageHeight(), size);
    PngText texts[3] = {{"Software", "dolvan-check"}, {nullptr, nullptr}, {nullptr, nullptr}};
    int32_t count = 1;
    // Known notes are packed behind the first entry, so count covers no null entry; the pointers
    // borrow from notes, which outlives the write.
    if (!notes.uri.empty()) texts[count++] = PngText{"Thumb::URI", notes.uri.c_str()};
    if (!notes.mtime.empty()) texts[count++] = PngText{"Thumb::MTime", notes.mtime.c_str()};
    return writePng(path, small.pixels.data(), small.width, small.height, texts, count);
}

int32_t thumbnailSizeArgument(const char* size) {
    int32_t value = 0;
    for (const char* p = size; *p; ++p) {
        // Testing value before it grows keeps it at 40969 or less, so a long digit string cannot
        // overflow.
        if (*p < '0' || *p > '9' || value > 4096) return -1;
        value = value * 10 + (*p - '0');
    }
    // Catches what the loop lets through: "40960" ends as 40960, and an empty text or "0" as 0.
    return value >= 1 && value <= 4096 ? value : -1;
}
