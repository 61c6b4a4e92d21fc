// The program started anew on another scene, in place of this process; and other programs
// run to their end with posix_spawn, their output read through two pipes.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system/error_output.h"
#include "platform/system/program_path.h"
#include "platform/system/run_program.h"

extern char** environ;

void runProgramOn(const ProgramStart& start) {
    char path[4096];
    const char* program = programPath(path, sizeof path);
    std::vector<std::string> words = programStartWords(start);
    std::vector<char*> arguments{const_cast<char*>(program)};
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    execv(program, arguments.data());
    std::fprintf(errorOutput(), "dolvan: cannot start again on %s: %s\n", start.scene,
                 std::strerror(errno));
    _exit(1);
}

namespace {

// Both pipes are read as they fill, so that a child writing much to one never waits on the
// other.
void gather(int outputPipe, int errorPipe, ProgramRun& run) {
    pollfd ends[2] = {{outputPipe, POLLIN, 0}, {errorPipe, POLLIN, 0}};
    std::string* into[2] = {&run.output, &run.errors};
    int open = 2;
    char chunk[16384];
    while (open > 0) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (ends[k].fd < 0 || ends[k].revents == 0) continue;
            ssize_t got = read(ends[k].fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                into[k]->append(chunk, size_t(got));
                continue;
            }
            close(ends[k].fd);
            ends[k].fd = -1;
            open -= 1;
        }
    }
}

} // namespace

ProgramRun runProgram(const char* program, const std::vector<std::string>& arguments) {
    ProgramRun run{false, -1, std::string(), std::string()};
    std::vector<char*> words{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);
    // Close-on-exec, so that a child started by another thread at the same moment holds no
    // end of these pipes (its end of file would never come).
    int output[2], errors[2];
    if (pipe2(output, O_CLOEXEC) != 0) return run;
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    pid_t child = 0;
    int fault = posix_spawn(&child, program, &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(errors[1]);
    if (fault == 0) {
        run.started = true;
        gather(output[0], errors[0], run);
    } else {
        close(output[0]);
        close(errors[0]);
        return run;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}
