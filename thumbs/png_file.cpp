// PNG files with libpng; its errors come back through setjmp, as the library intends.
#include "thumbs/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/system/output_file.h"

namespace {

// Writes pixel arrays as RGB files and reads files back into pixels with their text chunks. Each
// direction has an outer function that owns the FILE and the buffers, and inner ones that call
// setjmp and hold only plain values, because a longjmp past a destructor is undefined. Writing
// reports failures on standard error, while reading uses silent handlers. This handler may simply
// return: libpng then makes the jump to writeRows itself.
void reportPngError(png_structp, png_const_charp message) {
    std::fprintf(stderr, "dolvan-check: png: %s\n", message);
}

// One row of RGB bytes; a plain loop so that it stays apart from any setjmp frame.
void packRow(const uint32_t* pixels, int32_t width, png_byte* row) {
    // The top byte is dropped: 0xFF123456 becomes the bytes 12 34 56.
    for (int32_t x = 0; x < width; ++x) {
        row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
    }
}

// Everything that libpng may leave by longjmp: no object with a destructor lives here.
bool writeRows(std::FILE* file, const uint32_t* pixels, int32_t width, int32_t height,
               png_byte* row, png_text* texts, int32_t textCount) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A null info is caught before setjmp runs. Any later libpng error lands here a second time
    // with a nonzero value; png and info were set before setjmp and not changed since, so they
    // still hold good for the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Must come before png_write_info, which writes these chunks ahead of the rows.
    if (textCount > 0) png_set_text(png, info, texts, textCount);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        // The offset is computed in size_t, so a large picture does not overflow int32_t. The one
        // row buffer is reused, as libpng is done with it when png_write_row returns.
        packRow(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height,
              const PngText* texts, int32_t textCount) {
    std::FILE* file = openOutputFile(path);
    if (!file) {
        std::fprintf(stderr, "dolvan-check: cannot write %s: %s\n", path, std::strerror(errno));
        return false;
    }
    std::unique_ptr<png_byte[]> row(new png_byte[static_cast<size_t>(width) * 3]);
    // The trailing () zeroes every field, leaving the language pointers of an international chunk
    // null; the extra element keeps the array from being empty when there are no texts.
    std::unique_ptr<png_text[]> chunks(new png_text[size_t(textCount) + 1]());
    for (int32_t k = 0; k < textCount; ++k) {
        // Text beyond ASCII is UTF-8 (a reason naming a file): an international chunk says so.
        bool ascii = true;
        for (const char* c = texts[k].text; *c; ++c)
            ascii = ascii && static_cast<unsigned char>(*c) < 0x80;
        chunks[k].compression = ascii ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
        // png_text has non-const pointers, hence the casts; the caller's strings are not copied
        // here and must last until writeRows returns.
        chunks[k].key = const_cast<char*>(texts[k].key);
        chunks[k].text = const_cast<char*>(texts[k].text);
    }
    bool written = writeRows(file, pixels, width, height, row.get(), chunks.get(), textCount);
    // Closed whether or not the rows were written. fclose flushes what is still buffered, so a
    // full disk may show only here, and success needs both results.
    bool closed = std::fclose(file) == 0;
    if (written && !closed)
        std::fprintf(stderr, "dolvan-check: cannot write %s: %s\n", path, std::strerror(errno));
    return written && closed;
}

namespace {

// libpng requires an error handler that does not return to the failing call; this one jumps to the
// latest setjmp without printing.
void quietPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quietPngWarning(png_structp, png_const_charp) {}

// One reading's libpng state: the functions that libpng may leave by longjmp hold no object
// with a destructor, so the buffers are made between them.
struct PngReading {
    png_structp png;
    png_infop info;
};

// Asks libpng to turn every colour type into 8-bit RGB. The limits come before png_read_info,
// which checks the size in the header against them; the conversions come after it and before
// png_read_update_info, which recomputes the row size.
bool readHeader(std::FILE* file, PngReading& r, int32_t& width, int32_t& height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, file);
    png_set_user_limits(r.png, MAX_READ_PNG_SIDE, MAX_READ_PNG_SIDE);
    png_read_info(r.png, r.info);
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_strip_alpha(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    width = int32_t(png_get_image_width(r.png, r.info));
    height = int32_t(png_get_image_height(r.png, r.info));
    // readRows allocates three bytes per pixel, so any other row size is refused before libpng
    // could write past a row.
    return png_get_rowbytes(r.png, r.info) == size_t(width) * 3;
}

bool readBody(PngReading& r, png_bytep* rows) {
    // Set anew because the frame that readHeader saved ended with its return, and jumping into it
    // would be undefined.
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    // Reads on to the end of the file, so text chunks placed after the picture also reach info.
    png_read_end(r.png, r.info);
    return true;
}

// Keeps its vectors out of the frames that longjmp may leave: the header gives the size, the
// buffers are made, then readBody fills them. On failure out may already hold a width and height,
// so callers must not use it.
bool readRows(std::FILE* file, PngReading& r, ReadPng& out) {
    if (!readHeader(file, r, out.width, out.height)) return false;
    size_t rowBytes = size_t(out.width) * 3;
    std::vector<png_byte> bytes(rowBytes * size_t(out.height));
    std::vector<png_bytep> rows(size_t(out.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = bytes.data() + y * rowBytes;
    if (!readBody(r, rows.data())) return false;
    png_textp texts = nullptr;
    int count = png_get_text(r.png, r.info, &texts, nullptr);
    // The chunk strings belong to info, so they are copied before readPng destroys it.
    for (int k = 0; k < count; ++k)
        out.texts.emplace_back(texts[k].key, texts[k].text ? texts[k].text : "");
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    // Bytes 12 34 56 become 0xFF123456, opaque.
    for (size_t k = 0; k < out.pixels.size(); ++k)
        out.pixels[k] = 0xFF000000u | uint32_t(bytes[3 * k]) << 16 |
                        uint32_t(bytes[3 * k + 1]) << 8 | uint32_t(bytes[3 * k + 2]);
    return true;
}

} // namespace

bool readPng(const char* path, ReadPng& png) {
    std::FILE* file = openInputFile(path);
    if (!file) return false;
    png = ReadPng{0, 0, {}, {}};
    PngReading r{
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietPngError, quietPngWarning),
        nullptr};
    if (r.png) r.info = png_create_info_struct(r.png);
    bool read = r.info && readRows(file, r, png);
    // Reached on success and failure alike; r.info is null when either struct could not be made.
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    std::fclose(file);
    return read;
}
