// Set 0 of a scene read and drawn in the page's program: the scene file as the viewer reads
// it, set 0's pictures alone, the drawing on the page the chooser is not showing.
#include "chooser/in_page/first_set.h"

#include <filesystem>

#include "archive/archive_files.h"
#include "files/picture_files.h"
#include "files/scene_files.h"
#include "names/encoding.h"
#include "names/printing.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/pages.h"
#include "pixels/shrink.h"
#include "pixels/status.h"
#include "platform/system/utf8_path.h"
#include "scene/load_picture.h"
#include "scene/needed_files.h"
#include "scene/scene_file.h"
#include "stage/frame.h"

namespace fs = std::filesystem;

namespace {

// A cel that set 0 shows: its picture as the scene names it and as it was looked up.
struct ShownCel {
    int32_t cel;
    std::string name;
    std::string path;
};

Scene scene;
const Scene EMPTY_SCENE{};
ShownCel shown[MAX_CELS];
int32_t shownCount;
HeldArchive archive; // its files' context is this record, which must stay where it is
SceneFiles pageFiles;
bool farFiles; // the page's fetched files, not an archive

void noteCel(Scene& s, int32_t cel, const std::string& baseName) {
    if (posX(s, cel, 0) == ABSENT) return;
    std::string name = baseName + ".bmp";
    // While the scene file is read: fetched pictures get on their way side by side, and an
    // archive keeps the entries opened before loadScene has named everything.
    const SceneFiles& page = buildSceneFiles();
    if (farFiles && page.expect) page.expect(page.context, name.c_str());
    if (!farFiles) fileExists(name);
    shown[shownCount++] = ShownCel{cel, name, lookUpSceneFile(name.c_str())};
}

void noTrack(int32_t, const std::string&) {}

void findEnd(void* context, int32_t number, const std::string& line) {
    int32_t& end = *static_cast<int32_t*>(context);
    if (end == 0 && number >= 3 && line == "END") end = number;
}

// loadScene stops the program on a scene file that is missing, has no END or more cel lines
// than a scene holds: such a scene is told, not read.
bool sceneFileLoads(std::string& reason) {
    if (!fileExists(SCENE_FILE_NAME)) {
        reason = std::string(SCENE_FILE_NAME) + " - file not found";
        return false;
    }
    int32_t end = 0; // the END line's number; the prefix and one cel line come before it
    readSceneLines(findEnd, &end);
    if (end == 0) reason = std::string(SCENE_FILE_NAME) + " has no END line after its cel lines";
    if (end > MAX_CELS + 2) reason = std::string(SCENE_FILE_NAME) + " has more than 256 cel lines";
    return reason.empty();
}

// The cel's picture in an image of its own; else the reason the viewer would stop with.
bool readCel(const ShownCel& cel, std::string& reason) {
    std::string name = printableName(cel.name, sceneEncoding());
    if (!fileExists(cel.name)) {
        reason = name + " - file not found";
        return false;
    }
    PictureSize size = pictureSizeOfFile(cel.path.c_str());
    Image* image = createImage(size.width, size.height);
    PictureResult result{};
    // Without an image the picture goes onto the work page, the one not shown, as in the
    // viewer: the reader still says what is wrong with it.
    int32_t status = loadPicture(cel.path.c_str(), image, &result);
    if (status == STATUS_OK && image) {
        prepareImage(image);
        CelRecord& record = celRecord(scene, cel.cel);
        record = CelRecord{0, 0, 0, size.width, size.height, image};
        return true;
    }
    freeImage(image);
    bool roomless = image == nullptr && imageSizeAllowed(size.width, size.height);
    reason = name + ": " + (roomless ? "no image memory is left for it" : result.reason);
    return false;
}

// Set 0 as the viewer's first frame draws it, on the work page (which the caller chose).
Scaled drawShrunk() {
    FrameState state{};
    placeCels(scene, state);
    drawCels(scene);
    return scaleToFit(pagePixels(workPage()), pageWidth(), pageHeight(), CHOOSER_THUMBNAIL_SIZE);
}

// The images given back, and in a folder the fetched bodies emptied: the page keeps a
// thumbnail's small picture alone.
void letGo(bool fetched) {
    for (int32_t i = 1; i <= scene.celCount; ++i)
        freeImage(celRecord(scene, i).image);
    scene = EMPTY_SCENE;
    std::error_code fault;
    if (fetched) {
        fs::resize_file(utf8Path(lookUpSceneFile(SCENE_FILE_NAME).c_str()), 0, fault);
        for (int32_t k = 0; k < shownCount; ++k)
            fs::resize_file(utf8Path(shown[k].path.c_str()), 0, fault);
    }
    shownCount = 0;
}

// The scene of the files chosen now (far: the page's fetched files), read and drawn.
bool drawScene(ReadPng& picture, std::string& reason, bool far) {
    if (!sceneFileLoads(reason)) return false;
    shownCount = 0;
    farFiles = far;
    loadScene(scene, SceneReceivers{noteCel, noTrack});
    bool read = true;
    for (int32_t k = 0; read && k < shownCount; ++k)
        read = readCel(shown[k], reason);
    if (read) {
        Scaled small = drawShrunk();
        picture = ReadPng{small.width, small.height, std::move(small.pixels), {}};
    }
    letGo(far);
    return read;
}

bool drawFolder(const ThumbnailSlot& slot, ReadPng& picture, std::string& reason) {
    std::error_code fault;
    fs::path back = fs::current_path(fault);
    fs::current_path(utf8Path(slot.scene.c_str()), fault);
    if (fault) {
        reason = "cannot enter the folder: " + fault.message();
        return false;
    }
    // The page's files without their names taken ahead: the scene file names every picture,
    // and only set 0's are wanted.
    pageFiles = buildSceneFiles();
    pageFiles.expect = nullptr;
    useSceneFiles(&pageFiles);
    bool drawn = drawScene(picture, reason, true);
    useSceneFiles(nullptr);
    fs::current_path(back, fault);
    return drawn;
}

bool drawArchive(const ThumbnailSlot& slot, ReadPng& picture, std::string& reason) {
    ArchiveOutcome outcome = openArchiveFile(archive, slot.scene.c_str(), imageMemoryBudget());
    bool drawn = outcome.opened;
    if (drawn) {
        useSceneFiles(&archive.files);
        drawn = drawScene(picture, reason, false);
        useSceneFiles(nullptr);
    } else {
        reason = outcome.reason;
    }
    closeArchive(archive);
    std::error_code fault;
    fs::resize_file(utf8Path(slot.scene.c_str()), 0, fault);
    return drawn;
}

} // namespace

bool drawFirstSet(const ThumbnailSlot& slot, ReadPng& picture, std::string& reason) {
    // The chooser draws its hidden page whole before it shows it: until then it is ours.
    int32_t visible = visiblePage();
    selectPages(1 - visible, visible);
    bool drawn = slot.file == slot.scene ? drawArchive(slot, picture, reason)
                                         : drawFolder(slot, picture, reason);
    selectPages(visible, visible);
    return drawn;
}
