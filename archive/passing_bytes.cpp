// The archive's bytes handed to the library a stretch at a time, the pages behind given back.
#include "archive/passing_bytes.h"

#include <archive.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "pixels/image_memory.h"

namespace {

// The library holds one stretch at a time (it copies what it keeps across two), so what lies
// behind the one it holds is given back within a stretch of its reading.
constexpr int64_t STRETCH = 256 * 1024;
// The page that straddles two stretches given back in turn goes with the second: more than
// any page the systems have.
constexpr int64_t PAGE_ALLOWANCE = 64 * 1024;

// What the library has moved past, [from, at), goes back where it joins what went before; a
// stretch apart from it is kept, since a read onto one would find nothing there.
void letGoBehind(PassingBytes& s) {
    if (!s.lettingGo || s.from >= s.at) return;
    bool none = s.goneFrom == s.goneTo;
    if (!none && (s.from > s.goneTo || s.at < s.goneFrom)) return;
    int64_t start = none ? s.from : std::max(s.goneFrom, s.from - PAGE_ALLOWANCE);
    s.goneFrom = none ? s.from : std::min(s.goneFrom, s.from);
    s.goneTo = std::max(s.goneTo, s.at);
    discardHeldPages(s.bytes + start, size_t(s.goneTo - start));
    s.from = s.at;
}

la_ssize_t readStretch(archive* a, void* owner, const void** block) {
    auto& s = *static_cast<PassingBytes*>(owner);
    letGoBehind(s);
    if (s.at < s.goneTo && s.at >= s.goneFrom) {
        archive_set_error(a, EIO, "read again what it had passed");
        return ARCHIVE_FATAL;
    }
    int64_t end = std::min<int64_t>(int64_t(s.size), s.at + STRETCH);
    if (s.at < s.goneFrom) end = std::min(end, s.goneFrom);
    *block = s.bytes + s.at;
    s.handed = s.at;
    la_ssize_t got = la_ssize_t(std::max<int64_t>(0, end - s.at));
    s.at += got;
    return got;
}

// A seek ahead passes over the bytes between as a read does; a seek back begins a new run.
la_int64_t seekTo(archive*, void* owner, la_int64_t offset, int whence) {
    auto& s = *static_cast<PassingBytes*>(owner);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.at : int64_t(s.size);
    int64_t target = base + offset;
    if (target < 0 || target > int64_t(s.size)) return ARCHIVE_FATAL;
    if (target < s.at) s.from = target;
    s.at = s.handed = target; // the library holds nothing of before it
    return target;
}

} // namespace

void openPassing(archive* a, PassingBytes& source) {
    archive_read_set_read_callback(a, readStretch);
    archive_read_set_seek_callback(a, seekTo);
    archive_read_set_callback_data(a, &source);
    archive_read_open1(a);
}

void startLettingGo(PassingBytes& source) {
    source.lettingGo = true;
    source.from = std::max(source.from, source.handed);
}
