// No demo beside the program on POSIX systems: dolvan-open opens the installed one.
#include "platform/system/bundled_demo.h"

bool bundledDemo(std::string&) {
    return false;
}
