// The transparent draw: copies each image's runs of opaque pixels, found once per image.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t LOW_24 = 0x00FFFFFFu;
constexpr uint32_t MAGENTA = 0x00FF00FFu;

#if defined(__SSE2__)
DrawPath drawPath = DRAW_VECTOR;
#else
DrawPath drawPath = DRAW_PORTABLE;
#endif

bool opaque(uint32_t pixel) { return (pixel & LOW_24) != MAGENTA; }

// Walks one row's opaque runs; used twice, to count them and then to store them, so the
// table is allocated at its exact size (never more than one run per two pixels, plus one).
template <typename Visit> void forEachRun(const uint32_t* row, int32_t width, Visit visit) {
    int32_t x = 0;
    while (x < width) {
        while (x < width && !opaque(row[x])) ++x;
        int32_t start = x;
        while (x < width && opaque(row[x])) ++x;
        if (x > start) visit(start, x - start);
    }
}

// Builds the runs of an image; false when memory runs out (the draw then draws nothing).
bool prepareRuns(Image* image) {
    size_t total = 0;
    for (int32_t y = 0; y < image->height; ++y)
        forEachRun(image->pixels + size_t(y) * image->width, image->width,
                   [&](int32_t, int32_t) { ++total; });
    uint32_t* rows = new (std::nothrow) uint32_t[size_t(image->height) + 1];
    OpaqueSpan* spans = new (std::nothrow) OpaqueSpan[std::max<size_t>(total, 1)];
    if (!rows || !spans) {
        delete[] rows;
        delete[] spans;
        return false;
    }
    uint32_t next = 0;
    for (int32_t y = 0; y < image->height; ++y) {
        rows[y] = next;
        forEachRun(image->pixels + size_t(y) * image->width, image->width,
                   [&](int32_t start, int32_t length) {
                       spans[next++] = OpaqueSpan{uint16_t(start), uint16_t(length)};
                   });
    }
    rows[image->height] = next;
    image->rowSpans = rows;
    image->spans = spans;
    return true;
}

// Copies n pixels with the top byte cleared; the two paths give the same pixels.
void copyPortable(uint32_t* dst, const uint32_t* src, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = src[i] & LOW_24;
}

#if defined(__SSE2__)
void copyVector(uint32_t* dst, const uint32_t* src, int32_t n) {
    if (n < 4) {
        copyPortable(dst, src, n);
        return;
    }
    const __m128i mask = _mm_set1_epi32(int(LOW_24));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(a, mask));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_and_si128(b, mask));
    }
    if (i + 4 <= n) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(a, mask));
        i += 4;
    }
    if (i < n) { // the last four again, overlapping: the same values land twice
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4), _mm_and_si128(a, mask));
    }
}
#endif

template <void (*copy)(uint32_t*, const uint32_t*, int32_t)>
void drawRows(const Image* image, uint32_t* page, int32_t pageW, int64_t left, int32_t firstRow,
              int32_t endRow, int64_t top) {
    // Source columns that land on the page: [clipL, clipR).
    int32_t clipL = int32_t(std::max<int64_t>(0, -left));
    int32_t clipR = int32_t(std::min<int64_t>(image->width, pageW - left));
    bool whole = clipL == 0 && clipR == image->width;
    for (int32_t sy = firstRow; sy < endRow; ++sy) {
        const uint32_t* src = image->pixels + size_t(sy) * image->width;
        uint32_t* dst = page + size_t(top + sy) * pageW; // source column a lands at left + a
        const OpaqueSpan* span = image->spans + image->rowSpans[sy];
        const OpaqueSpan* end = image->spans + image->rowSpans[sy + 1];
        if (whole) {
            for (; span != end; ++span)
                copy(dst + (left + span->start), src + span->start, span->length);
            continue;
        }
        for (; span != end; ++span) {
            int32_t a = std::max<int32_t>(span->start, clipL);
            int32_t b = std::min<int32_t>(span->start + span->length, clipR);
            if (span->start >= clipR) break; // runs are in order
            if (a < b) copy(dst + (left + a), src + a, b - a);
        }
    }
}

} // namespace

void setDrawPath(DrawPath path) {
#if defined(__SSE2__)
    drawPath = path;
#else
    (void)path;
#endif
}

void imageChanged(Image* image) {
    if (!image) return;
    delete[] image->rowSpans;
    delete[] image->spans;
    image->rowSpans = nullptr;
    image->spans = nullptr;
}

void freeImage(Image* image) {
    if (!image) return;
    imageChanged(image);
    std::free(image->pixels);
    delete image;
}

int32_t drawTransparent(double x, double y, Image* image) {
    if (!image || !pagesOpen()) return STATUS_NO_TARGET;
    int64_t left = pixelCoordinate(x), top = pixelCoordinate(y);
    int32_t pageW = pageWidth(), pageH = pageHeight();
    if (left >= pageW || top >= pageH || left + image->width <= 0 || top + image->height <= 0)
        return STATUS_OK; // wholly outside
    if (!image->rowSpans && !prepareRuns(image)) return STATUS_NO_MEMORY;
    int32_t firstRow = int32_t(std::max<int64_t>(0, -top));
    int32_t endRow = int32_t(std::min<int64_t>(image->height, pageH - top));
    uint32_t* page = pagePixels(workPage());
#if defined(__SSE2__)
    if (drawPath == DRAW_VECTOR) {
        drawRows<copyVector>(image, page, pageW, left, firstRow, endRow, top);
        return STATUS_OK;
    }
#endif
    drawRows<copyPortable>(image, page, pageW, left, firstRow, endRow, top);
    return STATUS_OK;
}
