// The SDL back end's opening: the pages, the video driver, the window, its input and title.
#include <SDL.h>

#include "platform/sdl/sdl_driver.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_loading.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface.h"
#include "platform/system/program_name.h"

int32_t openWindow(int32_t width, int32_t height, int32_t pages) {
    int32_t status = openPages(width, height, pages);
    if (status != STATUS_OK) return status;
    const char* videoFailure = startVideo();
    if (*videoFailure) windowFailure(videoFailure);
    char name[256];
    programName(name, sizeof name);
    startLoadingState(name);
    startInput(createWindow(name, width, height));
    setPagePresenter(presentWindow); // when the visible page changed or was written to
    pump();
    return STATUS_OK;
}
