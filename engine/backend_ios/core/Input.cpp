/*
 * Answers key queries from tables that are only read here, so a subclass has to fill them as
 * events arrive. The codes to catch live in one set, and the Back and Menu calls are shortcuts to
 * entries in it.
 */
#include "engine/backend_ios/core/Input.h"

namespace ruv::backend {

bool AbstractInput::isKeyPressed(int32_t key) {
    if (key == Keys::ANY_KEY) return pressedKeyCount > 0;
    // Must precede the cast, which would turn a negative code into a huge index.
    if (key < 0 || key > 255) return false;
    return pressedKeys[static_cast<size_t>(key)];
}

bool AbstractInput::isKeyJustPressed(int32_t key) {
    if (key == Keys::ANY_KEY) return keyJustPressed;
    if (key < 0 || key > 255) return false;
    return justPressedKeys[static_cast<size_t>(key)];
}

bool AbstractInput::isCatchBackKey() { return keysToCatch.contains(Keys::BACK); }
void AbstractInput::setCatchBackKey(bool catchBack) { setCatchKey(Keys::BACK, catchBack); }
bool AbstractInput::isCatchMenuKey() { return keysToCatch.contains(Keys::MENU); }
void AbstractInput::setCatchMenuKey(bool catchMenu) { setCatchKey(Keys::MENU, catchMenu); }

void AbstractInput::setCatchKey(int32_t keycode, bool catchKey) {
    if (catchKey)
        keysToCatch.add(keycode);
    else
        keysToCatch.remove(keycode);
}

bool AbstractInput::isCatchKey(int32_t keycode) { return keysToCatch.contains(keycode); }

}  // namespace ruv::backend
