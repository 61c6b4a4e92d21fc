// The program started anew in the web page, which has no processes to replace: the page runs
// a fresh program on the words once this one has ended.
#include <emscripten.h>

#include <cstdlib>

#include "platform/system/program_path.h"

namespace {

// What the page starts next (its script reads it when the program exits): the scene, as a
// path of the program's files or an address, the chooser to return to, its page from 0.
// clang-format off
EM_JS(void, startNextOnPage, (const char* scene, const char* chooser, int page), {
    Module["restartWith"] = {scene: UTF8ToString(scene),
                             chooser: chooser ? UTF8ToString(chooser) : null, page: page};
});
// clang-format on

} // namespace

void runProgramOn(const ProgramStart& start) {
    startNextOnPage(start.scene, start.chooser, start.page);
    std::exit(0);
}
