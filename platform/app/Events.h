#pragma once
// Synthetic system events for harnesses: they enter the same queue as real ones
// and are handled by the next Application::stepFrame.

#include <cstdint>
#include <string>

namespace platform::app::events {

// Mouse positions in window pixels. The left button is a finger (two, mirrored about
// the window's centre, while Alt is held); the right one sets a finger down and holds it.
enum class Button { Left, Right };
void mouseDown(int32_t x, int32_t y, Button button = Button::Left);
void mouseMove(int32_t x, int32_t y);
void mouseUp(int32_t x, int32_t y, Button button = Button::Left);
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
// The window made that size, as a person dragging its corner would: SDL reports it.
void resizeWindow(int32_t width, int32_t height);
// The window's close button: the window manager's close request.
void closeWindow();
void quit();

}  // namespace platform::app::events
