// The decode pool: a fixed table of jobs, taken in order by detached worker threads; a build
// without threads (the web) reads each picture when it is queued.
#include "scene/decode_pool.h"

#include "scene/scene.h"

#if DOLVAN_THREADS
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace {

constexpr int32_t MAX_JOBS = MAX_CELS;
#if DOLVAN_THREADS
constexpr int32_t MAX_WORKERS = 8;
#endif

struct Pool {
    CelPicture jobs[MAX_JOBS];
    void (*read[MAX_JOBS])(CelPicture& job);
    int32_t queued;
    int32_t taken; // by a worker
    int32_t done;
#if DOLVAN_THREADS
    std::mutex lock;
    std::condition_variable work;     // a job was queued
    std::condition_variable finished; // a job was done
    int32_t workers;
#endif
};

// Never destroyed: workers may still be reading when the program exits (a missing file
// later in the scene), and a condition variable must not be destroyed under its waiters.
Pool& pool = *new Pool{};

#if DOLVAN_THREADS
// Workers live as long as the process and are never joined.
void workerLoop() {
    std::unique_lock<std::mutex> hold(pool.lock);
    for (;;) {
        pool.work.wait(hold, [] { return pool.taken < pool.queued; });
        int32_t k = pool.taken++;
        hold.unlock();
        pool.read[k](pool.jobs[k]);
        hold.lock();
        pool.done += 1;
        pool.finished.notify_all();
    }
}

void startWorkers() {
    int32_t wanted = std::clamp(int32_t(std::thread::hardware_concurrency()), 1, MAX_WORKERS);
    for (; pool.workers < wanted; ++pool.workers)
        std::thread(workerLoop).detach();
}
#endif

} // namespace

void queuePicture(const CelPicture& job, void (*read)(CelPicture& job)) {
#if DOLVAN_THREADS
    std::unique_lock<std::mutex> hold(pool.lock);
#endif
    if (pool.queued == MAX_JOBS) return; // the Scene holds no more cels than this
    int32_t k = pool.queued;
    pool.jobs[k] = job;
    pool.read[k] = read;
#if DOLVAN_THREADS
    pool.queued += 1;
    startWorkers();
    pool.work.notify_one();
#else
    read(pool.jobs[k]);
    pool.queued += 1;
    pool.taken = pool.done = pool.queued;
#endif
}

void waitForPictures(void (*meanwhile)()) {
#if DOLVAN_THREADS
    std::unique_lock<std::mutex> hold(pool.lock);
    while (pool.done < pool.queued) {
        pool.finished.wait_for(hold, std::chrono::milliseconds(5));
        hold.unlock();
        meanwhile();
        hold.lock();
    }
#else
    meanwhile();
#endif
}

int32_t picturesQueued() {
#if DOLVAN_THREADS
    std::unique_lock<std::mutex> hold(pool.lock);
#endif
    return pool.queued;
}

int32_t picturesDone() {
#if DOLVAN_THREADS
    std::unique_lock<std::mutex> hold(pool.lock);
#endif
    return pool.done;
}

const CelPicture& queuedPicture(int32_t k) {
    return pool.jobs[k];
}

void forgetPictures() {
#if DOLVAN_THREADS
    std::unique_lock<std::mutex> hold(pool.lock);
#endif
    for (int32_t k = 0; k < pool.queued; ++k)
        pool.jobs[k] = CelPicture{};
    pool.queued = pool.taken = pool.done = 0;
}
