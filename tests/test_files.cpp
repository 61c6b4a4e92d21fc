// fileExists: only regular files that open for reading count, and nothing may block.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "scene/needed_files.h"
#include "tests/support.h"

namespace {

TEST(FileExists, OnlyReadableRegularFilesCount) {
    TempDir dir;
    writeFile(dir.file("a.bmp"), "BM");
    writeFile(dir.file("empty.bmp"), "");
    writeFile(dir.file("folder.bmp/inside"), "x");
    ASSERT_EQ(mkfifo(dir.file("pipe.bmp").c_str(), 0600), 0);
    struct {
        std::string name;
        int32_t expected;
    } cases[] = {
        {dir.file("a.bmp"), -1},
        {dir.file("empty.bmp"), -1},
        {dir.file("missing.bmp"), 0},
        {dir.file("folder.bmp"), 0},
        {dir.file("pipe.bmp"), 0}, // a pipe with no writer would block an ordinary open
        {dir.file("a.bmp") + std::string("\0.txt", 5), 0},
        {"", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(fileExists(c.name), c.expected) << c.name;
}

} // namespace
