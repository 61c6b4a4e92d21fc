// The decode pool on worker threads: a fixed table of jobs, taken in order by workers that
// start with a scene's first pictures and are joined when the last one is read.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pixels/image.h"
#include "scene/decode_pool.h"
#include "scene/scene.h"

namespace {

constexpr int32_t MAX_JOBS = MAX_CELS;
constexpr int32_t MAX_WORKERS = 8;

struct Pool {
    CelPicture jobs[MAX_JOBS];
    void (*read[MAX_JOBS])(CelPicture& job);
    bool taken[MAX_JOBS]; // by a worker
    int32_t queued;
    int32_t waiting; // queued, not taken
    int32_t done;
    std::mutex lock;
    std::mutex making;                // images are made one at a time
    std::condition_variable work;     // a job was queued, or the queue is closing
    std::condition_variable finished; // a job was done
    std::thread workers[MAX_WORKERS];
    int32_t started;
    bool closing; // nothing more is queued: workers leave once the queue is empty
};

// Never destroyed: workers may still be reading when the program exits (a missing file
// later in the scene, the close button), and neither a running thread's handle nor a
// condition variable under its waiters may be destroyed then.
Pool& pool = *new Pool{};

// The waiting job whose bytes come first (the first queued among equals).
int32_t nextJob() {
    int32_t best = -1;
    for (int32_t k = 0; k < pool.queued; ++k)
        if (!pool.taken[k] && (best < 0 || pool.jobs[k].arrival < pool.jobs[best].arrival))
            best = k;
    return best;
}

void workerLoop() {
    std::unique_lock<std::mutex> hold(pool.lock);
    for (;;) {
        pool.work.wait(hold, [] { return pool.waiting > 0 || pool.closing; });
        if (pool.waiting == 0) return;
        int32_t k = nextJob();
        pool.taken[k] = true;
        pool.waiting -= 1;
        hold.unlock();
        pool.read[k](pool.jobs[k]);
        hold.lock();
        pool.done += 1;
        pool.finished.notify_all();
    }
}

// A worker more while jobs wait for one, up to the machine's cores: one picture at a time
// (the checker, tests) costs one thread, a scene's start-up all of them.
void startWorker() {
    int32_t wanted = std::clamp(int32_t(std::thread::hardware_concurrency()), 1, MAX_WORKERS);
    if (pool.started < std::min(wanted, pool.queued - pool.done))
        pool.workers[pool.started++] = std::thread(workerLoop);
}

} // namespace

void queuePicture(const CelPicture& job, void (*read)(CelPicture& job)) {
    std::unique_lock<std::mutex> hold(pool.lock);
    if (pool.queued == MAX_JOBS) return; // the Scene holds no more cels than this
    int32_t k = pool.queued;
    pool.jobs[k] = job;
    pool.read[k] = read;
    pool.taken[k] = false;
    pool.queued += 1;
    pool.waiting += 1;
    startWorker();
    pool.work.notify_one();
}

void waitForPictures(void (*meanwhile)()) {
    std::unique_lock<std::mutex> hold(pool.lock);
    pool.closing = true;
    pool.work.notify_all();
    // meanwhile hears once more when every picture is read, so the last count it sees is
    // the whole, whenever the last picture came in.
    for (bool all = false; !all;) {
        if (pool.done < pool.queued) pool.finished.wait_for(hold, std::chrono::milliseconds(5));
        all = pool.done >= pool.queued;
        hold.unlock();
        meanwhile();
        hold.lock();
    }
    // The workers leave as soon as they see the empty queue; none is left for a fork or for
    // the next scene to find.
    int32_t started = pool.started;
    hold.unlock();
    for (int32_t w = 0; w < started; ++w)
        pool.workers[w].join();
    hold.lock();
    pool.started = 0;
    pool.closing = false;
}

int32_t picturesQueued() {
    std::unique_lock<std::mutex> hold(pool.lock);
    return pool.queued;
}

int32_t picturesDone() {
    std::unique_lock<std::mutex> hold(pool.lock);
    return pool.done;
}

CelPicture& queuedPicture(int32_t k) {
    return pool.jobs[k];
}

Image* createPoolImage(int32_t width, int32_t height) {
    std::unique_lock<std::mutex> hold(pool.making);
    return createImage(width, height);
}

void forgetPictures() {
    std::unique_lock<std::mutex> hold(pool.lock);
    for (int32_t k = 0; k < pool.queued; ++k)
        pool.jobs[k] = CelPicture{};
    pool.queued = pool.waiting = pool.done = 0;
}
