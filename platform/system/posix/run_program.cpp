// The program started anew on another scene, in place of this process.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system/error_output.h"
#include "platform/system/program_path.h"

void runProgramOn(const char* scene) {
    char path[4096];
    const char* program = programPath(path, sizeof path);
    char dashes[] = "--";
    char* arguments[] = {const_cast<char*>(program), dashes, const_cast<char*>(scene), nullptr};
    std::fflush(nullptr);
    execv(program, arguments);
    std::fprintf(errorOutput(), "dolvan: cannot start again on %s: %s\n", scene,
                 std::strerror(errno));
    _exit(1);
}
