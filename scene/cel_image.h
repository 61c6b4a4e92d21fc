// Cel image loading: a cel's picture size from its BMP header, its image and its pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/scene.h"

void queueCelImage(Scene& scene, int32_t cel, const std::string& baseName);
// Called by start-up's scene receiver for every cel line, before the next line is read: the
// existence test (a missing picture takes the not-found stop and does not return), the
// size from the header and the image, all here, in scene order; the picture itself is read
// by the decode pool (on a worker thread where the build has them), done by finishCelImages.

void settleCelImages();
// Called by the start-up's stops before they tell of a missing file or a refusal, and by
// queueCelImage: waits for the pictures that were queued before their bytes came (an archive
// inflating beside the loading) and settles them into their cels in cel order, so that a
// refusal of one of them is told before anything found later in the scene.

void finishCelImages(Scene& scene);
// Called by start-up after the scene is read, and by loadCelImage: waits for every queued
// picture, taking in the window's events meanwhile; an image that ran out of image memory
// is dropped (its cel is never drawn or hit) with one line on standard error, in cel order.
// The next picture queued starts a new count.

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName);
// Called by tests, benchmarks and fuzzers as a scene receiver: queueCelImage, then
// finishCelImages, so the image is read when it returns.

struct PictureResult; // picture/picture.h

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName, PictureResult* outcome);
// Called by the scene checker's receivers, whose own existence test comes first: the same
// loading, and the picture reader's outcome with its reason, carried in the pool's job.

struct PictureSize; // picture/picture.h

std::string budgetRefusal(const std::string& name, size_t planned, PictureSize sizes,
                          int64_t bytes);
// Called when a picture whose bytes are held in the images' budget (an archive's) is settled,
// and by the archive fuzzer before it loads one: the picture's pixels, with planned (those of
// the pictures before it in cel order) and its bytes, must fit in that budget, else the
// archive is refused as one whose entries pass it is. The refusal's line, or empty.

struct CelImageProgress {
    int32_t done;
    int32_t queued;
};

CelImageProgress celImageProgress();
// Called by start-up between scene lines, for the loading progress: pictures read so far.
