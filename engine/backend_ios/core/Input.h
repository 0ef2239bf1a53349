/*
 * Declares both sides of input: processors receive events as they happen, while Input is polled
 * for current state. InputAdapter gives processors do-nothing defaults, and Keys supplies the
 * codes used by both sides. AbstractInput implements the key queries and the catch settings of
 * Input, leaving the rest to a platform subclass. That subclass must also keep the protected key
 * tables up to date, because the queries here do nothing but read them.
 */
#pragma once
// Input events and the engine-wide input service.

#include "engine/utils/IntSet.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>

namespace ruv::backend {

// Receives input events; true means the event was handled.
class InputProcessor : public Object {
public:
    // The result matters to InputMultiplexer, which stops at the first processor that returns
    // true.
    virtual bool keyDown(int32_t keycode) = 0;
    virtual bool keyUp(int32_t keycode) = 0;
    virtual bool keyTyped(char16_t character) = 0;
    // pointer tells simultaneous touches apart, so a drag or release is matched to its press by
    // the same pointer value.
    virtual bool touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) = 0;
    virtual bool touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) = 0;
    virtual bool touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) = 0;
    virtual bool mouseMoved(int32_t screenX, int32_t screenY) = 0;
    virtual bool scrolled(float amountX, float amountY) = 0;
};

// Base for processors that care about a few events. What is not overridden returns false, so a
// multiplexer passes the event on to its next processor.
class InputAdapter : public InputProcessor {
public:
    bool keyDown(int32_t) override { return false; }
    bool keyUp(int32_t) override { return false; }
    bool keyTyped(char16_t) override { return false; }
    bool touchDown(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool touchUp(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool touchDragged(int32_t, int32_t, int32_t) override { return false; }
    bool mouseMoved(int32_t, int32_t) override { return false; }
    bool scrolled(float, float) override { return false; }
};

// The key codes of the engine (0 to 255); ANY_KEY only as a query argument.
struct Keys {
    // Negative, so it cannot clash with a table index; the key queries test for it before their
    // range check.
    static constexpr int32_t ANY_KEY = -1;
    static constexpr int32_t UNKNOWN = 0;
    static constexpr int32_t HOME = 3;
    static constexpr int32_t BACK = 4;
    // The digits run without a gap, so digit d is NUM_0 + d: 5 gives 7 + 5 = 12.
    static constexpr int32_t NUM_0 = 7, NUM_1 = 8, NUM_2 = 9, NUM_3 = 10, NUM_4 = 11, NUM_5 = 12, NUM_6 = 13,
                             NUM_7 = 14, NUM_8 = 15, NUM_9 = 16;
    static constexpr int32_t POUND = 18;
    static constexpr int32_t UP = 19, DOWN = 20, LEFT = 21, RIGHT = 22;
    static constexpr int32_t VOLUME_UP = 24, VOLUME_DOWN = 25, POWER = 26;
    static constexpr int32_t CLEAR = 28;
    // The letters also run without a gap: Z is A + 25 = 54.
    static constexpr int32_t A = 29, B = 30, C = 31, D = 32, E = 33, F = 34, G = 35, H = 36, I = 37, J = 38,
                             K = 39, L = 40, M = 41, N = 42, O = 43, P = 44, Q = 45, R = 46, S = 47, T = 48,
                             U = 49, V = 50, W = 51, X = 52, Y = 53, Z = 54;
    static constexpr int32_t COMMA = 55, PERIOD = 56;
    static constexpr int32_t ALT_LEFT = 57, ALT_RIGHT = 58, SHIFT_LEFT = 59, SHIFT_RIGHT = 60;
    static constexpr int32_t TAB = 61, SPACE = 62;
    static constexpr int32_t ENTER = 66, DEL = 67, GRAVE = 68, MINUS = 69, EQUALS = 70;
    static constexpr int32_t LEFT_BRACKET = 71, RIGHT_BRACKET = 72, BACKSLASH = 73, SEMICOLON = 74;
    static constexpr int32_t APOSTROPHE = 75, SLASH = 76;
    static constexpr int32_t MENU = 82, SEARCH = 84, MEDIA_STOP = 86, MUTE = 91;
    static constexpr int32_t PAGE_UP = 92, PAGE_DOWN = 93;
    static constexpr int32_t BUTTON_SELECT = 109, ESCAPE = 111, FORWARD_DEL = 112;
    static constexpr int32_t CAPS_LOCK = 115, SCROLL_LOCK = 116, PRINT_SCREEN = 120, PAUSE = 121;
    static constexpr int32_t END = 123, INSERT = 124;
    static constexpr int32_t CONTROL_LEFT = 129, CONTROL_RIGHT = 130;
    // F1 to F12 are 130 + n, so F5 is 135. F13 does not follow on from F12.
    static constexpr int32_t F1 = 131, F2 = 132, F3 = 133, F4 = 134, F5 = 135, F6 = 136, F7 = 137, F8 = 138,
                             F9 = 139, F10 = 140, F11 = 141, F12 = 142;
    static constexpr int32_t NUM_LOCK = 143;
    static constexpr int32_t NUMPAD_DIVIDE = 154, NUMPAD_MULTIPLY = 155, NUMPAD_SUBTRACT = 156,
                             NUMPAD_ADD = 157, NUMPAD_DOT = 158, NUMPAD_COMMA = 159, NUMPAD_ENTER = 160,
                             NUMPAD_EQUALS = 161;
    // A second run, at 170 + n: F13 is 183 and F24 is 194. Arithmetic from F1 does not reach
    // these.
    static constexpr int32_t F13 = 183, F14 = 184, F15 = 185, F16 = 186, F17 = 187, F18 = 188, F19 = 189,
                             F20 = 190, F21 = 191, F22 = 192, F23 = 193, F24 = 194;
    // Tied to the 256 entries of the AbstractInput tables and to the literal 255 in its range
    // checks; change them together.
    static constexpr int32_t MAX_KEYCODE = 255;
};

class Input : public Object {
public:
    // Receives the outcome of getTextInput, which itself returns nothing: either the entered text
    // or a cancellation.
    class TextInputListener : public Object {
    public:
        virtual void input(const String& text) = 0;
        virtual void canceled() = 0;
    };
    enum class OnscreenKeyboardType { Default, NumberPad, PhonePad, Email, Password, URI };
    enum class Orientation { Landscape, Portrait };
    // The values that isPeripheralAvailable can be asked about, for instance before relying on a
    // sensor reading.
    enum class Peripheral {
        HardwareKeyboard,
        OnscreenKeyboard,
        MultitouchScreen,
        Accelerometer,
        Compass,
        Vibrator,
        Gyroscope,
        RotationVector,
        Pressure
    };

    virtual float getAccelerometerX() = 0;
    virtual float getAccelerometerY() = 0;
    virtual float getAccelerometerZ() = 0;
    virtual float getGyroscopeX() = 0;
    virtual float getGyroscopeY() = 0;
    virtual float getGyroscopeZ() = 0;
    virtual int32_t getMaxPointers() = 0;
    virtual int32_t getX() = 0;
    // The overloads with a pointer ask about one particular touch; those without leave the choice
    // of pointer to the implementation.
    virtual int32_t getX(int32_t pointer) = 0;
    virtual int32_t getDeltaX() = 0;
    virtual int32_t getDeltaX(int32_t pointer) = 0;
    virtual int32_t getY() = 0;
    virtual int32_t getY(int32_t pointer) = 0;
    virtual int32_t getDeltaY() = 0;
    virtual int32_t getDeltaY(int32_t pointer) = 0;
    virtual bool isTouched() = 0;
    virtual bool justTouched() = 0;
    virtual bool isTouched(int32_t pointer) = 0;
    virtual float getPressure() = 0;
    virtual float getPressure(int32_t pointer) = 0;
    virtual bool isButtonPressed(int32_t button) = 0;
    virtual bool isButtonJustPressed(int32_t button) = 0;
    virtual bool isKeyPressed(int32_t key) = 0;
    virtual bool isKeyJustPressed(int32_t key) = 0;
    // This form names no keyboard type; the overload below takes one.
    virtual void getTextInput(const Ref<TextInputListener>& listener, const String& title, const String& text,
                              const String& hint) = 0;
    virtual void getTextInput(const Ref<TextInputListener>& listener, const String& title, const String& text,
                              const String& hint, OnscreenKeyboardType type) = 0;
    virtual void setOnscreenKeyboardVisible(bool visible) = 0;
    virtual void setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) = 0;
    virtual void vibrate(int32_t milliseconds) = 0;
    // A bare pointer carries no size, so length must not exceed the number of entries in pattern.
    virtual void vibrate(const int64_t* pattern, int32_t length, int32_t repeat) = 0;
    virtual void cancelVibrate() = 0;
    virtual float getAzimuth() = 0;
    virtual float getPitch() = 0;
    virtual float getRoll() = 0;
    // The caller supplies the memory, and the signature cannot check its size; it must hold the
    // whole matrix the implementation writes.
    virtual void getRotationMatrix(float* matrix) = 0;
    virtual int64_t getCurrentEventTime() = 0;
    virtual void setCatchBackKey(bool catchBack) = 0;
    virtual bool isCatchBackKey() = 0;
    virtual void setCatchMenuKey(bool catchMenu) = 0;
    virtual bool isCatchMenuKey() = 0;
    virtual void setCatchKey(int32_t keycode, bool catchKey) = 0;
    virtual bool isCatchKey(int32_t keycode) = 0;
    virtual void setInputProcessor(const Ref<InputProcessor>& processor) = 0;
    // A plain pointer rather than a Ref, so holding it does not keep the processor alive once
    // another one is set.
    virtual InputProcessor* getInputProcessor() = 0;
    virtual bool isPeripheralAvailable(Peripheral peripheral) = 0;
    virtual int32_t getRotation() = 0;
    virtual Orientation getNativeOrientation() = 0;
    virtual void setCursorCatched(bool catched) = 0;
    virtual bool isCursorCatched() = 0;
    virtual void setCursorPosition(int32_t x, int32_t y) = 0;
};

// Key state shared by the platform inputs.
class AbstractInput : public Input {
public:
    // -1 asks for any key; codes outside 0..255 are never pressed.
    bool isKeyPressed(int32_t key) override;
    // For ANY_KEY this returns the keyJustPressed flag without searching the table.
    bool isKeyJustPressed(int32_t key) override;
    bool isCatchBackKey() override;
    void setCatchBackKey(bool catchBack) override;
    bool isCatchMenuKey() override;
    void setCatchMenuKey(bool catchMenu) override;
    void setCatchKey(int32_t keycode, bool catchKey) override;
    bool isCatchKey(int32_t keycode) override;

protected:
    // Indexed directly by key code and all false at first. The size of 256 is what makes the 0 to
    // 255 range check in the queries sufficient.
    std::array<bool, 256> pressedKeys{};
    std::array<bool, 256> justPressedKeys{};
    // Unlike the tables, this takes codes without a range check, since they are members of a set
    // and not indexes.
    utils::IntSet keysToCatch;
    // Has to move in step with pressedKeys: the ANY_KEY query looks only at this count. With two
    // keys down it should be 2, and a repeated press of a held key must not raise it.
    int32_t pressedKeyCount = 0;
    // The ANY_KEY counterpart of justPressedKeys. The queries do not clear either one, so the
    // subclass must reset both when a press is no longer new.
    bool keyJustPressed = false;
};

}  // namespace ruv::backend
