// Keys from SDL's key and text events as KeyQueue codes.
#pragma once
#include <SDL.h>

#include <cstdint>

int32_t keyCodeOfKeyDown(SDL_Keycode key, uint16_t modifiers);
// Called by the event pump for every key press and repeat: the KeyQueue code of a key that
// gives no text event (255 | PC scan code << 8, or a control code), or 0 for a modifier, a
// lock key or a key whose character comes as text.

void pushTypedText(const char* utf8);
// Called by the event pump for every text event: each character as its code 1..255.
