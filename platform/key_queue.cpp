// The KeyQueue: a ring of the last 15 keys, oldest first, and the keyEventFlag.
#include "platform/key_queue.h"

namespace {

// The waiting keys are the count slots from first on, wrapping: first 13 and count 4 means slots
// 13, 14, 0 and 1.
struct KeyQueue {
    int32_t codes[KEY_QUEUE_SIZE];
    int32_t first;
    int32_t count;
    bool keyEventFlag;
};

KeyQueue queue;

} // namespace

void pushKeyCode(int32_t code) {
    if (queue.count == KEY_QUEUE_SIZE) { // drop the oldest
        queue.first = (queue.first + 1) % KEY_QUEUE_SIZE;
        queue.count -= 1;
    }
    queue.codes[(queue.first + queue.count) % KEY_QUEUE_SIZE] = code;
    queue.count += 1;
    queue.keyEventFlag = true;
}

KeyText takeKey() {
    // The flag marks arrivals, not waiting keys: it clears even if more remain.
    queue.keyEventFlag = false;
    if (queue.count == 0) return KeyText{0, {0, 0}};
    int32_t code = queue.codes[queue.first];
    queue.first = (queue.first + 1) % KEY_QUEUE_SIZE;
    queue.count -= 1;
    if (code < 256) return KeyText{1, {static_cast<unsigned char>(code), 0}};
    // A code of 256 or more becomes 255 and its high byte: CLOSE_KEY, 0x6BFF, gives 255 and 0x6B.
    return KeyText{2, {255, static_cast<unsigned char>(code >> 8)}};
}

bool takeKeyEventFlag() {
    bool was = queue.keyEventFlag;
    queue.keyEventFlag = false;
    return was;
}

void clearKeyQueue() {
    queue = KeyQueue{};
}
