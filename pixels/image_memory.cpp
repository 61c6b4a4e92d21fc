// Image memory: rows that exist only once written, under one budget for all images. Each
// image's rows lie in one reservation of address space that the system backs as they are
// written, so writing a picture costs no call to the system per row; where nothing can be
// reserved, each row comes from the heap.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/machine_memory.h"
#include "pixels/reserved_memory.h"

namespace {

struct ImageMemory {
    std::atomic<size_t> inUse; // rows may be given on several threads at once
    std::atomic<size_t> held;  // of inUse: what is not an image's (an archive's entries)
    size_t budget;             // 0 until first needed
};

ImageMemory memory;
uint64_t lastImageSerial;

// Rows of a reservation are committed (where the system asks for that) in stretches of about
// this many bytes: a few calls per picture, not one per row.
constexpr size_t COMMIT_STRETCH = 256 * 1024;

// Three quarters of the physical memory, and of the process's address space and data limits:
// what is left serves the pages, the window and the libraries.
size_t budgetFromMachine() {
    return machineMemory() / 4 * 3;
}

// Takes bytes from the budget, or false when they would exceed it.
bool take(size_t bytes) {
    size_t budget = imageMemoryBudget();
    size_t before = memory.inUse.fetch_add(bytes);
    if (before + bytes <= budget) return true;
    memory.inUse.fetch_sub(bytes);
    return false;
}

void giveBack(size_t bytes) {
    memory.inUse.fetch_sub(bytes);
}

size_t rowTableBytes(int32_t height) {
    return size_t(height) * sizeof(uint32_t*);
}

size_t rowBytes(const Image* image) {
    return size_t(image->width) * sizeof(uint32_t);
}

size_t blockBytes(const Image* image) {
    return rowBytes(image) * size_t(image->height);
}

// Row y's place in the reservation, committed with the rows of its stretch unless a row of
// that stretch was given before (only one thread writes an image, so none is half done).
uint32_t* rowInBlock(Image* image, int32_t y) {
    int32_t stretch = int32_t(std::max<size_t>(1, COMMIT_STRETCH / rowBytes(image)));
    int32_t first = y / stretch * stretch, end = std::min(image->height, first + stretch);
    bool committed = std::any_of(image->rows + first, image->rows + end,
                                 [](const uint32_t* row) { return row != nullptr; });
    uint32_t* start = image->block + size_t(first) * size_t(image->width);
    if (!committed && !commitMemory(start, rowBytes(image) * size_t(end - first))) return nullptr;
    return image->block + size_t(y) * size_t(image->width);
}

} // namespace

uint64_t nextImageSerial() {
    return ++lastImageSerial;
}

void setImageMemoryBudget(size_t bytes) {
    memory.budget = bytes ? bytes : budgetFromMachine();
}

size_t imageMemoryBudget() {
    if (memory.budget == 0) memory.budget = budgetFromMachine();
    return memory.budget;
}

size_t imageMemoryInUse() {
    return memory.inUse.load();
}

Image* createImage(int32_t width, int32_t height) {
    if (!imageSizeAllowed(width, height)) return nullptr;
    size_t tableBytes = rowTableBytes(height);
    if (!take(tableBytes)) return nullptr;
    // Zeroed by the system: a table of absent rows costs nothing until rows are written.
    auto** rows = static_cast<uint32_t**>(std::calloc(size_t(height), sizeof(uint32_t*)));
    Image* image =
        rows ? new (std::nothrow)
                   Image{width, height, rows, nullptr, nullptr, 0, nextImageSerial(), nullptr}
             : nullptr;
    if (!image) {
        std::free(rows);
        giveBack(tableBytes);
        return nullptr;
    }
    image->block = static_cast<uint32_t*>(reserveMemory(blockBytes(image)));
    return image;
}

uint32_t* imageRow(Image* image, int32_t y, bool whole) {
    if (!image || !image->rows || y < 0 || y >= image->height) return nullptr;
    if (uint32_t* row = image->rows[y]) return row;
    size_t bytes = rowBytes(image);
    if (!take(bytes)) return nullptr;
    auto* row = image->block ? rowInBlock(image, y) : static_cast<uint32_t*>(std::malloc(bytes));
    if (!row) {
        giveBack(bytes);
        return nullptr;
    }
    // The reader that writes the whole row writes it once: no fill first.
    if (!whole) std::fill_n(row, image->width, TRANSPARENT_COLOUR);
    image->rows[y] = row;
    return row;
}

const uint32_t* imageRowIfPresent(const Image* image, int32_t y) {
    return image->rows ? image->rows[y] : nullptr;
}

bool takeHeldMemory(size_t bytes) {
    if (!take(bytes)) return false;
    memory.held.fetch_add(bytes);
    return true;
}

void giveHeldMemory(size_t bytes) {
    memory.held.fetch_sub(bytes);
    giveBack(bytes);
}

void discardHeldPages(void* start, size_t bytes) {
    discardMemory(start, bytes);
}

size_t heldMemoryInUse() {
    return memory.held.load();
}

void freeImagePixels(Image* image) {
    if (!image->rows) return;
    for (int32_t y = 0; y < image->height; ++y)
        if (image->rows[y]) {
            if (!image->block) std::free(image->rows[y]);
            giveBack(rowBytes(image));
        }
    if (image->block) releaseMemory(image->block, blockBytes(image));
    std::free(image->rows);
    giveBack(rowTableBytes(image->height));
    image->rows = nullptr;
    image->block = nullptr;
}
