// Writing a PNG with libpng; its errors come back through setjmp, as the library intends.
#include "check/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/system/output_file.h"

namespace {

void reportPngError(png_structp, png_const_charp message) {
    std::fprintf(stderr, "dolvan-check: png: %s\n", message);
}

// One row of RGB bytes; a plain loop so that it stays apart from any setjmp frame.
void packRow(const uint32_t* pixels, int32_t width, png_byte* row) {
    for (int32_t x = 0; x < width; ++x) {
        row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
    }
}

// Everything that libpng may leave by longjmp: no object with a destructor lives here.
bool writeRows(std::FILE* file, const uint32_t* pixels, int32_t width, int32_t height,
               png_byte* row) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        packRow(pixels + static_cast<size_t>(y) * static_cast<size_t>(width), width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height) {
    std::FILE* file = openOutputFile(path);
    if (!file) {
        std::fprintf(stderr, "dolvan-check: cannot write %s: %s\n", path, std::strerror(errno));
        return false;
    }
    std::unique_ptr<png_byte[]> row(new png_byte[static_cast<size_t>(width) * 3]);
    bool written = writeRows(file, pixels, width, height, row.get());
    bool closed = std::fclose(file) == 0;
    if (written && !closed)
        std::fprintf(stderr, "dolvan-check: cannot write %s: %s\n", path, std::strerror(errno));
    return written && closed;
}
