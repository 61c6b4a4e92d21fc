// Refusals on POSIX systems: standard error, which the caller wrote, is always there.
#include "platform/system/refusal_note.h"

bool showRefusal(const char*) {
    return false;
}
