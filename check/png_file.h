// PNG files through libpng: 8-bit RGB from the pages' AARRGGBB pixels.
#pragma once
#include <cstdint>

// A text chunk: a keyword and its Latin-1 text.
struct PngText {
    const char* key;
    const char* text;
};

bool writePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height,
              const PngText* texts = nullptr, int32_t textCount = 0);
// Called by the renders, the cel map and the thumbnail (--render, --sheet, --cels,
// --thumbnail): writes rows from the top, the top byte of each pixel ignored (the window
// shows no alpha), and the text chunks before them. False, with the reason on standard
// error, when the file cannot be written.
