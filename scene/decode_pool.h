// The pictures of a scene being read: on worker threads, or in turn where the build has none.
#pragma once
#include <cstdint>
#include <string>

#include "files/scene_files.h"
#include "picture/picture.h"

struct Image;
struct Scene;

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
    // A picture whose bytes are still on their way (an archive inflating beside the loading)
    // is sized, given its image and read on a worker, and settled into its cel's record on
    // the main thread afterwards, in cel order.
    Scene* scene = nullptr; // whose cel it is; null for a picture sized when it was queued
    SceneFile file{};       // held open from the queueing to the worker's reading
    uint64_t arrival = 0;   // when its bytes come, as the files number them; 0: now
    PictureSize sizes{};
    bool pages = false;   // pages were open when it was queued
    bool onPage = false;  // no image: read onto the work page when settled
    bool settled = false; // in its cel's record
};

void queuePicture(const CelPicture& job, void (*read)(CelPicture& job));
// Called by queueCelImage in cel order: read runs on a worker thread (or at once, in a
// build without threads) and may only touch the job's image and the job itself. Workers take
// the waiting job of the lowest arrival first (in queue order among equals), so that jobs
// whose bytes come in another order than the cels are read as the bytes come.

Image* createPoolImage(int32_t width, int32_t height);
// Called by cel image loading on the main thread and on workers: createImage, one at a time
// (image serials are handed out in turn).

void waitForPictures(void (*meanwhile)());
// Called by finishCelImages: returns when every queued picture is read and the workers are
// gone, calling meanwhile every few milliseconds while it waits, and last once every picture
// is read (so the loading's last count is the whole).

int32_t picturesQueued();
int32_t picturesDone();
CelPicture& queuedPicture(int32_t k);
// Called by cel image loading after the wait (and, for the fields the main thread alone
// writes, while it is queueing): the k-th queued job, in queue order.

void forgetPictures();
// Called by finishCelImages once it has looked at every job: the next queue starts empty.
