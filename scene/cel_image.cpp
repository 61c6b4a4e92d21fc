// Cel image loading: existence test, header sizes, createImage, then the picture reader,
// which may run on worker threads while the scene file is read on.
#include "scene/cel_image.h"

#include <cstdio>

#include "files/picture_files.h"
#include "files/scene_files.h"
#include "names/encoding.h"
#include "names/printing.h"
#include "picture/picture.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "platform/window.h"
#include "scene/decode_pool.h"
#include "scene/load_picture.h"
#include "scene/needed_files.h"

namespace {

// The reading into the job's image done: its outcome kept, and the runs built while the
// picture's rows are fresh, not at the first frame.
void readInto(CelPicture& job, PictureResult result) {
    job.status = result.status;
    job.outcome = result;
    if (job.status != STATUS_NO_MEMORY) prepareImage(job.image);
}

// On a worker thread: the picture into the job's image, and nothing else of the surface.
void decode(CelPicture& job) {
    if (job.image) readInto(job, readImagePicture(job.path.c_str(), job.image));
}

int32_t readOpenFile(void* owner, int64_t offset, unsigned char* out, int32_t count) {
    return readSceneFile(*static_cast<SceneFile*>(owner), offset, out, count);
}

// On a worker thread, for a picture whose bytes were still coming when it was queued: its
// sizes from its header as they come, its image, then the picture into it, all through the
// one opening held since the queueing. Without an image it is read onto the work page when
// settled.
void sizeAndDecode(CelPicture& job) {
    PictureInput header = pictureFromStream(job.file.size, readOpenFile, &job.file);
    job.sizes = pictureSize(header);
    bool sized = imageSizeAllowed(job.sizes.width, job.sizes.height);
    job.image = sized ? createPoolImage(job.sizes.width, job.sizes.height) : nullptr;
    if (sized && !job.image) job.status = STATUS_NO_MEMORY;
    job.onPage = !job.image || !job.pages;
    if (!job.onPage) {
        unsigned char buffer[PICTURE_BUFFER_BYTES]; // as readPictureFile keeps its blocks
        PictureInput input = pictureFromStream(job.file.size, readOpenFile, &job.file);
        input.buffer = buffer;
        readInto(job, readImagePicture(input, job.image));
    }
    closeSceneFile(job.file);
}

// The pixels planned for the jobs queued before job k whose bytes are held, in cel order.
size_t plannedBefore(int32_t k) {
    size_t planned = 0;
    for (int32_t i = 0; i < k; ++i) {
        const CelPicture& job = queuedPicture(i);
        if (job.scene && imageSizeAllowed(job.sizes.width, job.sizes.height))
            planned += size_t(job.sizes.width) * size_t(job.sizes.height) * sizeof(uint32_t);
    }
    return planned;
}

// Everything of a cel's picture that is seen or can stop the program, in scene order on
// this thread: the existence test, the sizes, the image, and for a cel without an image the
// reading onto the work page (shown during loading). What is left is reading into the image.
CelPicture startCel(Scene& scene, int32_t cel, const std::string& name, const std::string& path) {
    PictureSize sizes = pictureSizeOfFile(path.c_str());
    CelRecord& record = celRecord(scene, cel);
    record.width = sizes.width;
    record.height = sizes.height;
    record.image = createPoolImage(record.width, record.height);
    bool sized = imageSizeAllowed(sizes.width, sizes.height);
    CelPicture job{cel, record.image, path, name, STATUS_OK, {}};
    job.sizes = sizes;
    if (sized && !record.image) job.status = STATUS_NO_MEMORY;
    // Without an image, or without pages, loadPicture does what it always does.
    if (!record.image || !pagesOpen()) {
        loadPicture(path.c_str(), record.image, &job.outcome);
        job.image = nullptr;
    }
    return job;
}

// A picture whose bytes are held in the images' budget: they are on their way (an archive
// inflating beside the loading), so the picture waits for them on a worker, and is settled
// in cel order once the workers are done. Once one is, every later one of the load is.
bool waitsForItsBytes() {
    int32_t queued = picturesQueued();
    return heldMemoryInUse() != 0 || (queued > 0 && queuedPicture(queued - 1).scene);
}

// The jobs sized on workers into their cels' records, in cel order: the budget's refusal, the
// sizes and the image, and a picture without an image onto the work page, as a picture sized
// when queued would have had them. Called once every job is done.
void settle() {
    for (int32_t k = 0; k < picturesQueued(); ++k) {
        CelPicture& job = queuedPicture(k);
        if (!job.scene || job.settled) continue;
        job.settled = true;
        std::string refusal = budgetRefusal(job.name, plannedBefore(k), job.sizes, job.file.size);
        if (!refusal.empty()) {
            // The stop settles nothing more: what lies after this cel is never reached.
            for (int32_t later = k; later < picturesQueued(); ++later)
                queuedPicture(later).settled = true;
            refusalStop(refusal);
        }
        CelRecord& record = celRecord(*job.scene, job.cel);
        record.width = job.sizes.width;
        record.height = job.sizes.height;
        record.image = job.image;
        if (!job.onPage) continue;
        loadPicture(job.path.c_str(), record.image, &job.outcome);
        job.image = nullptr;
    }
}

void leaveOut(Scene& scene, const CelPicture& job) {
    if (job.status != STATUS_NO_MEMORY) return;
    CelRecord& record = celRecord(scene, job.cel);
    freeImage(record.image);
    record.image = nullptr;
    std::fprintf(stderr, "dolvan: %s: %dx%d picture left out: image memory is used up\n",
                 printableName(job.name, sceneEncoding()).c_str(), record.width, record.height);
    std::fflush(stderr);
}

void showProgress() {
    CelImageProgress progress = celImageProgress();
    loadingProgress(progress.done, progress.queued);
}

// Waits for every queued picture, settles those sized on workers, then drops those that ran
// out of image memory, in cel order; the reader's outcome of the job numbered watched goes
// to outcome.
void finish(Scene& scene, int32_t watched, PictureResult* outcome) {
    waitForPictures(showProgress);
    settle();
    for (int32_t k = 0; k < picturesQueued(); ++k) {
        const CelPicture& job = queuedPicture(k);
        if (k == watched && outcome) *outcome = job.outcome;
        leaveOut(scene, job);
    }
    forgetPictures();
}

} // namespace

std::string budgetRefusal(const std::string& name, size_t planned, PictureSize sizes,
                          int64_t bytes) {
    if (!imageSizeAllowed(sizes.width, sizes.height)) return {};
    planned += size_t(sizes.width) * size_t(sizes.height) * sizeof(uint32_t);
    size_t budget = imageMemoryBudget();
    if (planned + size_t(bytes) <= budget) return {};
    char reason[160];
    std::snprintf(reason, sizeof reason,
                  " expands past the %llu bytes of memory for the scene, with what is read "
                  "before it",
                  (unsigned long long)budget);
    return name + reason;
}

void queueCelImage(Scene& scene, int32_t cel, const std::string& baseName) {
    // Sized at once: a name of megabytes from a long scene line is copied once, not grown.
    std::string name;
    name.reserve(baseName.size() + 4);
    name.append(baseName).append(".bmp");
    if (!fileExists(name)) {
        // The pictures before it may be refused first, as when each was sized in turn.
        settleCelImages();
        notFoundStop(name);
    }
    // Looked up once for every reading: a case-insensitive lookup lists folders.
    std::string path = lookUpSceneFile(name.c_str());
    if (!waitsForItsBytes()) {
        queuePicture(startCel(scene, cel, name, path), decode);
        return;
    }
    CelPicture job{cel, nullptr, path, name, STATUS_OK, {}};
    job.scene = &scene;
    job.file = openSceneFile(path.c_str());
    job.arrival = job.file.identity;
    job.pages = pagesOpen();
    queuePicture(job, sizeAndDecode);
    // The table holds no cel past this one: the index check of a further line stops after
    // every picture before it is settled, as when each was sized in turn.
    if (cel >= MAX_CELS) settleCelImages();
}

void settleCelImages() {
    if (picturesQueued() == 0 || !queuedPicture(picturesQueued() - 1).scene) return;
    waitForPictures(showProgress);
    settle();
}

void finishCelImages(Scene& scene) {
    finish(scene, -1, nullptr);
}

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName) {
    loadCelImage(scene, cel, baseName, nullptr);
}

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName, PictureResult* outcome) {
    int32_t watched = picturesQueued();
    queueCelImage(scene, cel, baseName);
    finish(scene, watched, outcome);
}

CelImageProgress celImageProgress() {
    return CelImageProgress{picturesDone(), picturesQueued()};
}
