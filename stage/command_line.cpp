// The command line both programs share: the scene as a folder, a scene file or an archive.
#include "stage/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "archive/archive_files.h"
#include "files/name_match.h"
#include "names/encoding.h"
#include "names/printing.h"
#include "pixels/image_memory.h"
#include "platform/system/bundled_demo.h"
#include "platform/system/fault_message.h"
#include "platform/system/output_file.h"
#include "platform/system/refusal_note.h"
#include "platform/system/scene_folder.h"
#include "platform/system/settings_files.h"
#include "platform/system/utf8_path.h"
#include "stage/collection_scenes.h"

namespace {

const char VIEWER_USAGE[] =
    "usage: dolvan [SCENE]\n"
    "  SCENE is a folder that holds quondata.dk, a quondata.dk file, or an archive (zip, lzh,\n"
    "  7z, tar, tar.gz) that holds one; without it, the working directory. A folder of\n"
    "  scenes (folders and archives) opens as a chooser: a click plays one.\n"
    "  --page N         the chooser opened at its page N\n"
    "  --chooser DIR    the scene's end returns to the chooser of the collection DIR\n"
    "  --help           this text\n"
    "  --version        the version\n";

namespace fs = std::filesystem;

// Every path here is made from UTF-8 and named in UTF-8 again (utf8Path, utf8Text): on
// Windows a narrow path would pass through the ANSI code page, which lacks most letters.
bool namedLikeSceneFile(const fs::path& path) {
    return sameIgnoringCase(utf8Text(path.filename()).c_str(), "quondata.dk");
}

// The scene file of a folder as the lookup takes it: quondata.dk as spelt, else the first
// in byte order of the names that are quondata.dk in another case; empty when none, with
// fault set when the folder could not be looked into (no permission).
fs::path sceneFileIn(const fs::path& folder, std::error_code& fault) {
    if (fs::exists(folder / "quondata.dk", fault)) return folder / "quondata.dk";
    std::string best;
    for (fs::directory_iterator it(folder, fault), end; !fault && it != end; it.increment(fault)) {
        keepFirstMatch(best, utf8Text(it->path().filename()).c_str(), "quondata.dk");
    }
    return best.empty() ? fs::path() : folder / utf8Path(best);
}

// A scene file's folder, after any link: a linked scene file is read where it really lies,
// since its names are relative to there.
bool linkedScene(const fs::path& file, SceneArgument& scene, std::string& reason) {
    std::error_code fault;
    fs::path real = fs::canonical(file, fault);
    if (fault) {
        reason = faultMessage(fault);
        return false;
    }
    if (!namedLikeSceneFile(real)) {
        reason = "links to " + utf8Text(real) + ", which is not named quondata.dk";
        return false;
    }
    scene = SceneArgument{SCENE_FOLDER, utf8Text(real.parent_path())};
    return true;
}

HeldArchive sceneArchive; // the archive the program shows, once openSceneArchive read it

// A refusal on standard error, and in a message box where the program has none (started
// from the desktop), so that it never ends without a word.
void refuse(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    showRefusal(text.c_str());
}

[[noreturn]] void viewerUsage(const std::string& what) {
    refuse("dolvan: " + what + "\n" + VIEWER_USAGE);
    std::exit(EXIT_USAGE);
}

// The chooser's own options, which its restarts pass on: --page N (from 1) and --chooser
// FOLDER. False for any other word; a wrong value is a usage error.
bool chooserOption(int argc, char** argv, int& k, std::string& chooser, int32_t& page) {
    bool isPage = std::strcmp(argv[k], "--page") == 0;
    if (!isPage && std::strcmp(argv[k], "--chooser") != 0) return false;
    if (k + 1 >= argc) viewerUsage(std::string(argv[k]) + " needs a value");
    const char* value = argv[++k];
    if (!isPage) {
        chooser = value;
        return true;
    }
    char* end = nullptr;
    long number = std::strtol(value, &end, 10);
    if (*value < '0' || *value > '9' || *end != '\0' || number < 1 || number > 100000)
        viewerUsage("--page takes a page number from 1");
    page = int32_t(number - 1);
    return true;
}

// A settings file's text, or empty where there is none; a settings file is small, and what
// lies past its first megabyte is no setting.
std::string settingsText(const std::string& path) {
    std::FILE* in = openInputFile(path.c_str());
    if (!in) return {};
    std::string text;
    char chunk[4096];
    for (size_t got; text.size() < (1u << 20) && (got = std::fread(chunk, 1, sizeof chunk, in));)
        text.append(chunk, got);
    std::fclose(in);
    return text;
}

// The user's collection from the first settings file with a "collection = FOLDER" line
// (a folder named from the settings file's own); empty when none is set.
std::string collectionSetting() {
    for (const std::string& file : settingsFiles()) {
        std::string text = settingsText(file);
        for (size_t at = 0, next; at < text.size(); at = next) {
            next = std::min(text.find('\n', at), text.size()) + 1;
            std::string line = text.substr(at, next - 1 - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t equals = line.find('=');
            if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
            auto trimmed = [](std::string text) {
                size_t first = text.find_first_not_of(" \t");
                size_t last = text.find_last_not_of(" \t");
                return first == std::string::npos ? std::string()
                                                  : text.substr(first, last + 1 - first);
            };
            if (trimmed(line.substr(0, equals)) != "collection") continue;
            fs::path folder = utf8Path(trimmed(line.substr(equals + 1)));
            if (folder.empty()) continue;
            return utf8Text(folder.is_absolute() ? folder : utf8Path(file).parent_path() / folder);
        }
    }
    return std::string();
}

} // namespace

CommandWord commandWord(const char* word, bool optionsEnded) {
    // An empty word also counts as a scene, as does a second "--", because optionsEnded is tested
    // first.
    if (optionsEnded || word[0] != '-' || word[1] == '\0') return WORD_SCENE;
    if (std::strcmp(word, "--") == 0) return WORD_END_OF_OPTIONS;
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) return WORD_HELP;
    if (std::strcmp(word, "--version") == 0) return WORD_VERSION;
    return WORD_UNKNOWN;
}

void printVersion(const char* program) {
    std::printf("%s %s\n", program, DOLVAN_VERSION);
}

bool classifyScene(const char* path, SceneArgument& scene, std::string& reason) {
    std::error_code fault;
    fs::path given = utf8Path(path);
    fs::file_status status = fs::status(given, fault);
    if (!fs::exists(status)) {
        reason = fault && fault != std::errc::no_such_file_or_directory ? faultMessage(fault)
                                                                        : "no such file or folder";
        return false;
    }
    if (fs::is_directory(status)) {
        fs::path file = sceneFileIn(given, fault);
        if (!file.empty() && fs::is_symlink(file, fault)) return linkedScene(file, scene, reason);
        scene = SceneArgument{SCENE_FOLDER, path};
        return true;
    }
    if (!fs::is_regular_file(status)) {
        reason = "not a folder, a scene file or an archive";
        return false;
    }
    if (!namedLikeSceneFile(given)) {
        scene = SceneArgument{SCENE_ARCHIVE, path};
        if (looksLikeArchive(path)) return true;
        reason = "not a scene file (quondata.dk) or an archive that dolvan reads (zip, lzh, 7z, "
                 "tar, tar.gz)";
        return false;
    }
    return linkedScene(given, scene, reason);
}

bool folderHoldsScene(const std::string& folder, std::string& reason) {
    std::error_code fault;
    fs::path file = sceneFileIn(utf8Path(folder), fault);
    if (!file.empty() && fs::is_regular_file(file, fault)) return true;
    // A folder we may not look into is not known to lack one: say what stopped us.
    reason = fault ? "cannot read the folder: " + faultMessage(fault)
                   : "a folder without a scene file (quondata.dk)";
    return false;
}

std::string sceneFilePath(const std::string& folder) {
    std::error_code fault;
    fs::path file = sceneFileIn(utf8Path(folder), fault);
    return file.empty() ? std::string() : utf8Text(file);
}

bool findScene(const char* path, SceneArgument& scene, std::string& reason, bool readArchive) {
    if (!classifyScene(path, scene, reason)) return false;
    if (scene.kind == SCENE_FOLDER) {
        if (folderHoldsScene(scene.path, reason)) return true;
        if (!collectionHoldsScene(scene.path)) return false;
        scene.kind = SCENE_COLLECTION;
        return true;
    }
    if (scene.kind != SCENE_ARCHIVE || !readArchive) return true;
    ArchiveOutcome outcome = testArchiveFile(path, imageMemoryBudget());
    reason = outcome.reason;
    return outcome.opened;
}

bool enterScene(const SceneArgument& scene, std::string& reason) {
    if (scene.kind == SCENE_ARCHIVE) nameSceneAfter(scene.path.c_str());
    if (scene.kind != SCENE_FOLDER) return true;
    std::error_code fault;
    fs::current_path(utf8Path(scene.path), fault);
    if (fault) reason = "cannot enter the folder: " + faultMessage(fault);
    return !fault;
}

bool openSceneArchive(const SceneArgument& scene, std::string& reason) {
    if (scene.kind != SCENE_ARCHIVE) return true;
    ArchiveOutcome outcome = openArchiveFile(sceneArchive, scene.path.c_str(), imageMemoryBudget());
    if (!outcome.opened) {
        reason = outcome.reason;
        return false;
    }
    useSceneFiles(&sceneArchive.files);
    return true;
}

bool startSceneArchive(const SceneArgument& scene, std::string& reason) {
    if (scene.kind != SCENE_ARCHIVE) return true;
    ArchiveOutcome outcome =
        startArchiveFile(sceneArchive, scene.path.c_str(), imageMemoryBudget());
    reason = outcome.reason;
    if (outcome.opened) useSceneFiles(&sceneArchive.files);
    return outcome.opened;
}

bool finishSceneArchive(const SceneArgument& scene, std::string& reason) {
    if (scene.kind != SCENE_ARCHIVE) return true;
    ArchiveOutcome outcome = finishArchive(sceneArchive);
    reason = outcome.reason;
    return outcome.opened;
}

HeldArchive& openedSceneArchive() {
    return sceneArchive;
}

void reportNoScene(const char* given, const std::string& reason) {
    // The reason may name an archive's entries: printed as names are, never as controls.
    refuse("dolvan: " + printableFileName(given) + ": " + printableName(reason, sceneEncoding()) +
           "\n");
}

SceneArgument viewerCommandLine(int argc, char** argv) {
    const char* given = nullptr;
    std::string chooser;
    int32_t page = 0;
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        switch (commandWord(argv[k], optionsEnded)) {
        case WORD_HELP:
            std::fputs(VIEWER_USAGE, stdout);
            std::exit(0);
        case WORD_VERSION:
            printVersion("dolvan");
            std::exit(0);
        case WORD_END_OF_OPTIONS:
            optionsEnded = true;
            break;
        case WORD_UNKNOWN:
            if (chooserOption(argc, argv, k, chooser, page)) break;
            viewerUsage("unknown option " + printableFileName(argv[k]));
        case WORD_SCENE:
            if (given) viewerUsage("one scene at most");
            given = argv[k];
            break;
        }
    }
    SceneArgument scene{SCENE_HERE, std::string()};
    std::string reason;
    // Started with nothing to open (a double-click on the program, its Start menu entry):
    // the user's own collection where the settings name one, else the demo that ships beside
    // it, with the title saying how to open another.
    std::string collection = given || folderHoldsScene(".", reason) ? "" : collectionSetting();
    if (!collection.empty() && collectionHoldsScene(collection))
        return SceneArgument{SCENE_COLLECTION, collection, chooser, page};
    if (!given && !folderHoldsScene(".", reason) && bundledDemo(scene.path)) {
        scene.kind = SCENE_FOLDER;
        if (enterScene(scene, reason)) {
            nameSceneAfter("demo - drop a scene folder, quondata.dk or archive on the window");
            return scene;
        }
        scene = SceneArgument{SCENE_HERE, std::string()};
    }
    reason.clear();
    bool found = !given || findScene(given, scene, reason, false);
    // Started in a folder of scenes with nothing named: that folder's chooser.
    if (!given && !folderHoldsScene(".", reason) && collectionHoldsScene("."))
        scene = SceneArgument{SCENE_COLLECTION, "."};
    if (!given) reason.clear();
    if (found) found = enterScene(scene, reason);
    scene.chooser = chooser;
    scene.page = page;
    if (found) return scene;
    reportNoScene(given, reason);
    std::exit(EXIT_NO_SCENE);
}
