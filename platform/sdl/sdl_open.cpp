// The SDL back end's opening: the pages, the video driver, the window, its input and title.
#include <SDL.h>

#include "pixels/pages.h"
#include "pixels/status.h"
#include "platform/sdl/sdl_driver.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_loading.h"
#include "platform/sdl/sdl_window.h"
#include "platform/system/program_name.h"
#include "platform/system/scene_folder.h"
#include "platform/window.h"

#include <cstdio>

namespace {

// "dolvan - FOLDER": with two scenes open, the title bar and the task bar tell them apart.
void windowTitle(char* title, size_t size) {
    char name[256], folder[256];
    programName(name, sizeof name);
    sceneFolderName(folder, sizeof folder);
    std::snprintf(title, size, *folder ? "%s - %s" : "%s", name, folder);
}

} // namespace

int32_t openWindow(int32_t width, int32_t height, int32_t pages) {
    int32_t status = openPages(width, height, pages);
    if (status != STATUS_OK) return status;
    const char* videoFailure = startVideo();
    if (*videoFailure) windowFailure(videoFailure);
    char title[TITLE_SIZE];
    windowTitle(title, sizeof title);
    startLoadingState(title);
    startInput(createWindow(title, width, height));
    setPagePresenter(presentWindow); // when the visible page changed or was written to
    pump();
    return STATUS_OK;
}
