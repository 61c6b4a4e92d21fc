// The decode pool where the build has no threads (the web page): each picture is read on
// this thread when it is queued, so the wait finds them all read.
#include "pixels/image.h"
#include "scene/decode_pool.h"
#include "scene/scene.h"

namespace {

constexpr int32_t MAX_JOBS = MAX_CELS;

struct Pool {
    CelPicture jobs[MAX_JOBS];
    int32_t queued;
};

Pool pool;

} // namespace

void queuePicture(const CelPicture& job, void (*read)(CelPicture& job)) {
    if (pool.queued == MAX_JOBS) return; // the Scene holds no more cels than this
    CelPicture& queued = pool.jobs[pool.queued];
    queued = job;
    read(queued);
    pool.queued += 1;
}

void waitForPictures(void (*meanwhile)()) {
    meanwhile();
}

int32_t picturesQueued() {
    return pool.queued;
}

int32_t picturesDone() {
    return pool.queued;
}

CelPicture& queuedPicture(int32_t k) {
    return pool.jobs[k];
}

Image* createPoolImage(int32_t width, int32_t height) {
    return createImage(width, height);
}

void forgetPictures() {
    for (int32_t k = 0; k < pool.queued; ++k)
        pool.jobs[k] = CelPicture{};
    pool.queued = 0;
}
