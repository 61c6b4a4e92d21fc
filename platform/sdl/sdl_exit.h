// The process's end once the window is closed, as each platform's SDL allows it.
#pragma once
#include <cstdint>

[[noreturn]] void exitProcess(int32_t exitStatus);
// Called by endProgram after closeWindow: what the program wrote reaches its files and the
// process ends with exitStatus. On the desktop at once, without shutting SDL down: closing
// the sound device waits for its thread to finish the buffer it is on (the dummy driver
// sleeps 46 ms), and the system closes the device with the process anyway. In a web page
// SDL is shut down first, which puts the page's audio to sleep and has no thread to wait for.
