/*
 * Turns platform touches, hardware keys and on-screen keyboard edits into calls on the input
 * processor. onTouch and onKey update the polled state at once and queue pooled events;
 * processEvents later delivers them in order and returns them to the pools. Touches and keys have
 * separate queues, each under its own recursive lock, which is held during delivery so that a
 * processor can inject further events from its callbacks. Text from the on-screen keyboard skips
 * the queues: the text field's delegate calls the processor directly.
 */
#include "engine/backend_ios/ios/IOSApplication.h"
#include "engine/backend_ios/ios/IOSGraphics.h"
#include "engine/backend_ios/ios/IOSInput.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include "platform/app/App.h"
#include "platform/device/Device.h"
#include "platform/foundation/Foundation.h"

#include <cmath>

namespace ruv::backend {

namespace {
// Limits the spare key events kept for reuse: if 1200 come back to an empty pool, 1000 stay and
// 200 are freed.
constexpr size_t kKeyPoolMax = 1000;

// Password has no keyboard of its own here and gets the default one; getTextInput hides the
// characters through secureTextEntry.
platform::input::KeyboardType keyboardTypeOf(Input::OnscreenKeyboardType type) {
    switch (type) {
        case Input::OnscreenKeyboardType::NumberPad: return platform::input::KeyboardType::NumberPad;
        case Input::OnscreenKeyboardType::PhonePad: return platform::input::KeyboardType::PhonePad;
        case Input::OnscreenKeyboardType::Email: return platform::input::KeyboardType::EmailAddress;
        case Input::OnscreenKeyboardType::URI: return platform::input::KeyboardType::URL;
        default: return platform::input::KeyboardType::Default;
    }
}
}  // namespace

// Uses a hidden text field as a source of typed characters. The field's own text does not matter,
// except that it must not be empty, so that there is something to delete.
class DefaultIOSInput::TextDelegate : public platform::input::TextFieldDelegate {
public:
    explicit TextDelegate(DefaultIOSInput& in) : in_(in) {}

    // Reports an edit as typed characters: first code 8 once per removed character, then the
    // replacement. Replacing two characters with "abc" gives 8, 8, a, b, c. A pure deletion is
    // refused, so the field keeps its text and the next deletion is reported too.
    bool shouldChangeCharacters(platform::input::TextField&, int32_t, int32_t length,
                                const std::u16string& replacement) override {
        InputProcessor* p = in_.inputProcessor.get();
        for (int32_t i = 0; i < length; i++)
            if (p) p->keyTyped(8);
        if (replacement.empty()) {
            if (length > 0) requestRendering();
            return false;
        }
        for (char16_t c : replacement)
            if (p) p->keyTyped(c);
        requestRendering();
        return true;
    }

    bool shouldEndEditing(platform::input::TextField& field) override {
        // Drops what was typed and restores the one-character filler for the next session.
        field.text = u"x";
        requestRendering();
        return true;
    }

    bool shouldReturn(platform::input::TextField&) override {
        if (in_.keyboardCloseOnReturn) in_.setOnscreenKeyboardVisible(false);
        if (InputProcessor* p = in_.inputProcessor.get()) {
            p->keyDown(66);
            p->keyTyped(13);
        }
        requestRendering();
        // The field must not handle the key itself; the processor has already been told.
        return false;
    }

private:
    void requestRendering() {
        if (in_.app_.graphics) in_.app_.graphics->requestRendering();
    }
    DefaultIOSInput& in_;
};

DefaultIOSInput::DefaultIOSInput(IOSApplication& app) : app_(app) {
    touchPool_.reserve(16);
    keyPool_.reserve(16);
    textDelegate_ = std::make_unique<TextDelegate>(*this);
    keyboardCloseOnReturn = app.config.keyboardCloseOnReturn;
}

// The accelerometer is shared and its callback captures this object, so it must be detached. The
// field loses its delegate before it gives up focus, so that no editing callback arrives during
// destruction.
DefaultIOSInput::~DefaultIOSInput() {
    platform::input::Accelerometer::shared().setDelegate(nullptr);
    if (textfield_) {
        textfield_->delegate = nullptr;
        textfield_->resignFirstResponder();
    }
}

// Turns a caller's pointer number into an array index, throwing for anything outside 0 to
// MAX_TOUCHES - 1.
size_t DefaultIOSInput::slot(int32_t pointer) {
    if (pointer < 0 || pointer >= MAX_TOUCHES)
        throw IndexError(u"Index " + num::toString(pointer) + u" out of bounds for length " +
                         num::toString(MAX_TOUCHES));
    return static_cast<size_t>(pointer);
}

void DefaultIOSInput::setupPeripherals() {
    if (app_.config.useAccelerometer) {
        auto& acc = platform::input::Accelerometer::shared();
        acc.setDelegate([this](double x, double y, double z) {
            // Each axis is scaled by ten and its sign turned: a reading of 0.5 is stored as -5.
            acceleration[0] = -static_cast<float>(x * 10);
            acceleration[1] = -static_cast<float>(y * 10);
            acceleration[2] = -static_cast<float>(z * 10);
        });
        acc.setUpdateInterval(app_.config.accelerometerUpdate);
    }
    // The compass: nothing to set up.
    if (String::fromUtf8(platform::device::current().model).equalsIgnoreCase(u"iphone")) hasVibrator = true;
    // Without pressure support, onTouch reports 1.0 for each finger that is down.
    if (app_.getVersion() >= 9) pressureSupported = platform::device::current().forceTouch;
}

// touchDown holds the platform handle of the finger in each slot; 0 marks a free slot.
bool DefaultIOSInput::isTouched() {
    for (int64_t h : touchDown)
        if (h != 0) return true;
    return false;
}

// The caller owns the result and must wrap it at once. A reused event still has its old values, so
// each field has to be set again.
DefaultIOSInput::TouchEvent* DefaultIOSInput::obtainTouch() {
    if (touchPool_.empty()) return new TouchEvent();
    TouchEvent* e = touchPool_.back().release();
    touchPool_.pop_back();
    return e;
}

DefaultIOSInput::KeyEvent* DefaultIOSInput::obtainKey() {
    if (keyPool_.empty()) return new KeyEvent();
    KeyEvent* e = keyPool_.back().release();
    keyPool_.pop_back();
    return e;
}

// Gives the lowest free slot: with fingers on 0 and 1, lifting 0 makes the next touch pointer 0
// again. Throws when all slots are taken.
int32_t DefaultIOSInput::getFreePointer() {
    for (int32_t i = 0; i < MAX_TOUCHES; i++)
        if (touchDown[static_cast<size_t>(i)] == 0) return i;
    throw RuvRuntimeException(u"Couldn't find free pointer id!");
}

// Finds the slot that Began gave to this handle. A miss is logged with the whole slot table and
// returned as POINTER_NOT_FOUND, so callers must check before indexing.
int32_t DefaultIOSInput::findPointer(uint64_t handle) {
    auto h = static_cast<int64_t>(handle);
    for (int32_t i = 0; i < MAX_TOUCHES; i++)
        if (touchDown[static_cast<size_t>(i)] == h) return i;
    String list;
    list = u"";
    for (int32_t i = 0; i < MAX_TOUCHES; i++)
        list = list + num::toString(i) + u":" + num::toString(touchDown[static_cast<size_t>(i)]) + u" ";
    app_.error(u"IOSInput", u"Pointer ID lookup failed: " + num::toString(h) + u", " + list);
    return POINTER_NOT_FOUND;
}

void DefaultIOSInput::onTouch(const platform::input::TouchSet& touches) {
    using Phase = platform::input::TouchPhase;
    IOSScreenBounds bounds = app_.getScreenBounds();
    for (const platform::input::Touch& touch : touches) {
        // Coordinates are made relative to the screen bounds and cut to whole points before
        // scaling: 100.7 with bounds at 20 gives 80, and at two pixels per point 160, not 161.
        int32_t x = num::d2i(std::trunc(touch.x - bounds.x));
        int32_t y = num::d2i(std::trunc(touch.y - bounds.y));
        if (app_.config.hdpiMode == HdpiMode::Pixels) {
            x = num::f2i(static_cast<float>(x) * app_.pixelsPerPoint);
            y = num::f2i(static_cast<float>(y) * app_.pixelsPerPoint);
        }
        float pressure = 1.0f;
        if (pressureSupported) pressure = static_cast<float>(touch.force);

        // Taken per touch. The slot arrays and the queued event change together under it, and a
        // processor called from processEvents can enter again on the same thread.
        std::lock_guard<std::recursive_mutex> g(touchLock_);
        std::unique_ptr<TouchEvent> event(obtainTouch());
        event->x = x;
        event->y = y;
        event->phase = touch.phase;
        // The platform clock is already in nanoseconds: no round trip through seconds.
        event->timestamp = touch.timestampNanos;
        switch (touch.phase) {
            case Phase::Began: {
                int32_t p;
                try {
                    p = getFreePointer();
                } catch (...) {
                    // With no slot free, the event goes back to the pool before the exception
                    // leaves.
                    touchPool_.push_back(std::move(event));
                    throw;
                }
                event->pointer = p;
                size_t s = static_cast<size_t>(p);
                touchDown[s] = static_cast<int64_t>(touch.handle);
                touchX[s] = x;
                touchY[s] = y;
                deltaX[s] = 0;
                deltaY[s] = 0;
                pressures[s] = pressure;
                numTouched++;
                break;
            }
            case Phase::Moved:
            case Phase::Stationary: {
                // Deltas are measured from the last stored position, so they must be computed
                // before it is overwritten: from x 10 to 14 gives 4.
                event->pointer = findPointer(touch.handle);
                if (event->pointer != POINTER_NOT_FOUND) {
                    size_t s = static_cast<size_t>(event->pointer);
                    deltaX[s] = x - touchX[s];
                    deltaY[s] = y - touchY[s];
                    touchX[s] = x;
                    touchY[s] = y;
                    pressures[s] = pressure;
                }
                break;
            }
            case Phase::Ended:
            case Phase::Cancelled: {
                event->pointer = findPointer(touch.handle);
                if (event->pointer != POINTER_NOT_FOUND) {
                    size_t s = static_cast<size_t>(event->pointer);
                    // Frees the slot at once, though touchUp is delivered later; the queued event
                    // carries its own pointer number and position.
                    touchDown[s] = 0;
                    touchX[s] = x;
                    touchY[s] = y;
                    deltaX[s] = 0;
                    deltaY[s] = 0;
                    pressures[s] = 0;
                    numTouched--;
                }
                break;
            }
        }
        // A touch without a slot is not delivered, since it has no pointer number to report.
        if (event->pointer == POINTER_NOT_FOUND)
            touchPool_.push_back(std::move(event));
        else
            touchEvents_.push_back(std::move(event));
    }
    if (app_.graphics) app_.graphics->requestRendering();
}

// Null gives false. A key that maps to code 0 is neither queued nor recorded. For other keys the
// pressed state changes here, ahead of the callbacks in processEvents. The result tells whether
// the key is one to catch.
bool DefaultIOSInput::onKey(const platform::input::Key* key, bool down) {
    if (!key) return false;
    int32_t code = IOSKeyMap::getRuvKeyCode(*key);
    if (code == 0) return isCatchKey(0);
    {
        std::lock_guard<std::recursive_mutex> g(keyLock_);
        hadHardwareKeyEvent = true;
        int64_t t = platform::foundation::nanoTime();
        std::unique_ptr<KeyEvent> e(obtainKey());
        e->timeStamp = t;
        e->keyCode = code;
        e->keyChar = 0;
        e->type = down ? KeyEvent::KEY_DOWN : KeyEvent::KEY_UP;
        keyEvents_.push_back(std::move(e));
        if (down) {
            // Counted only on a change of state, so repeated downs of a held key raise the count
            // once and one up lowers it again.
            if (!pressedKeys[static_cast<size_t>(code)]) {
                pressedKeyCount++;
                pressedKeys[static_cast<size_t>(code)] = true;
            }
        } else {
            // A release queues two events with the same time: KEY_UP, then KEY_TYPED with the
            // character.
            std::unique_ptr<KeyEvent> typed(obtainKey());
            typed->timeStamp = t;
            typed->type = KeyEvent::KEY_TYPED;
            typed->keyCode = code;
            typed->keyChar = IOSKeyMap::typedCharacter(code, *key);
            keyEvents_.push_back(std::move(typed));
            if (pressedKeys[static_cast<size_t>(code)]) {
                pressedKeyCount--;
                pressedKeys[static_cast<size_t>(code)] = false;
            }
        }
    }
    return isCatchKey(code);
}

// Delivers what has queued up since the last call, touches first and then keys. The just-touched
// and just-pressed marks are renewed here, so they last until the next call.
void DefaultIOSInput::processEvents() {
    using Phase = platform::input::TouchPhase;
    {
        std::lock_guard<std::recursive_mutex> g(touchLock_);
        justTouched_ = false;
        // Delivery may queue new touches (a processor that injects): walk a detached queue.
        std::vector<std::unique_ptr<TouchEvent>> queue;
        queue.swap(touchEvents_);
        // Holds a reference for the whole loop: a callback may replace the processor, and the rest
        // of this queue still goes to the old one.
        Ref<InputProcessor> p = inputProcessor;
        for (auto& e : queue) {
            // Set before the callback, so that the processor can ask for the time of the event it
            // is handling.
            currentEventTimeStamp = e->timestamp;
            switch (e->phase) {
                case Phase::Began:
                    if (p) p->touchDown(e->x, e->y, e->pointer, 0);
                    if (numTouched >= 1) justTouched_ = true;
                    break;
                case Phase::Ended:
                case Phase::Cancelled:
                    if (p) p->touchUp(e->x, e->y, e->pointer, 0);
                    break;
                case Phase::Moved:
                case Phase::Stationary:
                    if (p) p->touchDragged(e->x, e->y, e->pointer);
                    break;
            }
        }
        for (auto& e : queue) touchPool_.push_back(std::move(e));
        // Touches injected during delivery are already in touchEvents_ and wait for the next call;
        // in that case the swap below is skipped so as not to lose them.
        queue.clear();
        // Keep the queue's storage: after warm-up no touch allocates.
        if (touchEvents_.empty()) touchEvents_.swap(queue);
    }
    {
        std::lock_guard<std::recursive_mutex> g(keyLock_);
        // The flag saves clearing the whole array on calls that follow no key press.
        if (keyJustPressed) {
            keyJustPressed = false;
            justPressedKeys.fill(false);
        }
        std::vector<std::unique_ptr<KeyEvent>> queue;
        queue.swap(keyEvents_);
        Ref<InputProcessor> p = inputProcessor;
        for (auto& e : queue) {
            currentEventTimeStamp = e->timeStamp;
            switch (e->type) {
                case KeyEvent::KEY_DOWN:
                    if (p) p->keyDown(e->keyCode);
                    keyJustPressed = true;
                    justPressedKeys[static_cast<size_t>(e->keyCode)] = true;
                    break;
                case KeyEvent::KEY_UP:
                    if (p) p->keyUp(e->keyCode);
                    break;
                case KeyEvent::KEY_TYPED:
                    // While the on-screen keyboard is up, the text delegate reports characters
                    // itself; passing these on too could type them twice.
                    if (!softkeyboardActive && p) p->keyTyped(e->keyChar);
                    break;
                default: break;
            }
        }
        for (auto& e : queue)
            if (keyPool_.size() < kKeyPoolMax) keyPool_.push_back(std::move(e));
        queue.clear();
        if (keyEvents_.empty()) keyEvents_.swap(queue);
    }
}

// Creates the field on first use and adds it to the view hidden. This object keeps ownership; the
// view is given a plain pointer.
platform::input::TextField* DefaultIOSInput::getKeyboardTextField() {
    if (!textfield_) {
        textfield_ = std::make_unique<platform::input::TextField>(10, 10, 100, 50);
        textfield_->keyboardType = platform::input::KeyboardType::Default;
        textfield_->returnKeyDone = true;
        textfield_->autocapitalization = false;
        textfield_->autocorrection = false;
        textfield_->spellChecking = false;
        textfield_->hidden = true;
        textfield_->text = u"x";
        if (IOSUIViewController* vc = app_.getUIViewController())
            if (vc->view()) vc->view()->addSubview(textfield_.get());
    }
    return textfield_.get();
}

void DefaultIOSInput::setOnscreenKeyboardVisible(bool visible) {
    setOnscreenKeyboardVisible(visible, OnscreenKeyboardType::Default);
}

void DefaultIOSInput::setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) {
    platform::input::TextField* field = getKeyboardTextField();
    // Also decides whether processEvents passes on characters from hardware keys.
    softkeyboardActive = visible;
    if (!visible) {
        field->resignFirstResponder();
        return;
    }
    field->keyboardType = keyboardTypeOf(type);
    field->becomeFirstResponder();
    field->delegate = textDelegate_.get();
}

void DefaultIOSInput::getTextInput(const Ref<TextInputListener>& listener, const String& title, const String& text,
                                   const String& hint) {
    getTextInput(listener, title, text, hint, OnscreenKeyboardType::Default);
}

// Shows an alert with one text field. The text serves both as the alert's message and as the
// field's first content. The call returns without waiting; the answer comes through the listener
// when a button is chosen.
void DefaultIOSInput::getTextInput(const Ref<TextInputListener>& listener, const String& title, const String& text,
                                   const String& hint, OnscreenKeyboardType type) {
    auto alert = std::make_shared<platform::input::AlertController>(title.toU16(), text.toU16());
    platform::input::TextField& field = alert->addTextField();
    field.placeholder = hint.toU16();
    field.text = text.toU16();
    field.keyboardType = keyboardTypeOf(type);
    field.secureTextEntry = type == OnscreenKeyboardType::Password;
    // The actions run after this call has returned, so they hold their own reference to the
    // listener.
    Ref<TextInputListener> l = listener;
    alert->addAction(u"Ok", platform::input::AlertController::ActionStyle::Default,
                     [l](platform::input::AlertController& a) {
                         if (l) l->input(String(a.textFields()[0]->text));
                     });
    alert->addAction(u"Cancel", platform::input::AlertController::ActionStyle::Cancel,
                     [l](platform::input::AlertController&) {
                         if (l) l->canceled();
                     });
    platform::input::AlertController::present(alert);
}

bool DefaultIOSInput::isPeripheralAvailable(Peripheral peripheral) {
    switch (peripheral) {
        case Peripheral::Accelerometer: return app_.config.useAccelerometer;
        case Peripheral::MultitouchScreen: return true;
        case Peripheral::Vibrator: return hasVibrator;
        case Peripheral::Compass: return compassSupported;
        case Peripheral::OnscreenKeyboard: return true;
        case Peripheral::Pressure: return pressureSupported;
        case Peripheral::HardwareKeyboard:
            // Above version 13 the platform is asked. Up to 13 a keyboard counts as present only
            // once onKey has seen a key with a known code.
            return app_.getVersion() > 13 ? platform::input::hardwareKeyboardConnected() : hadHardwareKeyEvent;
        default: return false;
    }
}

// Degrees for the status bar's orientation, or the device's when there is no application object.
// Portrait and any orientation not listed give 0.
int32_t DefaultIOSInput::getRotation() {
    using O = platform::device::Orientation;
    O o = app_.uiApp ? app_.uiApp->statusBarOrientation() : platform::device::current().orientation;
    switch (o) {
        case O::LandscapeLeft: return 270;
        case O::PortraitUpsideDown: return 180;
        case O::LandscapeRight: return 90;
        default: return 0;
    }
}

// The requested duration is ignored; the same system sound is played for any value.
void DefaultIOSInput::vibrate(int32_t) { platform::input::playSystemSound(4095); }

}  // namespace ruv::backend
