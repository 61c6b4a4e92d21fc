// The control group's memory limit, read from the files the system shows it in.
#include "pixels/posix/control_group.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The first line of a file, without its line break; empty when it cannot be read.
std::string firstLine(const std::string& path) {
    std::string line;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        for (int c; (c = std::fgetc(file)) != EOF && c != '\n' && line.size() < 4096;)
            line += char(c);
        std::fclose(file);
    }
    return line;
}

// A limit file's number of bytes; SIZE_MAX for "max" (none) and for anything that is not a
// number, so that a file we do not understand never shrinks the budget.
size_t limitIn(const std::string& path) {
    std::string text = firstLine(path);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return SIZE_MAX;
    unsigned long long bytes = std::strtoull(text.c_str(), nullptr, 10);
    return bytes >= SIZE_MAX ? SIZE_MAX : size_t(bytes);
}

// The least limit in file name of the group at folder + path and of the groups above it: a
// group's limit holds for all below it, and in a container the groups above the namespace's
// root are not shown, so its own limit is found at folder itself.
size_t leastUpTo(const std::string& folder, std::string path, const char* name) {
    size_t least = SIZE_MAX;
    for (;;) {
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        least = std::min(least, limitIn(folder + path + "/" + name));
        size_t slash = path.rfind('/');
        if (path.empty() || slash == std::string::npos) return least;
        path.erase(slash);
    }
}

// Whether a v1 line's controller list ("cpu,memory") names the memory controller.
bool namesMemory(const std::string& controllers) {
    size_t at = 0;
    for (;;) {
        size_t comma = controllers.find(',', at);
        if (controllers.compare(at, comma - at, "memory") == 0) return true;
        if (comma == std::string::npos) return false;
        at = comma + 1;
    }
}

} // namespace

size_t controlGroupLimit(const char* ownGroups, const char* groupRoot) {
    std::FILE* file = std::fopen(ownGroups, "r");
    if (!file) return SIZE_MAX;
    size_t least = SIZE_MAX;
    std::string root = groupRoot, line;
    for (int c = 0; c != EOF;) {
        line.clear();
        while ((c = std::fgetc(file)) != EOF && c != '\n')
            line += char(c);
        // "ID:CONTROLLERS:PATH"; v2's line has ID 0 and no controllers.
        size_t first = line.find(':'),
               second = first == std::string::npos ? std::string::npos : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty())
            least = std::min(least, leastUpTo(root, path, "memory.max"));
        else if (namesMemory(controllers))
            least = std::min(least, leastUpTo(root + "/memory", path, "memory.limit_in_bytes"));
    }
    std::fclose(file);
    return least;
}
