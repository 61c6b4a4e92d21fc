// Buffered reading of a picture's bytes from memory or from a stream, for the BMP reader.
#pragma once
#include <cstdint>

#include "picture/picture.h"

// The most bytes that one pictureBytes call hands out.
constexpr int32_t PICTURE_PIECE = 65536;

void startPictureInput(PictureInput& input);
// Called by readPicture first: reading starts at offset 0, with nothing buffered.

int64_t pictureInputSize(const PictureInput& input);
// Called by the reader to know, before reading, how many rows the file still holds.

void seekPicture(PictureInput& input, int64_t offset);
// Called before each stored row and at the pixel data: the next bytes come from offset.
// Offsets inside what is buffered cost nothing; others make the next read start there.

const unsigned char* pictureBytes(PictureInput& input, int32_t count);
// Called for every header, palette, row piece and run code: the next count bytes (at most
// PICTURE_PIECE), valid until the next call, or null when the file ends first.
