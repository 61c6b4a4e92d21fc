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

// The pixels of the images this load has made, counted whole in cel order: with the bytes an
// archive holds for its pictures, they must fit the one budget.
size_t plannedImageBytes;

// On a worker thread: the picture into the job's image, and nothing else of the surface.
void decode(CelPicture& job) {
    if (!job.image) return;
    PictureResult result = readImagePicture(job.path.c_str(), job.image);
    job.status = result.status;
    job.outcome = result;
    // The runs are built while the picture's rows are fresh, not at the first frame.
    if (job.status != STATUS_NO_MEMORY) prepareImage(job.image);
}

// Where the picture's bytes are held in the images' budget (an archive's), the picture with
// the images made before it must fit there beside them: else the archive is refused, before
// this image is made, as one whose entries pass the budget is.
void refuseBeyondTheBudget(const std::string& name, const std::string& path, PictureSize sizes) {
    if (heldMemoryInUse() == 0 || !imageSizeAllowed(sizes.width, sizes.height)) return;
    SceneFile file = openSceneFile(path.c_str());
    size_t held = file.error == 0 ? size_t(file.size) : 0;
    closeSceneFile(file);
    size_t pixels = size_t(sizes.width) * size_t(sizes.height) * sizeof(uint32_t);
    plannedImageBytes += pixels;
    size_t budget = imageMemoryBudget();
    if (plannedImageBytes + held <= budget) return;
    char reason[160];
    std::snprintf(reason, sizeof reason,
                  " expands past the %llu bytes of memory for the scene, with what is read "
                  "before it",
                  (unsigned long long)budget);
    refusalStop(name + reason);
}

// Everything of a cel's picture that is seen or can stop the program, in scene order on
// this thread: the existence test, the sizes, the image, and for a cel without an image the
// reading onto the work page (shown during loading). What is left is reading into the image.
CelPicture startCel(Scene& scene, int32_t cel, const std::string& baseName) {
    // Sized at once: a name of megabytes from a long scene line is copied once, not grown.
    std::string name;
    name.reserve(baseName.size() + 4);
    name.append(baseName).append(".bmp");
    if (!fileExists(name)) notFoundStop(name);
    // Looked up once for both readings: a case-insensitive lookup lists folders.
    std::string path = lookUpSceneFile(name.c_str());
    PictureSize sizes = pictureSizeOfFile(path.c_str());
    refuseBeyondTheBudget(name, path, sizes);
    CelRecord& record = celRecord(scene, cel);
    record.width = sizes.width;
    record.height = sizes.height;
    record.image = createImage(record.width, record.height);
    bool sized = imageSizeAllowed(sizes.width, sizes.height);
    CelPicture job{cel, record.image, path, name, STATUS_OK, {}};
    if (sized && !record.image) job.status = STATUS_NO_MEMORY;
    // Without an image, or without pages, loadPicture does what it always does.
    if (!record.image || !pagesOpen()) {
        loadPicture(path.c_str(), record.image, &job.outcome);
        job.image = nullptr;
    }
    return job;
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

// Waits for every queued picture, then drops those that ran out of image memory, in cel
// order; the reader's outcome of the job numbered watched goes to outcome.
void finish(Scene& scene, int32_t watched, PictureResult* outcome) {
    waitForPictures(showProgress);
    for (int32_t k = 0; k < picturesQueued(); ++k) {
        const CelPicture& job = queuedPicture(k);
        if (k == watched && outcome) *outcome = job.outcome;
        leaveOut(scene, job);
    }
    forgetPictures();
    plannedImageBytes = 0;
}

} // namespace

void queueCelImage(Scene& scene, int32_t cel, const std::string& baseName) {
    queuePicture(startCel(scene, cel, baseName), decode);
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
