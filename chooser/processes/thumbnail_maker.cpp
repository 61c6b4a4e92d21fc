// Thumbnails made by worker threads, each running the checker's --thumbnail on one scene and
// keeping its picture in the cache; the cache answers first.
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "chooser/thumbnail_maker.h"
#include "pixels/image_memory.h"
#include "platform/system/program_path.h"
#include "platform/system/run_program.h"
#include "thumbs/thumbnail_cache.h"

struct ThumbnailMaking {
    ThumbnailSlot* slots;
    int32_t count;
    std::string checker;
    size_t share;        // each checker's part of the image memory budget
    std::mutex choosing; // first and the slots' WAITING to MAKING
    int32_t first;
    std::vector<std::thread> workers;
};

namespace {

constexpr int CHECK_NO_MEMORY = 3; // dolvan-check --thumbnail: not drawn within --memory

// The checker beside this program: dolvan-check, or dolvan-check.exe beside dolvan.exe.
std::string checkerProgram() {
    char path[4096];
    std::string program = programPath(path, sizeof path);
    size_t base = 0;
    for (size_t k = 0; k < program.size(); ++k)
        if (pathSeparator(program[k])) base = k + 1;
    size_t dot = program.find('.', base);
    std::string suffix = dot == std::string::npos ? std::string() : program.substr(dot);
    return program.substr(0, base) + "dolvan-check" + suffix;
}

// The next slot to make: the first waiting one from the page shown on, else from the start.
ThumbnailSlot* nextSlot(ThumbnailMaking& m) {
    std::lock_guard<std::mutex> lock(m.choosing);
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t k = pass ? 0 : m.first; k < m.count; ++k)
            if (m.slots[k].state.load() == THUMB_WAITING) {
                m.slots[k].state.store(THUMB_MAKING);
                return &m.slots[k];
            }
    return nullptr;
}

// The last line the checker wrote on its standard error: the reason it gives.
std::string lastLine(const std::string& text) {
    size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return std::string();
    size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

void finish(ThumbnailSlot& slot, int32_t state, std::string reason) {
    slot.reason = std::move(reason);
    slot.state.store(state);
}

void makeOne(const ThumbnailMaking& m, ThumbnailSlot& slot) {
    ThumbnailNotes notes = thumbnailNotes(slot.file.c_str());
    CachedThumbnail cached = cachedThumbnail(slot.root, notes);
    if (cached.kind == CACHED_PICTURE) {
        slot.png = std::move(cached.png);
        return finish(slot, THUMB_READY, std::string());
    }
    if (cached.kind == CACHED_FAILURE) return finish(slot, THUMB_FAILED, cached.reason);
    std::string place = thumbnailPath(slot.root, notes.uri, "normal");
    bool keep = !notes.uri.empty() && makeThumbnailFolder(slot.root, "normal");
    // Without a cache the picture is still drawn, into a file of its own next to nothing.
    std::string out = keep ? place : temporaryThumbnailPath(place);
    ProgramRun run = runProgram(m.checker.c_str(), {"--thumbnail", slot.file, out, "--size",
                                                    std::to_string(CHOOSER_THUMBNAIL_SIZE),
                                                    "--memory", std::to_string(m.share)});
    if (run.started && run.status == 0 && readPng(out.c_str(), slot.png))
        return finish(slot, THUMB_READY, std::string());
    // Only a scene the checker found at fault is kept as failed; one it could not draw for
    // want of memory or of the checker itself may still open, and is drawn again next time.
    slot.openable = !run.started || run.status == CHECK_NO_MEMORY;
    std::string reason = !run.started     ? "the checker (dolvan-check) could not be started"
                         : run.status < 0 ? "drawing its picture ended without a status (a crash)"
                                          : lastLine(run.errors);
    if (reason.empty()) reason = "its picture could not be drawn";
    if (run.started && run.status == 1) noteFailedThumbnail(slot.root, notes, reason);
    finish(slot, THUMB_FAILED, reason);
}

void work(ThumbnailMaking* m) {
    while (ThumbnailSlot* slot = nextSlot(*m))
        makeOne(*m, *slot);
}

} // namespace

ThumbnailMaking* startThumbnails(ThumbnailSlot* slots, int32_t count) {
    // Made once and kept to the end: the program ends or starts anew without joining them.
    int32_t workers = std::max(1, std::min(count, int32_t(usableProcessors())));
    // The checkers together stay within the one budget, beside the chooser's own pictures.
    size_t share = imageMemoryBudget() / size_t(workers + 1);
    auto* m = new ThumbnailMaking{slots, count, checkerProgram(), share, {}, 0, {}};
    for (int32_t k = 0; k < workers; ++k) {
        m->workers.emplace_back(work, m);
        m->workers.back().detach();
    }
    return m;
}

void wantThumbnailsFrom(ThumbnailMaking* making, int32_t first) {
    if (!making) return;
    std::lock_guard<std::mutex> lock(making->choosing);
    making->first = std::clamp(first, 0, making->count);
}

void takeThumbnailTurn(ThumbnailMaking*) {}
