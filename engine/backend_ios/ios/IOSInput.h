/*
 * Keeps the input state that the application polls, and queues events for its processor. The
 * platform's callbacks enter through onTouch and onKey, and the frame loop calls processEvents
 * before each render. Touch state lives in parallel arrays indexed by pointer, with a slot held
 * for each finger. Touches and keys have separate locks, queues and pools of event objects.
 */
#pragma once
// The input service on the device: touches from the GL view and key presses from
// the view controller are queued and delivered to the processor once per frame.

#include "engine/backend_ios/core/Input.h"

#include "platform/input/Input.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace ruv::backend {

class IOSApplication;
class IOSApplicationConfiguration;

// The part of the input that the view, the view controller and the frame loop call, kept abstract
// so that another implementation can take the default's place.
class IOSInput : public AbstractInput {
public:
    virtual void setupPeripherals() = 0;
    virtual void onTouch(const platform::input::TouchSet& touches) = 0;
    virtual void processEvents() = 0;
    // True when the engine consumed the press; false for no key.
    virtual bool onKey(const platform::input::Key* key, bool down) = 0;
};

// The engine key code of a hardware key, and the character its release types.
struct IOSKeyMap {
    static int32_t getRuvKeyCode(const platform::input::Key& key);
    static int32_t getRuvKeyCode(int32_t usage);
    static char16_t typedCharacter(int32_t code, const platform::input::Key& key);
};

class DefaultIOSInput : public IOSInput {
public:
    // The length of the per-pointer arrays, so valid pointers run from 0 to 19. A finger beyond
    // that finds no free slot.
    static constexpr int32_t MAX_TOUCHES = 20;
    static constexpr int32_t POINTER_NOT_FOUND = -1;

    // One queued touch: the pointer is the slot index, not the platform's handle.
    struct TouchEvent {
        platform::input::TouchPhase phase = platform::input::TouchPhase::Began;
        int64_t timestamp = 0;
        int32_t pointer = 0;
        int32_t x = 0, y = 0;
    };
    // One queued key event. The type tells which field matters: the key code for a press or
    // release, the character for a typed one.
    struct KeyEvent {
        static constexpr int32_t KEY_DOWN = 0, KEY_UP = 1, KEY_TYPED = 2;
        int64_t timeStamp = 0;
        int32_t keyCode = 0;
        int32_t type = 0;
        char16_t keyChar = 0;
    };

    explicit DefaultIOSInput(IOSApplication& app);
    // Defined in the source file, since TextDelegate is only declared in this header and its
    // unique_ptr needs the complete type to be destroyed.
    ~DefaultIOSInput() override;

    void setupPeripherals() override;
    void onTouch(const platform::input::TouchSet& touches) override;
    void processEvents() override;
    bool onKey(const platform::input::Key* key, bool down) override;

    float getAccelerometerX() override { return acceleration[0]; }
    float getAccelerometerY() override { return acceleration[1]; }
    float getAccelerometerZ() override { return acceleration[2]; }
    // Rotation rates are not measured, so the three gyroscope getters report 0.
    float getGyroscopeX() override { return 0; }
    float getGyroscopeY() override { return 0; }
    float getGyroscopeZ() override { return 0; }
    int32_t getMaxPointers() override { return MAX_TOUCHES; }
    // The forms without a pointer read slot 0, which need not belong to a finger that is still
    // down. The others pass their argument through slot first.
    int32_t getX() override { return touchX[0]; }
    int32_t getX(int32_t pointer) override { return touchX[slot(pointer)]; }
    int32_t getDeltaX() override { return deltaX[0]; }
    int32_t getDeltaX(int32_t pointer) override { return deltaX[slot(pointer)]; }
    int32_t getY() override { return touchY[0]; }
    int32_t getY(int32_t pointer) override { return touchY[slot(pointer)]; }
    int32_t getDeltaY() override { return deltaY[0]; }
    int32_t getDeltaY(int32_t pointer) override { return deltaY[slot(pointer)]; }
    bool isTouched() override;
    bool justTouched() override { return justTouched_; }
    // A slot is in use while it holds a non-zero value, so 0 marks a free one.
    bool isTouched(int32_t pointer) override { return touchDown[slot(pointer)] != 0; }
    float getPressure() override { return pressures[0]; }
    float getPressure(int32_t pointer) override { return pressures[slot(pointer)]; }
    // Touch stands in for the mouse: button 0 is pressed while at least one finger is down,
    // whichever slot it has. Other buttons are never pressed.
    bool isButtonPressed(int32_t button) override { return button == 0 && numTouched > 0; }
    bool isButtonJustPressed(int32_t button) override { return button == 0 && justTouched_; }
    void getTextInput(const Ref<TextInputListener>& listener, const String& title, const String& text,
                      const String& hint) override;
    void getTextInput(const Ref<TextInputListener>& listener, const String& title, const String& text,
                      const String& hint, OnscreenKeyboardType type) override;
    void setOnscreenKeyboardVisible(bool visible) override;
    void setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) override;
    void vibrate(int32_t milliseconds) override;
    // Patterns are ignored; only the version with a single duration can have an effect.
    void vibrate(const int64_t*, int32_t, int32_t) override {}
    void cancelVibrate() override {}
    // The three angles read as 0 without a compass, whatever the rotation array holds.
    float getAzimuth() override { return compassSupported ? rotation[0] : 0; }
    float getPitch() override { return compassSupported ? rotation[1] : 0; }
    float getRoll() override { return compassSupported ? rotation[2] : 0; }
    // Leaves the caller's array untouched, so it must not be read as if it had been filled.
    void getRotationMatrix(float*) override {}
    int64_t getCurrentEventTime() override { return currentEventTimeStamp; }
    // Shares ownership of the processor, so it stays alive while it is set. Null removes it.
    void setInputProcessor(const Ref<InputProcessor>& processor) override { inputProcessor = processor; }
    InputProcessor* getInputProcessor() override { return inputProcessor.get(); }
    bool isPeripheralAvailable(Peripheral peripheral) override;
    int32_t getRotation() override;
    Orientation getNativeOrientation() override { return Orientation::Portrait; }
    void setCursorCatched(bool) override {}
    bool isCursorCatched() override { return false; }
    void setCursorPosition(int32_t, int32_t) override {}

    void setKeyboardCloseOnReturnKey(bool close) { keyboardCloseOnReturn = close; }
    platform::input::TextField* getKeyboardTextField();

    // State, readable by tests and subclasses.
    std::array<int64_t, MAX_TOUCHES> touchDown{};
    // Current position and last movement, indexed by the same slot as touchDown.
    std::array<int32_t, MAX_TOUCHES> touchX{}, touchY{}, deltaX{}, deltaY{};
    std::array<float, MAX_TOUCHES> pressures{};
    // The number of fingers down, not the highest slot in use: with slots 0 and 3 held it is 2.
    int32_t numTouched = 0;
    bool pressureSupported = false;
    bool hasVibrator = false;
    bool compassSupported = false;
    bool hadHardwareKeyEvent = false;
    bool keyboardCloseOnReturn = true;
    bool softkeyboardActive = false;
    int64_t currentEventTimeStamp = 0;
    std::array<float, 3> acceleration{};
    std::array<float, 3> rotation{};
    std::array<float, 9> R{};

protected:
    // The first free slot; raises "Couldn't find free pointer id!" when all are held.
    int32_t getFreePointer();
    int32_t findPointer(uint64_t handle);

private:
    class TextDelegate;
    // Turns a pointer number into an array index for the getters above.
    static size_t slot(int32_t pointer);
    TouchEvent* obtainTouch();
    KeyEvent* obtainKey();

    // A plain reference, so the application must outlive its input.
    IOSApplication& app_;
    Ref<InputProcessor> inputProcessor;
    bool justTouched_ = false;
    // TODO: the engine's Pool and Array once they land.
    std::recursive_mutex touchLock_;
    // Events are owned by the pool or by the queue, never both, because unique_ptr has one owner.
    // Moving them between the two reuses objects instead of allocating new ones.
    std::vector<std::unique_ptr<TouchEvent>> touchPool_;
    std::vector<std::unique_ptr<TouchEvent>> touchEvents_;
    // Separate from the touch lock, so key presses and touches don't wait for each other. Being
    // recursive, it can be taken again by a thread that already holds it.
    std::recursive_mutex keyLock_;
    std::vector<std::unique_ptr<KeyEvent>> keyPool_;
    std::vector<std::unique_ptr<KeyEvent>> keyEvents_;
    std::unique_ptr<platform::input::TextField> textfield_;
    // Declared after the text field and so destroyed before it.
    std::unique_ptr<TextDelegate> textDelegate_;
};

}  // namespace ruv::backend
