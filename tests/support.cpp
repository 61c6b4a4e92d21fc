// Test helpers: temporary folders, files, and children with captured standard error.
#include "tests/support.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "files/scene_files.h"
#include "pixels/status.h"
#include "platform/window.h"

// Gives tests disposable surroundings: folders on disk, a scene held in memory, and forked
// children whose standard error can be checked. TempDir owns a folder for its lifetime, and
// InTempFolder builds on it by moving the whole process there and back. The memory functions share
// one map that holdInMemory fills; they are reached through the MEMORY_FILES table, so a test
// fills the map before the scene opens its files.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dolvan-test-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

InTempFolder::InTempFolder() {
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(chdir(dir.path.c_str()), 0);
    forgetFolderListings();
}

// This body runs before the member dir is destroyed, so the process has left the folder by the
// time it is removed.
InTempFolder::~InTempFolder() {
    EXPECT_EQ(chdir(here), 0);
    forgetFolderListings();
}

namespace {

std::map<std::string, std::string>& held() {
    static std::map<std::string, std::string> files;
    return files;
}

// Gives a name even for a file that is not held; the miss shows only in memoryOpen, as ENOENT.
std::string memoryLookUp(void*, const char* composedName) {
    return std::string("mem:") + composedName;
}
bool memoryList(void*, const char*, void (*each)(void*, const char*), void* owner) {
    // Every held name is listed whatever folder is asked for, less its four-character "mem:".
    for (const auto& file : held())
        each(owner, file.first.c_str() + 4);
    return true;
}
SceneFile memoryOpen(void*, const char* path) {
    auto found = held().find(path);
    if (found == held().end()) return SceneFile{ENOENT, 0, -1, 0};
    // The handle points at the string inside the map, which stays put while other names are added.
    return SceneFile{0, int64_t(found->second.size()), intptr_t(&found->second),
                     uint64_t(intptr_t(&found->second))};
}
int32_t memoryRead(void*, SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    const std::string& bytes = *reinterpret_cast<const std::string*>(file.handle);
    int64_t left = int64_t(bytes.size()) - offset;
    // Of 10 bytes, a read of 10 from offset 7 gives 3; from offset 12, left is -2 and the read
    // gives 0.
    int32_t got = int32_t(std::max<int64_t>(0, std::min<int64_t>(count, left)));
    if (got > 0) std::memcpy(out, bytes.data() + offset, size_t(got));
    return got;
}
void memoryClose(void*, SceneFile&) {}
void memoryForget(void*) {}
int32_t memoryListings(void*) {
    return 0;
}

} // namespace

const SceneFiles MEMORY_FILES = {memoryLookUp, memoryList,   memoryOpen,    memoryRead,
                                 memoryClose,  memoryForget, memoryListings};

void holdInMemory(const std::string& name, const std::string& bytes) {
    held()["mem:" + name] = bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ChildResult runInChild(const std::function<void()>& body, const std::string& workingDir) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, "pipe failed"};
    // Output still buffered here would be copied into the child and written a second time by its
    // own flush.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(99);
        body();
        std::fflush(nullptr);
        // Leaves without the exit handlers and static destructors inherited from the test program.
        _exit(0);
    }
    // While the parent holds a writing end, the read loop below would never see the end of the
    // pipe.
    close(fds[1]);
    std::string captured;
    char buffer[4096];
    ssize_t got;
    // Draining comes before waitpid, as a child that fills the pipe would block and never exit.
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        captured.append(buffer, size_t(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, captured};
}

int sourceLineOf(const std::string& sourceFile, const std::string& text) {
    std::ifstream in(std::string(DOLVAN_SOURCE_DIR) + "/" + sourceFile);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (line.find(text) != std::string::npos) return number;
    return 0;
}

bool openTestWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The first call's result is kept, so a failed opening is not tried again.
    static bool opened = openWindow(640, 480, 2) == STATUS_OK;
    return opened;
}
