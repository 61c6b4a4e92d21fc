// PNG files through libpng: 8-bit RGB from the pages' AARRGGBB pixels, and back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A text chunk: a keyword and its text, ASCII or UTF-8 (written as an international chunk).
struct PngText {
    const char* key;
    const char* text;
};

bool writePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height,
              const PngText* texts = nullptr, int32_t textCount = 0);
// Called by the checker's renders, its cel map and the thumbnails (--render, --sheet, --cels,
// --thumbnail) and by the chooser for a scene that has none: writes rows from the top, the
// top byte of each pixel ignored (the window shows no alpha), and the text chunks before
// them. False, with the reason on standard error, when the file cannot be written.

// A PNG as read: opaque AARRGGBB pixels and its text chunks.
struct ReadPng {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
    std::vector<std::pair<std::string, std::string>> texts; // keyword, text
};

constexpr int32_t MAX_READ_PNG_SIDE = 4096; // larger pictures are not read: no thumbnail is

bool readPng(const char* path, ReadPng& png);
// Called by the chooser's thumbnails from a worker thread: the file at path (UTF-8) read as
// 8-bit RGB whatever its colour type (alpha dropped), with every text chunk. False, saying
// nothing, when it is missing, damaged or larger than MAX_READ_PNG_SIDE on a side.
