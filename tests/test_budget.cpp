// The control group's memory limit as the image memory budget takes it, read from made-up
// /proc/self/cgroup files and /sys/fs/cgroup trees of cgroup v2, v1 and both at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pixels/posix/control_group.h"
#include "tests/support.h"

namespace {

// 2^30, or 1073741824, so the byte counts in the table's file texts can be matched to fractions:
// 536870912 is GiB / 2 and 805306368 is 3 * GiB / 4.
constexpr size_t GiB = size_t(1) << 30;

// One row of the table: the text naming the process's groups, the limit files laid out for it, and
// the answer expected from both together.
struct GroupCase {
    const char* what;
    const char* ownGroups; // the process's /proc/self/cgroup; null: no such file
    std::vector<std::pair<const char*, const char*>> files; // under the tree's root
    // In bytes; SIZE_MAX stands for no limit found. The huge number of an unlimited v1 group is
    // expected back as it is, not turned into SIZE_MAX.
    size_t limit;
};

} // namespace

TEST(ControlGroup, TheLeastLimitOfTheOwnGroupAndTheGroupsAbove) {
    // The v2 form: hierarchy 0 with an empty controller list. Its path is taken under the root,
    // giving user.slice/app.scope/memory.max, then user.slice/memory.max above it.
    const char* v2 = "0::/user.slice/app.scope\n";
    // The memory line alone leads to a v1 limit, under the root's memory folder:
    // memory/docker/abc/memory.limit_in_bytes. The cpu line must not count.
    const char* v1 = "5:cpu,cpuacct:/\n4:memory:/docker/abc\n0::/\n";
    // clang-format off
    const GroupCase cases[] = {
        {"v2, the own group's limit", v2,
         {{"user.slice/app.scope/memory.max", "536870912\n"},
          {"user.slice/memory.max", "max\n"}}, GiB / 2},
        {"v2, a parent's limit holds below it", v2,
         {{"user.slice/app.scope/memory.max", "max\n"},
          {"user.slice/memory.max", "1073741824\n"}}, GiB},
        {"v2, the tighter of the two", v2,
         {{"user.slice/app.scope/memory.max", "3221225472\n"},
          {"user.slice/memory.max", "2147483648\n"}}, 2 * GiB},
        {"v2, max everywhere", v2,
         {{"user.slice/app.scope/memory.max", "max\n"}, {"memory.max", "max\n"}}, SIZE_MAX},
        {"v2, in a namespace: the group is the root", "0::/\n",
         {{"memory.max", "268435456\n"}}, GiB / 4},
        {"v2, a file that is not a number is no limit", v2,
         {{"user.slice/app.scope/memory.max", "lots\n"}, {"memory.max", "-5\n"}}, SIZE_MAX},
        {"v1, the memory controller's group", v1,
         {{"memory/docker/abc/memory.limit_in_bytes", "805306368\n"}}, 3 * GiB / 4},
        {"v1, unlimited is a huge number", v1,
         {{"memory/docker/abc/memory.limit_in_bytes", "9223372036854771712\n"}},
         size_t(9223372036854771712ull)},
        {"v1, a container shows its own group at the root", v1,
         {{"memory/memory.limit_in_bytes", "1073741824\n"}}, GiB},
        {"v1's limit file is not v2's", v1,
         {{"memory/docker/abc/memory.max", "1\n"}, {"docker/abc/memory.limit_in_bytes", "1\n"}},
         SIZE_MAX},
        {"both kinds: the lesser", "4:memory:/a\n0::/b\n",
         {{"memory/a/memory.limit_in_bytes", "2147483648\n"}, {"b/memory.max", "1073741824\n"}},
         GiB},
        {"a controller list naming memory", "3:cpu,memory:/g\n",
         {{"memory/g/memory.limit_in_bytes", "1073741824\n"}}, GiB},
        {"a controller only like memory", "3:memoryx:/g\n",
         {{"memory/g/memory.limit_in_bytes", "1073741824\n"}}, SIZE_MAX},
        {"no line of a group", "", {{"memory.max", "1073741824\n"}}, SIZE_MAX},
        {"no file of the process's groups", nullptr, {{"memory.max", "1073741824\n"}}, SIZE_MAX},
    };
    // clang-format on
    for (const GroupCase& c : cases) {
        // A new folder for each row, so that limit files of an earlier row can't lower a later
        // row's answer.
        TempDir dir;
        std::string root = dir.file("sys/fs/cgroup"), own = dir.file("cgroup");
        for (const auto& [path, text] : c.files) {
            std::filesystem::path file = root + "/" + path;
            // Rows may name a group and then its parent; a folder that already exists is no error
            // here.
            std::filesystem::create_directories(file.parent_path());
            writeFile(file.string(), text);
        }
        // An empty text still makes a file, so "no line of a group" and "no file" stay separate
        // cases. Both expect SIZE_MAX although the root holds a 1 GiB memory.max.
        if (c.ownGroups) writeFile(own, c.ownGroups);
        EXPECT_EQ(controlGroupLimit(own.c_str(), root.c_str()), c.limit) << c.what;
    }
}
