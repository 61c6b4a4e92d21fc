// A picture shrunk by area to fit a square: the thumbnails of scenes.
#pragma once
#include <cstdint>
#include <vector>

struct Scaled {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
};

Scaled scaleToFit(const uint32_t* pixels, int32_t width, int32_t height, int32_t size);
// Called by the checker's --thumbnail and the web page's chooser: the picture shrunk, its
// aspect kept, until it fits size x size, each pixel the mean of the area it covers (every
// source pixel counted by the part of it that falls inside), opaque; a picture that fits
// already is kept as it is.
