// The chooser to return to at the program's end, kept for the back ends' endProgram.
#include "platform/program_return.h"

#include <string>

namespace {

struct Return {
    bool set;
    std::string scene;
    std::string chooser;
    ProgramStart start;
};

Return back;

} // namespace

void returnAtEnd(const ProgramStart& start) {
    back.scene = start.scene ? start.scene : "";
    back.chooser = start.chooser ? start.chooser : "";
    back.start = ProgramStart{back.scene.c_str(), start.chooser ? back.chooser.c_str() : nullptr,
                              start.page};
    back.set = true;
}

const ProgramStart* programReturn() {
    return back.set ? &back.start : nullptr;
}
