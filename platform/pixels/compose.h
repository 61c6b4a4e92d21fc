// Inside the pixel code: a held-back list of commands done onto a page a band at a time.
#pragma once
#include <cstdint>

#include "platform/pixels/page_command.h"

void composePage(uint32_t* page, const PageCommand* commands, int32_t count, int32_t top,
                 int32_t end);
// Called by the command list for a held-back list (a whole fill, then boxes and vector
// draws) whose result differs from what the page holds only in rows [top, end): the same
// pixels as doing the commands in order, those rows a band at a time (a list that cannot be
// composed is done whole); a band
// that its draws would overwrite many times is composed front to back, so each of its
// pixels is written once, by the frontmost command that covers it.
