// The running program's path as the system records it, for programName and a restart.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const char* programPath(char* path, size_t size);
// Called by programName: the full path of the running program, written into path (size bytes)
// or another string that names it; argv[0] may name a link or be anything at all.

bool pathSeparator(char c);
// Called by programName: whether c separates folders in programPath's answer ("/" on both
// systems, "\" on Windows only).

// What the program is started anew on: a scene, and the chooser's options when it has them.
struct ProgramStart {
    const char* scene;
    const char* chooser; // the collection to return to (--chooser), or null
    int32_t page;        // the chooser's page from 0 (--page, from 1), or -1 for none
};

std::vector<std::string> programStartWords(const ProgramStart& start);
// Called by runProgramOn: the words after the program's own name, the scene last after "--".

[[noreturn]] void runProgramOn(const ProgramStart& start);
// Called by the back end's restartProgram once its window is closed: this program started
// anew with start's words, in place of this process or, where the
// system cannot replace a process, as a new one while this one ends with 0. When it cannot
// be started: one line on the error output and exit status 1.
