// dolvan-check: finds what is wrong in a scene, line by line, and draws its sets.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "archive/archive_files.h"
#include "check/cel_map.h"
#include "check/collection.h"
#include "check/findings.h"
#include "check/render.h"
#include "check/thumbnail.h"
#include "check/walk.h"
#include "names/printing.h"
#include "pixels/image_memory.h"
#include "platform/system/utf8_arguments.h"
#include "platform/system/utf8_path.h"
#include "platform/window.h"
#include "stage/command_line.h"

namespace {

const char USAGE[] = "usage: dolvan-check [--json] [--render K FILE.png] [--sheet FILE.png] "
                     "[--cels FILE.png [--set K]] [--version] [SCENE]\n"
                     "       dolvan-check --thumbnail SCENE FILE.png [--size N] [--memory BYTES]\n"
                     "  SCENE is a folder that holds quondata.dk, a quondata.dk file, or an "
                     "archive\n  (zip, lzh, 7z, tar, tar.gz) that holds one; without it, the "
                     "working directory.\n";

constexpr int EXIT_NO_MEMORY = 3; // --thumbnail: not drawn within the memory it was given

struct Options {
    const char* scene; // null for the working directory
    bool json;
    int32_t renderSet; // -1 for none
    std::string renderPath;
    std::string sheetPath;
    std::string celsPath;
    int32_t celsSet;
    std::string thumbnailPath;
    int32_t thumbnailSize;
};

Scene scene;
bool archived; // the scene is read from an archive

[[noreturn]] void usageError(const char* what) {
    std::fprintf(stderr, "dolvan-check: %s\n%s", what, USAGE);
    std::exit(2);
}

// Output files are named from where the checker was started; the walk runs in the folder.
// Paths are UTF-8 (utf8Path): on Windows the ANSI code page would lose most letters.
std::string fromStart(const char* path) {
    std::error_code fault;
    std::string absolute = utf8Text(std::filesystem::absolute(utf8Path(path), fault));
    if (fault || absolute.empty()) usageError("cannot name the working directory");
    return absolute;
}

int32_t setArgument(const char* set, const char* what) {
    if (std::strlen(set) != 1 || set[0] < '0' || set[0] > '9') usageError(what);
    return set[0] - '0';
}

// A set a picture is asked of must be one the right button reaches.
bool outsideRotation(int32_t set, const char* option) {
    if (set < rotationLength(scene)) return false;
    std::fprintf(stderr, "dolvan-check: %s: set %d is not in the rotation of %d (sets 0 to %d)\n",
                 option, set, rotationLength(scene), rotationLength(scene) - 1);
    return true;
}

// The scene of the command line made the working directory or the scene's files; false
// with a finding when it cannot be.
bool openScene(const char* given) {
    if (!given) return true;
    SceneArgument argument{SCENE_HERE, std::string()};
    std::string reason;
    if (!classifyScene(given, argument, reason) || !enterScene(argument, reason)) {
        addFinding(0, 0, SEVERITY_ERROR, "scene folder cannot be opened: %s (%s)", given,
                   reason.c_str());
        return false;
    }
    if (!openSceneArchive(argument, reason)) {
        addFinding(0, 0, SEVERITY_ERROR, "archive cannot be read: %s (%s)", given, reason.c_str());
        return false;
    }
    if (argument.kind == SCENE_ARCHIVE) {
        archived = true;
        nameFindingsFile(
            (argument.path + "!" + archiveSceneFileName(openedSceneArchive())).c_str());
    }
    return true;
}

// In an archive, every file the scene never opened is named: an author may have left out
// of the scene file what was meant to be in it, or packed what is not needed.
void noteUnusedEntries() {
    if (!archived) return;
    const HeldArchive& archive = openedSceneArchive();
    for (int32_t k = 0; k < archiveEntryCount(archive); ++k)
        if (!archiveEntryUsed(archive, k))
            addPrintedFinding(0, 0, SEVERITY_WARNING, "archive entry the scene never uses: %s",
                              printableFileName(archiveEntryName(archive, k)).c_str());
}

// --memory: a share of the image memory budget, for a check run beside others (the viewer's
// chooser runs one per processor); never more than this machine's own budget.
void memoryArgument(const char* bytes) {
    char* end = nullptr;
    unsigned long long value = std::strtoull(bytes, &end, 10);
    if (*bytes < '0' || *bytes > '9' || *end != '\0' || value == 0)
        usageError("--memory takes a number of bytes");
    setImageMemoryBudget(size_t(std::min<unsigned long long>(value, imageMemoryBudget())));
}

Options parseOptions(int argc, char** argv) {
    Options o{nullptr,       false,         -1, std::string(), std::string(), std::string(), 0,
              std::string(), THUMBNAIL_SIZE};
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        const char* a = argv[k];
        CommandWord word = commandWord(a, optionsEnded);
        if (word == WORD_SCENE) {
            if (o.scene) usageError("one scene at most");
            o.scene = a;
        } else if (word == WORD_END_OF_OPTIONS) {
            optionsEnded = true;
        } else if (word == WORD_HELP) {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else if (word == WORD_VERSION) {
            printVersion("dolvan-check");
            std::exit(0);
        } else if (std::strcmp(a, "--json") == 0) {
            o.json = true;
        } else if (std::strcmp(a, "--render") == 0) {
            if (k + 2 >= argc) usageError("--render needs a set and a file");
            o.renderSet = setArgument(argv[++k], "--render takes a set from 0 to 9");
            o.renderPath = fromStart(argv[++k]);
        } else if (std::strcmp(a, "--cels") == 0) {
            if (k + 1 >= argc) usageError("--cels needs a file");
            o.celsPath = fromStart(argv[++k]);
        } else if (std::strcmp(a, "--set") == 0) {
            if (k + 1 >= argc) usageError("--set needs a set");
            o.celsSet = setArgument(argv[++k], "--set takes a set from 0 to 9");
        } else if (std::strcmp(a, "--thumbnail") == 0) {
            if (k + 2 >= argc) usageError("--thumbnail needs a scene and a file");
            if (o.scene) usageError("one scene at most");
            o.scene = argv[++k];
            o.thumbnailPath = fromStart(argv[++k]);
        } else if (std::strcmp(a, "--size") == 0) {
            if (k + 1 >= argc) usageError("--size needs a number");
            o.thumbnailSize = thumbnailSizeArgument(argv[++k]);
            if (o.thumbnailSize < 0) usageError("--size takes a number from 1 to 4096");
        } else if (std::strcmp(a, "--memory") == 0) {
            if (k + 1 >= argc) usageError("--memory needs a number of bytes");
            memoryArgument(argv[++k]);
        } else if (std::strcmp(a, "--sheet") == 0) {
            if (k + 1 >= argc) usageError("--sheet needs a file");
            o.sheetPath = fromStart(argv[++k]);
        } else {
            std::string what = "unknown option " + printableFileName(a);
            usageError(what.c_str());
        }
    }
    return o;
}

// --thumbnail: no findings printed (a file manager reads none), only the picture or a status.
int makeThumbnail(const Options& options) {
    ThumbnailNotes notes = thumbnailNotes(options.scene);
    openWindow(640, 480, 2);
    // A scene with an error does not open as drawn (a picture not found stops the viewer):
    // no picture is better than one of a scene that will not show it.
    if (!openScene(options.scene) || !walkScene(scene) || errorCount() > 0) {
        // The last line says why, for whoever shows the scene without its picture.
        std::fprintf(stderr, "dolvan-check: the scene does not load, so no thumbnail is drawn\n");
        std::string reason = lastError();
        if (!reason.empty()) std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }
    // Under a share of the budget (--memory) a picture left out would be missing from the
    // thumbnail though the scene shows it: no picture, and a status that says so.
    if (picturesWithoutMemory() > 0) {
        std::fprintf(stderr, "dolvan-check: its pictures need more image memory than it was "
                             "given, so no thumbnail is drawn\n");
        return EXIT_NO_MEMORY;
    }
    // Written whole beside its place and then moved there: a reader of the cache never sees
    // half of it, even from a check that is stopped midway.
    std::string written = temporaryThumbnailPath(options.thumbnailPath);
    if (!writeThumbnail(scene, written.c_str(), options.thumbnailSize, notes)) return 1;
    return putThumbnailInPlace(written, options.thumbnailPath) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    argv = utf8Arguments(argc, argv);
    Options options = parseOptions(argc, argv);
    if (!options.thumbnailPath.empty()) return makeThumbnail(options);
    bool pictures =
        options.renderSet >= 0 || !options.sheetPath.empty() || !options.celsPath.empty();
    if (options.scene && !pictures) {
        int status = checkCollection(options.scene, options.json);
        if (status >= 0) return status;
    }
    // The viewer opens its pages before it loads (pictures without an image land on the
    // work page); the null back end gives the same pages in memory, with no window.
    openWindow(640, 480, 2);
    bool loaded = openScene(options.scene) && walkScene(scene);
    noteUnusedEntries();
    bool cels = !options.celsPath.empty();
    if (options.json && cels) std::fputs("{\"findings\": ", stdout);
    printFindings(stdout, options.json);
    if (options.json && cels) {
        std::fprintf(stdout, ", \"set\": %d, \"cels\": ", options.celsSet);
        if (loaded)
            printCelBoxes(stdout, scene, options.celsSet);
        else
            std::fputs("[]", stdout);
        std::fputs("}\n", stdout);
    }
    std::fflush(stdout);

    // Not a picture of the scene: no file, and a status that a script cannot mistake.
    if (loaded && options.renderSet >= 0 && outsideRotation(options.renderSet, "--render"))
        return 2;
    if (loaded && cels && outsideRotation(options.celsSet, "--cels")) return 2;
    bool drawn = true;
    if ((options.renderSet >= 0 || !options.sheetPath.empty() || cels) && !loaded) {
        std::fprintf(stderr, "dolvan-check: the scene does not load, so no set is drawn\n");
        drawn = false;
    } else {
        if (options.renderSet >= 0)
            drawn = renderSet(scene, options.renderSet, options.renderPath.c_str()) && drawn;
        if (!options.sheetPath.empty())
            drawn = renderSheet(scene, options.sheetPath.c_str()) && drawn;
        if (cels) drawn = renderCelMap(scene, options.celsSet, options.celsPath.c_str()) && drawn;
    }
    if (errorCount() > 0) return 1;
    return drawn ? 0 : 1;
}
