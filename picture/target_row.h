// The reader's way to a target: whether it has one, and each row straight into a block of
// pixels or through the target.
#pragma once
#include <cstddef>
#include <cstdint>

#include "picture/picture.h"
#include "picture/reason.h"

// Row y of the target before a write to it, or null (with the result's status and reason)
// when the target has no memory for it.
inline uint32_t* targetRow(const PictureTarget& target, int64_t y, bool whole,
                           PictureResult& result) {
    if (!target.row) return target.pixels + size_t(y) * size_t(target.width);
    uint32_t* row = target.row(target.owner, int32_t(y), whole);
    if (!row) setPictureReason(result, PICTURE_NO_MEMORY, "image memory is used up");
    return row;
}

// Whether the target has pixels to write into; else the result says so (status 1). Checked
// before anything of the file is read or opened.
inline bool hasTarget(const PictureTarget& target, PictureResult& result) {
    if (target.pixels || target.row) return true;
    setPictureReason(result, PICTURE_NO_TARGET, "no pixels to read into");
    return false;
}
