// The SDL back end's media layer (placeholder until music is built).
#include "platform/media.h"

void mediaStart() {}
void mediaOpen(const char*, const char*) {}
void mediaPlay(const char*) {}
bool mediaIsPlaying(const char*) { return false; }
