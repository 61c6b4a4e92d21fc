// Buffered reading of the one picture file that the BMP reader has open.
#pragma once
#include <cstdint>

#include "picture/picture.h"

// The most bytes that one pictureBytes call hands out.
constexpr int32_t PICTURE_PIECE = 65536;

bool openPictureFile(const char* fileName, PictureResult& result);
// Called by readPicture first: opens a regular file for reading at offset 0; false, with
// status 2 and the reason in result, when it cannot (missing, unreadable, a directory).

void closePictureFile();
// Called by readPicture when it is done with the file, whatever the outcome.

int64_t pictureFileSize();
// Called by the reader to know, before reading, how many rows the file still holds.

void seekPicture(int64_t offset);
// Called before each stored row and at the pixel data: the next bytes come from offset.
// Offsets inside what is buffered cost nothing; others move the file.

const unsigned char* pictureBytes(int32_t count);
// Called for every header, palette, row piece and run code: the next count bytes (at most
// PICTURE_PIECE), valid until the next call, or null when the file ends first.
