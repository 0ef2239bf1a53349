#pragma once
// Synthetic system events for harnesses: they enter the same queue as real ones
// and are handled by the next Application::stepFrame.

#include <cstdint>
#include <string>

namespace platform::app::events {

// Mouse positions in window pixels; the left button is the touch.
void mouseDown(int32_t x, int32_t y);
void mouseMove(int32_t x, int32_t y);
void mouseUp(int32_t x, int32_t y);
// Touchscreen fingers; positions from 0 to 1 across the window.
void fingerDown(int64_t fingerId, float x, float y);
void fingerMove(int64_t fingerId, float x, float y);
void fingerUp(int64_t fingerId, float x, float y);
// A key by its USB HID usage (the scancode); repeat marks auto-repeat.
void keyDown(int32_t usage, bool repeat = false);
void keyUp(int32_t usage);
void textInput(const std::string& utf8);
void focusLost();
void minimized();
void restored();
void resized(int32_t widthPixels, int32_t heightPixels);
void quit();

}  // namespace platform::app::events
