// The drivers: SDL's hints for the viewer, a video driver that shows a window or none, and
// sound drivers that stay quiet where there is no sound device.
#include "platform/sdl/sdl_driver.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace {

// The drivers SDL falls back to when no display answers: they open no window anyone sees,
// and the viewer would run on unseen (or wait forever for a key that cannot come).
bool unseenDriver(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (driver && std::strcmp(driver, name) == 0) return true;
    return false;
}

void setHints() {
    // Ctrl-C and kill end the process as usual; the close button is a key, not a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's own surface, not a renderer: on X11 it is shared memory that the server
    // copies from, where a renderer on a software GL costs far more for every picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Windows stretches, and so blurs, the window of a program that does not say it handles
    // the display's density itself; we do, in whole multiples (windowScale).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

// ALSA's playback devices are /dev/snd/pcmCxDyp; without one it has nothing to open.
bool alsaPlaybackDevice() {
    std::error_code fault;
    for (std::filesystem::directory_iterator it("/dev/snd", fault), end; !fault && it != end;
         it.increment(fault)) {
        std::string name = it->path().filename().string();
        if (name.rfind("pcm", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

// Without an ALSA device sndio plays only through a sndio server (its socket under
// /tmp/sndio); else it too tries ALSA, and says so on standard error.
bool quietWithoutDevice(const char* driver) {
    std::error_code fault;
    if (std::strcmp(driver, "sndio") == 0) return !std::filesystem::exists("/tmp/sndio", fault);
    return std::strcmp(driver, "alsa") == 0;
}

} // namespace

void chooseAudioDrivers() {
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if ((named && *named) || alsaPlaybackDevice()) return;
    // SDL's order of the drivers built in; disk and dummy it takes only when named.
    std::string order;
    bool alsa = false;
    for (int k = 0; k < SDL_GetNumAudioDrivers(); ++k) {
        const char* driver = SDL_GetAudioDriver(k);
        bool skipped = quietWithoutDevice(driver);
        for (const char* name : {"disk", "dummy"})
            skipped = skipped || std::strcmp(driver, name) == 0;
        alsa = alsa || std::strcmp(driver, "alsa") == 0;
        if (!skipped) order += (order.empty() ? "" : ",") + std::string(driver);
    }
    // Where SDL has no ALSA (Windows, the web page) its own choice stands.
    if (alsa && !order.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, order.c_str());
}

// The one SDL_VIDEODRIVER names, as it is (tests name their off-screen ones), or else the
// first real one that SDL finds working.
const char* startVideo() {
    setHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if ((named && *named) || !unseenDriver(SDL_GetCurrentVideoDriver())) return "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display (DISPLAY is not set)";
    static char reason[256];
    std::snprintf(reason, sizeof reason, "no display server answers at DISPLAY=%s", display);
    return reason;
}
