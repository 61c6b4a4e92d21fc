// Key press and text events become KeyQueue codes: characters from the text, other keys as 255
// and their classic PC keyboard scan code.
#include "platform/sdl/sdl_keys.h"

#include <iterator>

#include "platform/key_queue.h"

namespace {

constexpr int32_t NO_KEY = 0;

constexpr int32_t withoutCharacter(int32_t scanCode) {
    return 255 | (scanCode << 8);
}

struct ScanCode {
    SDL_Keycode key;
    int32_t scanCode;
};

// Keys that give no character, by the scan codes that PC keyboards send for them.
constexpr ScanCode SCAN_CODES[] = {
    {SDLK_UP, 72},          {SDLK_DOWN, 80},   {SDLK_LEFT, 75},        {SDLK_RIGHT, 77},
    {SDLK_HOME, 71},        {SDLK_END, 79},    {SDLK_PAGEUP, 73},      {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82},      {SDLK_DELETE, 83}, {SDLK_F1, 59},          {SDLK_F2, 60},
    {SDLK_F3, 61},          {SDLK_F4, 62},     {SDLK_F5, 63},          {SDLK_F6, 64},
    {SDLK_F7, 65},          {SDLK_F8, 66},     {SDLK_F9, 67},          {SDLK_F10, 68},
    {SDLK_F11, 133},        {SDLK_F12, 134},   {SDLK_PRINTSCREEN, 55}, {SDLK_PAUSE, 69},
    {SDLK_APPLICATION, 93},
};

// The keypad's digits and point without Num Lock: the keys printed beside the digits.
constexpr ScanCode KEYPAD_NAVIGATION[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73},      {SDLK_KP_4, 75},
    {SDLK_KP_5, 76}, {SDLK_KP_6, 77}, {SDLK_KP_1, 79},      {SDLK_KP_2, 80},
    {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

bool modifierOrLock(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

int32_t lookUp(const ScanCode* table, int32_t count, SDL_Keycode key) {
    for (int32_t k = 0; k < count; ++k)
        if (table[k].key == key) return withoutCharacter(table[k].scanCode);
    return NO_KEY;
}

} // namespace

int32_t keyCodeOfKeyDown(SDL_Keycode key, uint16_t modifiers) {
    if (modifierOrLock(key)) return NO_KEY;
    // Keys with a control character give no text event.
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_ESCAPE:
        return 27;
    default:
        break;
    }
    // Ctrl with a letter types its control character, which text events leave out.
    if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z)
        return 1 + (key - SDLK_a);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_PERIOD) {
        if (modifiers & KMOD_NUM) return NO_KEY; // the digit comes as text
        return lookUp(KEYPAD_NAVIGATION, int32_t(std::size(KEYPAD_NAVIGATION)), key);
    }
    int32_t code = lookUp(SCAN_CODES, int32_t(std::size(SCAN_CODES)), key);
    if (code != NO_KEY) return code;
    // Keys with a character (and the keypad's operators) come as text events instead.
    if (!(key & SDLK_SCANCODE_MASK) || (key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PLUS))
        return NO_KEY;
    // Any other key without a character still counts: its SDL scan code, kept off "k" (the
    // close command's number).
    int32_t number = key & 0xFF;
    return withoutCharacter(number == 'k' ? 0xFE : number);
}

void pushTypedText(const char* utf8) {
    // Plain ASCII as it is, a character of Latin-1 (U+0080..U+00FF, two UTF-8 bytes) as its
    // Latin-1 code; other characters have no one-byte code and give nothing.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        if (*p < 0x80) {
            pushKeyCode(*p++);
        } else if ((*p == 0xC2 || *p == 0xC3) && (p[1] & 0xC0) == 0x80) {
            pushKeyCode(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            ++p;
            while ((*p & 0xC0) == 0x80)
                ++p;
        }
    }
}
