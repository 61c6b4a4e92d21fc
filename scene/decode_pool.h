// The pictures of a scene being read: on worker threads, or in turn where the build has none.
#pragma once
#include <cstdint>
#include <string>

#include "picture/picture.h"

struct Image;

// One cel's picture to read into its image; status is the reading's, STATUS_NO_MEMORY when
// the image memory ran out (also before the reading, when the image could not be made).
struct CelPicture {
    int32_t cel;
    Image* image; // null: nothing to read
    std::string path;
    std::string name; // as the scene file composed it, for messages
    int32_t status;
    // What the picture reader did and why, for the scene checker: the reading into the image,
    // or the reading onto the work page that took its place.
    PictureResult outcome;
};

void queuePicture(const CelPicture& job, void (*read)(CelPicture& job));
// Called by queueCelImage in cel order: read runs on a worker thread (or at once, in a
// build without threads) and may only touch the job's image and the job itself.

void waitForPictures(void (*meanwhile)());
// Called by finishCelImages: returns when every queued picture is read and the workers are
// gone, calling meanwhile every few milliseconds while it waits, and last once every picture
// is read (so the loading's last count is the whole).

int32_t picturesQueued();
int32_t picturesDone();
const CelPicture& queuedPicture(int32_t k);
// Called by finishCelImages after the wait: the k-th queued job, in queue order.

void forgetPictures();
// Called by finishCelImages once it has looked at every job: the next queue starts empty.
