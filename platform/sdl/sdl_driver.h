// Inside the SDL back end: choosing the video driver.
#pragma once

const char* startVideo();
// Called by openWindow before it makes the window: sets SDL's hints and starts video on a
// driver that shows a window. Empty when video is up, else the reason it is not.
