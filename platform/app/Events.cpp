/*
 * Fills in SDL event records by hand and pushes them on SDL's own queue, so that a harness can
 * drive the same handling as real input. Most public functions pick an event type and pass it to a
 * helper, which starts from a zeroed SDL_Event, stamps it with the current window's ID and hands
 * it to push. The events then wait on the queue until the loop reads it. resizeWindow differs: it
 * changes the real window and pushes nothing itself.
 */
#include "platform/app/Events.h"

#include "platform/app/NativeWindow.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace platform::app::events {

namespace {
// SDL gives no window the ID 0, so it stands for "no window yet".
Uint32 windowId() {
    auto* w = static_cast<SDL_Window*>(native::window());
    return w ? SDL_GetWindowID(w) : 0;
}
// Without SDL video the event is dropped silently. SDL copies what it queues, so callers may pass
// a local.
void push(SDL_Event& e) {
    if (native::videoUp()) SDL_PushEvent(&e);
}
void button(Uint32 type, int32_t x, int32_t y, Button which) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId();
    e.button.which = 0;
    e.button.button = which == Button::Right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    push(e);
}
void finger(Uint32 type, int64_t id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = windowId();
    push(e);
}
void key(Uint32 type, int32_t usage, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(usage));
    push(e);
}
void window(Uint8 event, int32_t a = 0, int32_t b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    push(e);
}
}  // namespace

void mouseDown(int32_t x, int32_t y, Button which) { button(SDL_MOUSEBUTTONDOWN, x, y, which); }
void mouseUp(int32_t x, int32_t y, Button which) { button(SDL_MOUSEBUTTONUP, x, y, which); }
void mouseMove(int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.which = 0;
    // The left button is reported as held on every move, whether or not a mouseDown came before.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}
void fingerDown(int64_t id, float x, float y) { finger(SDL_FINGERDOWN, id, x, y); }
void fingerMove(int64_t id, float x, float y) { finger(SDL_FINGERMOTION, id, x, y); }
void fingerUp(int64_t id, float x, float y) { finger(SDL_FINGERUP, id, x, y); }
void keyDown(int32_t usage, bool repeat) { key(SDL_KEYDOWN, usage, repeat); }
void keyUp(int32_t usage) { key(SDL_KEYUP, usage, false); }
void textInput(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    // The copy leaves out the last byte of the zeroed field, so the text stays terminated: the
    // field has 32 bytes, and longer text is cut to 31.
    std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
    push(e);
}
void focusLost() { window(SDL_WINDOWEVENT_FOCUS_LOST); }
void minimized() { window(SDL_WINDOWEVENT_MINIMIZED); }
void restored() { window(SDL_WINDOWEVENT_RESTORED); }
void resized(int32_t w, int32_t h) { window(SDL_WINDOWEVENT_SIZE_CHANGED, w, h); }
void resizeWindow(int32_t w, int32_t h) {
    if (auto* win = static_cast<SDL_Window*>(native::window())) SDL_SetWindowSize(win, w, h);
}
void closeWindow() { window(SDL_WINDOWEVENT_CLOSE); }
void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

}  // namespace platform::app::events
