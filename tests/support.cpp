// Test helpers: temporary folders, files, and children with captured standard error.
#include "tests/support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/scene_files.h"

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

InTempFolder::~InTempFolder() {
    EXPECT_EQ(chdir(here), 0);
    forgetFolderListings();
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
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(99);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    close(fds[1]);
    std::string captured;
    char buffer[4096];
    ssize_t got;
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
