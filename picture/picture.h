// The BMP picture reader: reads a picture file into plain pixels and says why it stopped.
#pragma once
#include <cstdint>

// How a reading ended; the surface's statuses have the same numbers.
constexpr int32_t PICTURE_OK = 0;
constexpr int32_t PICTURE_NO_TARGET = 1; // no pixels to write into
constexpr int32_t PICTURE_NO_FILE = 2;
constexpr int32_t PICTURE_BAD = 3;       // not an accepted picture, or ends early
constexpr int32_t PICTURE_NO_MEMORY = 4; // the target could not give a row memory

// Where a picture lands: its top left pixel goes to pixels[0], or, with row, each row where
// row gives it when the reader first writes to it; rows and columns beyond the target are
// not written.
struct PictureTarget {
    uint32_t* pixels;
    int32_t width;   // row length of the target
    int32_t rows;    // how many rows the target has
    int32_t columns; // how many columns of each row may be written
    // Row y's pixels, asked for just before the first write to it; whole when the reader
    // then writes all width pixels of it. Null ends the reading with PICTURE_NO_MEMORY.
    uint32_t* (*row)(void* owner, int32_t y, bool whole);
    void* owner;
};

constexpr int32_t PICTURE_REASON_BYTES = 64;

// What a reading did, and in words why it refused the file or stopped early ("" when read
// in full): a file checker prints the reason beside the file's name.
struct PictureResult {
    int32_t status;
    bool written; // whether any target pixel was set
    char reason[PICTURE_REASON_BYTES];
};

// A picture's size as its header gives it, unchecked.
struct PictureSize {
    int32_t width;
    int32_t height;
};

// How many bytes a stream's input buffers at most.
constexpr int32_t PICTURE_BUFFER_BYTES = 131072;

// Where a picture's bytes come from: the whole file in memory, or a stream that reads from
// any offset. Each reading has its own, so pictures may be read on several threads at once.
struct PictureInput {
    const unsigned char* bytes; // the whole file; null for a stream
    int64_t size;               // the file's size in bytes
    // A stream: up to count bytes from offset into out; how many it gave, 0 at the end or on
    // an error. Offsets mostly rise; each seek of the reader may move back.
    int32_t (*read)(void* owner, int64_t offset, unsigned char* out, int32_t count);
    void* owner;
    // PICTURE_BUFFER_BYTES for a stream's blocks; when null, readPicture takes one from the
    // heap for the reading.
    unsigned char* buffer;
    // The reading's own state, set by readPicture: the file offset of the first buffered
    // byte, and the next and the end of the buffered bytes.
    int64_t bufferStart;
    int64_t position;
    int64_t end;
};

PictureInput pictureFromBytes(const unsigned char* bytes, int64_t size);
// Called by whoever holds a whole picture file in memory (the file layer, fuzzers, tests):
// the input that reads those bytes, which must outlive the reading.

PictureInput pictureFromStream(int64_t size,
                               int32_t (*read)(void*, int64_t, unsigned char*, int32_t),
                               void* owner);
// Called by the file layer for a file read in blocks: the input over read and its owner.

PictureResult readPicture(PictureInput& input, PictureTarget target);
// Called by the surface's loadPicture, which chooses the target (an image or the work page)
// and tells the surface about written pixels; the target keeps every pixel the picture does
// not reach.

PictureSize pictureSize(PictureInput& input);
// Called by cel image loading to size a cel's image before reading the picture into it: bytes
// 18 to 25 as two 32-bit numbers, with no check that the file is a BMP, and bytes beyond a
// short or unreadable file read as 0. A 12-byte header gives its own 16-bit sizes at 18 and
// 20; a negative height (a picture stored top row first) is made positive, except -2^31.
