// Drops on the window: the dropped scene is checked beside the frames, then the program runs
// again on it.
#include "stage/scene_drop.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "archive/archive_files.h"
#include "archive/reading_thread.h"
#include "pixels/image_memory.h"
#include "platform/input.h"
#include "platform/system/utf8_path.h"
#include "platform/window.h"
#include "stage/command_line.h"

namespace {

// A dropped archive being read through on a thread of its own (at once where the build has
// no threads), while the running scene's frames go on.
struct DropCheck {
    bool running;
    std::string path;
    size_t budget;
    ArchiveOutcome outcome;
    std::atomic<bool> ended;
    ReadingThread thread;
};

DropCheck check;

void checkArchive(void* owner) {
    auto& c = *static_cast<DropCheck*>(owner);
    c.outcome = testArchiveFile(c.path.c_str(), c.budget);
    c.ended.store(true);
}

void restartOn(const char* path) {
    // The scene's folder may be our working directory now: the new program gets the path
    // from where the drop meant it.
    std::error_code fault;
    std::string absolute = utf8Text(std::filesystem::absolute(utf8Path(path), fault));
    restartProgram(ProgramStart{fault || absolute.empty() ? path : absolute.c_str(), nullptr, -1});
}

// The check's end, once it has come: the restart, or one line and the running scene.
void takeCheckedArchive() {
    if (!check.ended.load()) return;
    joinReadingThread(check.thread);
    check.running = false;
    if (!check.outcome.opened) {
        reportNoScene(check.path.c_str(), check.outcome.reason);
        return;
    }
    restartOn(check.path.c_str());
}

} // namespace

void takeDroppedScene() {
    if (check.running) {
        takeCheckedArchive();
        return;
    }
    char path[4096];
    if (!takeDroppedPath(path, sizeof path)) return;
    SceneArgument scene{SCENE_HERE, std::string()};
    std::string reason;
    if (!findScene(path, scene, reason, false)) {
        reportNoScene(path, reason);
        return;
    }
    if (scene.kind != SCENE_ARCHIVE) {
        restartOn(path);
        return;
    }
    // The whole archive is read through once, beside the frames: a damaged one must not end
    // the running scene, and a big one must not stop it answering.
    check.running = true;
    check.path = path;
    check.budget = imageMemoryBudget();
    check.ended.store(false);
    startReadingThread(check.thread, checkArchive, &check);
    takeCheckedArchive();
}

bool dropBeingChecked() {
    return check.running;
}
