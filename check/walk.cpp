// The walk: receivers that test before the viewer would stop, then the checks of the sets.
#include "check/walk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "check/cel_columns.h"
#include "check/findings.h"
#include "check/lines.h"
#include "check/missing_pictures.h"
#include "files/scene_files.h"
#include "names/names.h"
#include "names/printing.h"
#include "picture/foreign_format.h"
#include "picture/picture.h"
#include "pixels/image.h"
#include "platform/sdl/track_check/track_check.h"
#include "scene/cel_image.h"
#include "scene/needed_files.h"
#include "scene/scene_file.h"

namespace {

constexpr int32_t GROUP_COLUMN = 81;
constexpr int32_t WINDOW_WIDTH = 640;
constexpr int32_t WINDOW_HEIGHT = 480;
// Cels of one group this far apart (in pixels between their boxes) are rarely meant to
// move together: more often one of them carries a wrong group number.
constexpr int64_t GROUP_GAP = 160;

SceneLines lines;        // large: kept out of the stack
std::string imagePrefix; // line 1, as read
int32_t withoutMemory;   // pictures that found no image memory

// The name as it is opened when only letter case makes it differ from the name as written
// (a file under the UTF-8 form of the name is found as written), or "" when it is found as
// written or not at all.
std::string foundByCase(const std::string& name) {
    NameEncoding encoding = sceneEncoding();
    std::string written = nameWithSlashes(name, encoding);
    std::string path = lookUpSceneFile(name.c_str());
    std::string utf8;
    if (path == written || (nameToUtf8(written, encoding, utf8) && path == utf8)) return {};
    return path;
}

// "KIND found only by ignoring case: NAME is FOUND": the scene's name in its encoding, the
// file's as the file system holds it.
void foundByCaseFinding(int32_t line, int32_t column, const char* kind, const std::string& name,
                        const std::string& found) {
    addPrintedFinding(line, column, SEVERITY_WARNING, "%s found only by ignoring case: %s is %s",
                      kind, printableName(name, sceneEncoding()).c_str(),
                      printableFileName(found).c_str());
}

void pictureFindings(Scene& scene, int32_t cel, const std::string& name,
                     const PictureResult& outcome) {
    int32_t line = celLineNumber(cel);
    const CelRecord& record = celRecord(scene, cel);
    bool tooLarge = record.width > MAX_IMAGE_WIDTH || record.height > MAX_IMAGE_HEIGHT;
    bool refused = outcome.status == PICTURE_BAD && !outcome.written;
    // A file in another format is that first: its "size" is bytes of another header.
    if (refused && std::strstr(outcome.reason, SAVE_AS_BMP)) {
        addFinding(line, PICTURE_COLUMN, SEVERITY_WARNING, "%s is %s", name.c_str(),
                   outcome.reason);
    } else if (!record.image && tooLarge) {
        addFinding(line, PICTURE_COLUMN, SEVERITY_WARNING,
                   "picture too large to create: %dx%d, at most %dx%d (%s)", record.width,
                   record.height, MAX_IMAGE_WIDTH, MAX_IMAGE_HEIGHT, name.c_str());
    } else if (refused) {
        addFinding(line, PICTURE_COLUMN, SEVERITY_WARNING, "picture refused: %s (%s)",
                   outcome.reason, name.c_str());
    } else if (!record.image) {
        withoutMemory += 1;
        addFinding(line, PICTURE_COLUMN, SEVERITY_WARNING,
                   "picture of size %dx%d: no image, the cel is never drawn (%s)", record.width,
                   record.height, name.c_str());
    } else if (outcome.status == PICTURE_BAD) {
        addFinding(line, PICTURE_COLUMN, SEVERITY_WARNING, "picture cut: %s (%s)", outcome.reason,
                   name.c_str());
    }
}

// The cel receiver: what loadCelImage does, with its stop turned into a finding.
void checkCel(Scene& scene, int32_t cel, const std::string& baseName) {
    std::string name = baseName + ".bmp";
    int32_t line = celLineNumber(cel);
    if (!fileExists(name)) {
        noteMissingPicture(cel);
        return;
    }
    std::string found = foundByCase(name);
    if (!found.empty()) foundByCaseFinding(line, PICTURE_COLUMN, "picture", name, found);
    PictureResult outcome{};
    loadCelImage(scene, cel, baseName, &outcome);
    pictureFindings(scene, cel, name, outcome);
}

// The track receiver: openTrack's stop and the media layer's refusal as findings.
void checkTrack(int32_t number, const std::string& name) {
    if (number > MAX_CHECKED_TRACKS) return;
    int32_t line = lines.trackLine[number];
    if (!fileExists(name)) {
        addFinding(line, 1, SEVERITY_ERROR, "track not found: %s", name.c_str());
        return;
    }
    std::string found = foundByCase(name);
    if (!found.empty()) foundByCaseFinding(line, 1, "track", name, found);
    if (!trackDecodes(lookUpSceneFile(name.c_str()).c_str()))
        addFinding(line, 1, SEVERITY_WARNING, "track cannot be decoded, it stays silent: %s",
                   name.c_str());
}

// Without loadScene the prefix is line 1 as read; each cel line still names a picture.
struct Unloaded {
    Scene* scene;
    std::string imagePrefix;
};

void visitUnloadedCel(int32_t cel, const std::string& line, void* context) {
    Unloaded& u = *static_cast<Unloaded*>(context);
    checkCel(*u.scene, cel, u.imagePrefix + celPictureName(line));
}

void checkSetCount(const Scene& scene) {
    int32_t line = lines.setCountLine;
    int64_t n = std::llabs(static_cast<int64_t>(scene.setCount));
    if (n >= 12)
        addFinding(line, 1, SEVERITY_ERROR,
                   "set count %d: the 11th right click stops the viewer (error 6); at most 10",
                   scene.setCount);
    else if (n == 11)
        addFinding(line, 1, SEVERITY_WARNING,
                   "set count 11: set 10 shows every cel at its group and fix as x and y");
    if (scene.setCount < 0 && n < 12)
        addFinding(line, 1, SEVERITY_WARNING, "set count %d is negative: it counts as %lld",
                   scene.setCount, static_cast<long long>(n));
}

bool shown(Scene& scene, int32_t cel, int32_t set) {
    return posX(scene, cel, set) != ABSENT;
}

bool insideWindow(Scene& scene, int32_t cel, int32_t set) {
    const CelRecord& r = celRecord(scene, cel);
    int64_t x = posX(scene, cel, set), y = posY(scene, cel, set);
    return x < WINDOW_WIDTH && y < WINDOW_HEIGHT && x + r.width > 0 && y + r.height > 0;
}

// The larger of the horizontal and vertical gaps between two cels' boxes in a set.
int64_t gapBetween(Scene& scene, int32_t a, int32_t b, int32_t set) {
    int64_t ax = posX(scene, a, set), ay = posY(scene, a, set);
    int64_t bx = posX(scene, b, set), by = posY(scene, b, set);
    const CelRecord& ra = celRecord(scene, a);
    const CelRecord& rb = celRecord(scene, b);
    int64_t gx = std::max(bx - (ax + ra.width), ax - (bx + rb.width));
    int64_t gy = std::max(by - (ay + ra.height), ay - (by + rb.height));
    return std::max<int64_t>(0, std::max(gx, gy));
}

void checkCels(Scene& scene) {
    int32_t rotation = rotationLength(scene);
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        int32_t line = celLineNumber(i);
        // Its positions and group are misread: the line's own finding says why.
        if (lines.movedColumn[i]) continue;
        int32_t present = 0, inside = 0;
        for (int32_t s = 0; s < rotation; ++s) {
            if (!shown(scene, i, s)) continue;
            present += 1;
            if (insideWindow(scene, i, s)) inside += 1;
        }
        if (present == 0)
            addFinding(line, 1, SEVERITY_WARNING,
                       "cel %d is in no set of the rotation: x is 999 in sets 0 to %d", i,
                       rotation - 1);
        else if (inside == 0 && celRecord(scene, i).image)
            addFinding(line, 1, SEVERITY_WARNING,
                       "cel %d lies outside the window in every set it is in", i);
        if (group(scene, i) == 0)
            addFinding(line, GROUP_COLUMN, SEVERITY_WARNING,
                       "group 0: a press on the background before any cel is touched drags "
                       "this cel");
        for (int32_t k = 1; k < i && group(scene, i) != 0; ++k) {
            if (group(scene, k) != group(scene, i)) continue;
            int32_t s = 0;
            while (s < rotation && !(shown(scene, i, s) && shown(scene, k, s)))
                ++s;
            if (s == rotation) continue;
            int64_t gap = gapBetween(scene, i, k, s);
            if (gap <= GROUP_GAP) continue;
            addFinding(line, GROUP_COLUMN, SEVERITY_WARNING,
                       "group %d is shared with cel %d, %lld px away in set %d: they move "
                       "together",
                       group(scene, i), k, static_cast<long long>(gap), s);
            break;
        }
    }
}

// The prefix of an unloaded scene: line 1, read by the same reader.
void takePrefix(void* context, int32_t number, const std::string& line) {
    if (number == 1) *static_cast<std::string*>(context) = line;
}

struct PictureVisit {
    void (*each)(int32_t cel, const std::string& picture, void* context);
    void* context;
};

void visitPicture(int32_t cel, const std::string& line, void* context) {
    const PictureVisit& v = *static_cast<const PictureVisit*>(context);
    v.each(cel, imagePrefix + celPictureName(line) + ".bmp", v.context);
}

} // namespace

void visitCelPictures(void (*each)(int32_t cel, const std::string& picture, void* context),
                      void* context) {
    PictureVisit v{each, context};
    visitCelLines(lines, visitPicture, &v);
}

int32_t picturesWithoutMemory() {
    return withoutMemory;
}

int32_t rotationLength(const Scene& scene) {
    int64_t n = std::llabs(static_cast<int64_t>(scene.setCount));
    return static_cast<int32_t>(std::min<int64_t>(n, COLUMNS));
}

bool walkScene(Scene& scene) {
    // Every finding prints its names in the scene's encoding: it is known before the first.
    if (decideSceneEncoding()) noteEncoding();
    if (!fileExists(SCENE_FILE_NAME) || !scanSceneLines(lines)) {
        addFinding(0, 0, SEVERITY_ERROR, "scene file not found: %s", SCENE_FILE_NAME);
        return false;
    }
    std::string found = foundByCase(SCENE_FILE_NAME);
    if (!found.empty())
        addFinding(0, 0, SEVERITY_WARNING, "scene file found only by ignoring case: %s",
                   found.c_str());
    Unloaded u{&scene, std::string()};
    readSceneLines(takePrefix, &u.imagePrefix);
    imagePrefix = u.imagePrefix;
    if (lines.endLine == 0 || lines.celLineCount > MAX_CELS) {
        // loadScene would stop: the pictures of the cel lines are still worth knowing.
        scene.celCount = std::min(lines.celLineCount, MAX_CELS);
        visitCelLines(lines, visitUnloadedCel, &u);
        reportMissingPictures(lines, u.imagePrefix);
        return false;
    }
    loadScene(scene, SceneReceivers{checkCel, checkTrack});
    reportMissingPictures(lines, u.imagePrefix);
    checkSetCount(scene);
    checkCels(scene);
    return true;
}
