// Inside the pixel code: a held-back list of commands done onto a page a band at a time.
#pragma once
#include <cstdint>

#include "pixels/changes.h"
#include "pixels/page_command.h"

void composePage(uint32_t* page, const PageCommand* commands, int32_t count,
                 const PageChanges& boxes);
// Called by the command list for a held-back list (a whole fill, then boxes and vector
// draws) whose result differs from what the page holds only inside boxes: the same pixels
// as doing the commands in order, each box a band of rows at a time (a list that cannot be
// composed is done whole); a band that its draws would overwrite many times is composed
// front to back, so each of its pixels is written once, by the frontmost command that
// covers it.
