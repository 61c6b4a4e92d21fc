// What each page holds, kept as the fills and draws that made it, and the work page's drawing
// held back until the page is needed: an idle viewer draws two equal pages, so it draws nothing.
#include "pixels/page_commands.h"

#include <algorithm>

#include "pixels/changes.h"
#include "pixels/compose.h"
#include "pixels/image.h"
#include "pixels/page_store.h"
#include "pixels/pages.h"
#include "pixels/paint.h"

namespace {

struct CommandList {
    bool known; // false: written directly, or more commands than the list holds
    int32_t count;
    PageCommand commands[MAX_COMMANDS];
};

struct PageContents {
    int32_t pages;
    CommandList held[MAX_PAGES]; // each page's pixels are the result of its list
    uint64_t id[MAX_PAGES];      // pageContentId, worked out again when stale
    bool stale[MAX_PAGES];
    CommandList pending; // the work page's held-back drawing, from a whole-page fill on
    CommandList shown;   // what the page last shown held: changes are reckoned from it
    bool holding;
    int32_t pendingPage;
    uint64_t lastId;
};

PageContents contents;

bool sameCommand(const PageCommand& a, const PageCommand& b) {
    return a.kind == b.kind && a.colour == b.colour && a.image == b.image && a.serial == b.serial &&
           a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.path == b.path;
}

bool sameList(const CommandList& a, const CommandList& b) {
    if (!a.known || !b.known || a.count != b.count) return false;
    for (int32_t k = 0; k < a.count; ++k)
        if (!sameCommand(a.commands[k], b.commands[k])) return false;
    return true;
}

void startList(CommandList& list, const PageCommand& fill) {
    list.known = true;
    list.count = 1;
    list.commands[0] = fill;
}

void copyList(CommandList& to, const CommandList& from) {
    to.known = from.known;
    to.count = from.count;
    std::copy_n(from.commands, from.count, to.commands);
}

// A list that would run over is no longer known.
void append(CommandList& list, const PageCommand& command) {
    if (!list.known) return;
    if (list.count == MAX_COMMANDS) {
        list.known = false;
        return;
    }
    list.commands[list.count++] = command;
}

bool overlapOrTouch(const PageBox& a, const PageBox& b) {
    return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1;
}

PageBox unite(const PageBox& a, const PageBox& b) {
    return PageBox{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2),
                   std::max(a.y2, b.y2)};
}

// Adds a box, merged with every box it overlaps or touches, so the boxes stay apart; when
// the table is full, everything becomes one box.
void addBox(PageChanges& changes, PageBox box) {
    if (box.x1 > box.x2 || box.y1 > box.y2) return;
    for (int32_t k = 0; k < changes.count;) {
        if (!overlapOrTouch(changes.boxes[k], box)) {
            ++k;
            continue;
        }
        box = unite(box, changes.boxes[k]);
        changes.boxes[k] = changes.boxes[--changes.count];
        k = 0; // the grown box may now touch one passed already
    }
    if (changes.count == MAX_CHANGED_BOXES) {
        for (int32_t k = 0; k < changes.count; ++k)
            box = unite(box, changes.boxes[k]);
        changes.count = 0;
    }
    changes.boxes[changes.count++] = box;
}

PageBox wholePage() {
    return PageBox{0, 0, pageWidth() - 1, pageHeight() - 1};
}

// The pixels a command may write: a fill the page, a box its corners, a draw its image's
// place clipped to the page.
PageBox commandBox(const PageCommand& c) {
    if (c.kind == COMMAND_FILL) return wholePage();
    if (c.kind == COMMAND_BOX) return PageBox{c.x1, c.y1, c.x2, c.y2};
    auto clip = [](int64_t v, int32_t low, int32_t high) {
        return int32_t(std::clamp<int64_t>(v, low, high));
    };
    int32_t w = pageWidth(), h = pageHeight();
    return PageBox{clip(c.x1, 0, w), clip(c.y1, 0, h),
                   clip(int64_t(c.x1) + c.image->width - 1, -1, w - 1),
                   clip(int64_t(c.y1) + c.image->height - 1, -1, h - 1)};
}

// Where a page made by list to differs from one made by list from. Lists of one length with
// one fill differ only where their differing commands write, before or after (the stack of
// everything else is the same at every other pixel); any other pair, over the whole page.
PageChanges listChanges(const CommandList& from, const CommandList& to) {
    PageChanges changes{0, {}};
    if (sameList(from, to)) return changes;
    if (!from.known || !to.known || from.count != to.count ||
        !sameCommand(from.commands[0], to.commands[0])) {
        addBox(changes, wholePage());
        return changes;
    }
    for (int32_t k = 1; k < to.count; ++k)
        if (!sameCommand(from.commands[k], to.commands[k])) {
            addBox(changes, commandBox(from.commands[k]));
            addBox(changes, commandBox(to.commands[k]));
        }
    return changes;
}

// A page whose list equals the other page's list gets the other's number: the two pages of an
// idle viewer then carry one number, and the back end sees that nothing changed.
void refreshContentId(int32_t page) {
    contents.stale[page] = false;
    if (!contents.held[page].known) {
        contents.id[page] = 0;
        return;
    }
    int32_t other = 1 - page;
    if (contents.pages == 2 && sameList(contents.held[page], contents.held[other])) {
        if (contents.stale[other]) {
            contents.stale[other] = false;
            contents.id[other] = ++contents.lastId;
        }
        contents.id[page] = contents.id[other];
        return;
    }
    contents.id[page] = ++contents.lastId;
}

} // namespace

void resetPageContents(int32_t pages) {
    contents.pages = std::clamp(pages, 0, MAX_PAGES);
    contents.holding = false;
    contents.shown.known = false;
    PageCommand black{COMMAND_FILL,    PAGE_BLACK,       nullptr, 0, 0, 0,
                      pageWidth() - 1, pageHeight() - 1, 0};
    for (int32_t p = 0; p < contents.pages; ++p) {
        startList(contents.held[p], black);
        contents.stale[p] = true;
    }
}

void submitCommand(const PageCommand& command, bool now) {
    int32_t work = workPage();
    if (command.kind == COMMAND_FILL && !now && work != visiblePage()) {
        // Whatever the page held no longer matters: keep the drawing from here on.
        contents.holding = true;
        contents.pendingPage = work;
        startList(contents.pending, command);
        return;
    }
    if (contents.holding) {
        if (!now && contents.pending.count < MAX_COMMANDS) {
            contents.pending.commands[contents.pending.count++] = command;
            return;
        }
        flushWorkPage();
    }
    paintCommand(pageBuffer(work), command);
    if (command.kind == COMMAND_FILL)
        startList(contents.held[work], command);
    else
        append(contents.held[work], command);
    contents.stale[work] = true;
}

void flushWorkPage() {
    if (!contents.holding) return;
    contents.holding = false;
    int32_t page = contents.pendingPage;
    PageChanges changes = listChanges(contents.held[page], contents.pending);
    if (changes.count == 0) return; // it holds that already
    // Only the boxes where the page's drawing changed: a dragged cel redraws its own box.
    if (uint32_t* pixels = pageBuffer(page))
        composePage(pixels, contents.pending.commands, contents.pending.count, changes);
    copyList(contents.held[page], contents.pending);
    contents.stale[page] = true;
}

void forgetImageInPages(const Image* image) {
    auto holds = [image](const CommandList& list) {
        for (int32_t k = 0; k < list.count; ++k)
            if (list.commands[k].image == image) return true;
        return false;
    };
    for (CommandList* list : {&contents.held[0], &contents.held[1], &contents.shown})
        if (list->known && holds(*list)) list->known = false;
    for (int32_t p = 0; p < contents.pages; ++p)
        contents.stale[p] = contents.stale[p] || !contents.held[p].known;
}

void forgetPageContent(int32_t page) {
    if (page < 0 || page >= contents.pages) return;
    contents.held[page].known = false;
    contents.stale[page] = true;
}

uint64_t pageContentId(int32_t page) {
    if (page < 0 || page >= contents.pages) return 0;
    if (contents.stale[page]) refreshContentId(page);
    return contents.id[page];
}

PageChanges pageChangesToShow(int32_t page) {
    if (page < 0 || page >= contents.pages) return PageChanges{0, {}};
    return listChanges(contents.shown, contents.held[page]);
}

void pageShown(int32_t page) {
    if (page >= 0 && page < contents.pages) copyList(contents.shown, contents.held[page]);
}
