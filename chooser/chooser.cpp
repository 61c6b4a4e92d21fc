// The chooser's pages: the grid drawn whenever it changes, clicks and keys taken each frame.
#include "chooser/chooser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chooser/thumbnail_maker.h"
#include "names/printing.h"
#include "pixels/drawing.h"
#include "pixels/font.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/text.h"
#include "platform/input.h"
#include "platform/system/scene_folder.h"
#include "platform/system/thumbnail_folder.h"
#include "platform/system/utf8_path.h"
#include "platform/window.h"
#include "stage/collection_scenes.h"
#include "stage/command_line.h"
#include "stage/frame.h"
#include "stage/scene_drop.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t CHOOSER_BACKGROUND = 0xFF000000u;
constexpr uint32_t EMPTY_BOX = 0xFF282828u;
constexpr uint32_t FAILED_BOX = 0xFF5A1E1Eu;
constexpr int32_t TEXT_COLUMNS = 80;
constexpr int32_t TEXT_ROWS = 30;

// One scene's box as the chooser keeps it.
struct ChooserScene {
    std::u32string name; // as the window writes it
    Image* picture;      // once its thumbnail has come
    bool taken;          // its slot's outcome has been taken in
};

struct Chooser {
    std::string folder; // absolute
    int32_t count;
    int32_t page;
    int32_t pages;
    ThumbnailSlot* slots; // count of them, never freed: workers may still write at the end
    ChooserScene* scenes;
    ThumbnailMaking* making;
    std::u32string status; // the bottom row: a failed scene's reason after a click on it
    bool changed;          // the page must be drawn again
    int32_t workPage;
    bool leftDown, rightDown;
};

Chooser chooser;

std::string absoluteOf(const std::string& path) {
    std::error_code fault;
    fs::path absolute = fs::absolute(utf8Path(path.c_str()), fault).lexically_normal();
    if (fault) return path;
    if (absolute.filename().empty()) absolute = absolute.parent_path();
    return utf8Text(absolute);
}

std::u32string textOf(const std::string& utf8) {
    return windowText(utf8, NAMES_UTF8);
}

// The file a scene's thumbnail shows: the archive itself, or the folder's scene file, as a
// file manager would thumbnail it.
std::string shownFile(const CollectionScene& scene) {
    if (scene.archive) return scene.path;
    std::string file = sceneFilePath(scene.path);
    return file.empty() ? pathBelow(scene.path, "quondata.dk") : file;
}

void fillSlots(const std::vector<CollectionScene>& found) {
    Chooser& c = chooser;
    c.count = int32_t(std::min<size_t>(found.size(), MAX_CHOOSER_SCENES));
    if (found.size() > size_t(c.count))
        std::fprintf(stderr, "dolvan: the chooser shows the first %d of %zu scenes\n", c.count,
                     found.size());
    c.slots = new ThumbnailSlot[size_t(c.count)];
    c.scenes = new ChooserScene[size_t(c.count)];
    std::string root = thumbnailFolder();
    for (int32_t k = 0; k < c.count; ++k) {
        const CollectionScene& scene = found[size_t(k)];
        ThumbnailSlot& slot = c.slots[k];
        slot.scene = absoluteOf(scene.path);
        slot.file = absoluteOf(shownFile(scene));
        slot.root = root;
        slot.openable = false;
        slot.state.store(THUMB_WAITING);
        c.scenes[k] =
            ChooserScene{textOf(utf8Text(utf8Path(slot.scene.c_str()).filename())), nullptr, false};
    }
}

// A thumbnail's pixels made an image of the budget's; a picture without room is a reason.
void takeIn(int32_t k) {
    ThumbnailSlot& slot = chooser.slots[k];
    ChooserScene& scene = chooser.scenes[k];
    int32_t state = slot.state.load();
    if (scene.taken || (state != THUMB_READY && state != THUMB_FAILED)) return;
    scene.taken = true;
    if (state == THUMB_READY) {
        Image* image = createImage(slot.png.width, slot.png.height);
        for (int32_t y = 0; image && y < slot.png.height; ++y) {
            uint32_t* row = imageRow(image, y, true);
            if (!row) break;
            std::copy_n(slot.png.pixels.data() + size_t(y) * size_t(slot.png.width), slot.png.width,
                        row);
        }
        if (image) prepareImage(image);
        scene.picture = image;
        if (!image) slot.reason = "no image memory is left for its picture";
        slot.png = ReadPng{0, 0, {}, {}};
    }
    if (chooser.page == k / CHOOSER_PER_PAGE) chooser.changed = true;
}

// One row of text, cut to width cells (a wide character that would be cut is left out).
void printCut(int32_t row, int32_t column, const std::u32string& text, int32_t width) {
    std::u32string cut;
    int32_t cells = 0;
    for (char32_t c : text) {
        int32_t wide = fontGlyph(c).cells;
        if (cells + wide > width) break;
        cut += c;
        cells += wide;
    }
    moveTextCursor(row, column);
    printCharacters(cut.data(), cut.size(), false);
}

void drawBox(int32_t k) {
    ChooserBox box = chooserBox(k % CHOOSER_PER_PAGE);
    const ChooserScene& scene = chooser.scenes[k];
    bool failed = scene.taken && !scene.picture;
    fillBox(box.left, box.top, box.left + CHOOSER_BOX_WIDTH - 2,
            box.top + CHOOSER_PICTURE_HEIGHT - 1, failed ? FAILED_BOX : EMPTY_BOX);
    if (scene.picture) {
        const Image* p = scene.picture;
        int32_t x = box.left + (CHOOSER_BOX_WIDTH - p->width) / 2;
        int32_t y = box.top + (CHOOSER_PICTURE_HEIGHT - p->height) / 2;
        // The picture's own magenta pixels show this fill, so the box holds it exactly.
        fillBox(x, y, x + p->width - 1, y + p->height - 1, TRANSPARENT_COLOUR);
        drawTransparent(x, y, scene.picture);
    }
}

void drawLabels() {
    std::u32string title = textOf(utf8Text(utf8Path(chooser.folder.c_str()).filename()));
    std::string page =
        "  page " + std::to_string(chooser.page + 1) + " of " + std::to_string(chooser.pages);
    printCut(1, 1, title, TEXT_COLUMNS - int32_t(page.size()));
    printCut(1, TEXT_COLUMNS - int32_t(page.size()) + 1, textOf(page), int32_t(page.size()));
    int32_t first = chooser.page * CHOOSER_PER_PAGE;
    for (int32_t k = first; k < chooser.count && k < first + CHOOSER_PER_PAGE; ++k) {
        ChooserBox box = chooserBox(k - first);
        const ChooserScene& scene = chooser.scenes[k];
        printCut(box.nameRow, box.nameColumn, scene.name, BOX_COLUMNS - 1);
        if (scene.taken && !scene.picture)
            printCut(box.nameRow - 3, box.nameColumn + 1, textOf("cannot be shown"),
                     BOX_COLUMNS - 2);
    }
    std::u32string help = chooser.status.empty()
                              ? textOf("left click: play   right click: next page   a key: quit")
                              : chooser.status;
    printCut(TEXT_ROWS, 1, help, TEXT_COLUMNS);
}

// The whole page drawn on the hidden page, then shown.
void drawPage() {
    Chooser& c = chooser;
    c.workPage = 1 - c.workPage;
    selectPages(c.workPage, 1 - c.workPage);
    fillBox(0, 0, pageWidth() - 1, pageHeight() - 1, CHOOSER_BACKGROUND);
    int32_t first = c.page * CHOOSER_PER_PAGE;
    for (int32_t k = first; k < c.count && k < first + CHOOSER_PER_PAGE; ++k)
        drawBox(k);
    drawLabels();
    selectPages(c.workPage, c.workPage);
    c.changed = false;
}

bool pageComplete() {
    int32_t first = chooser.page * CHOOSER_PER_PAGE;
    for (int32_t k = first; k < chooser.count && k < first + CHOOSER_PER_PAGE; ++k)
        if (!chooser.scenes[k].taken) return false;
    return true;
}

void turnPage() {
    Chooser& c = chooser;
    c.page = (c.page + 1) % c.pages;
    c.status.clear();
    c.changed = true;
    wantThumbnailsFrom(c.making, c.page * CHOOSER_PER_PAGE);
}

[[noreturn]] void play(int32_t k) {
    restartProgram(
        ProgramStart{chooser.slots[k].scene.c_str(), chooser.folder.c_str(), chooser.page});
}

void click(int32_t x, int32_t y) {
    int32_t slot = chooserSlotAt(x, y);
    int32_t k = chooser.page * CHOOSER_PER_PAGE + slot;
    if (slot < 0 || k >= chooser.count) return;
    const ChooserScene& scene = chooser.scenes[k];
    if (!scene.taken || scene.picture || chooser.slots[k].openable) play(k);
    // A scene that cannot be shown says why instead of being opened.
    std::string name = utf8Text(utf8Path(chooser.slots[k].scene.c_str()).filename());
    chooser.status = textOf(name + ": " + chooser.slots[k].reason);
    chooser.changed = true;
}

void takePointer() {
    PointerPoll poll = pollPointer();
    if (poll.buttons < 0) return;
    bool left = poll.buttons & 1, right = poll.buttons & 2;
    if (left && !chooser.leftDown) click(poll.x, poll.y);
    if (right && !chooser.rightDown) turnPage();
    chooser.leftDown = left;
    chooser.rightDown = right;
}

} // namespace

void runChooser(const SceneArgument& collection) {
    Chooser& c = chooser;
    c.folder = absoluteOf(collection.path);
    nameSceneAfter(c.folder.c_str());
    openWindow(640, 480, 2);
    setTextGrid(TEXT_COLUMNS, TEXT_ROWS);
    fillSlots(chooserScenes(c.folder));
    c.pages = std::max(1, (c.count + CHOOSER_PER_PAGE - 1) / CHOOSER_PER_PAGE);
    c.page = std::min(collection.page, c.pages - 1);
    c.making = startThumbnails(c.slots, c.count);
    wantThumbnailsFrom(c.making, c.page * CHOOSER_PER_PAGE);
    c.changed = true;
    // A click that opened this chooser's scene may still be held: it must not open another.
    PointerPoll first = pollPointer();
    c.leftDown = first.buttons > 0 && (first.buttons & 1);
    c.rightDown = first.buttons > 0 && (first.buttons & 2);
    // Start-up is timed as a whole process: with this set, the chooser ends once its first
    // page is drawn with every picture that page will show.
    bool firstPageOnly = std::getenv("DOLVAN_EXIT_AFTER_FIRST_FRAME") != nullptr;
    for (;;) {
        if (pollKey().length != 0) endProgram(0);
        for (int32_t k = 0; k < c.count; ++k)
            takeIn(k);
        if (c.changed) drawPage();
        takeThumbnailTurn(c.making);
        if (firstPageOnly && pageComplete()) endProgram(0);
        takePointer();
        pause(FRAME_PAUSE_MS);
        takeDroppedScene();
    }
}
