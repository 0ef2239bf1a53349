#pragma once
// Stand-ins for the system's input objects: touches, hardware key presses, the
// hidden text field that receives typing, the text-input alert, the
// accelerometer, the hardware-keyboard query and the vibration sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::input {

// Values as the system numbers its touch phases.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    // Stays the same for the whole life of a touch; never 0 (0 marks a free slot).
    uint64_t handle = 1;
    TouchPhase phase = TouchPhase::Began;
    // Location in the GL view, in points.
    double x = 0, y = 0;
    // Monotonic nanoseconds, from the same clock as platform::foundation::nanoTime.
    int64_t timestampNanos = 0;
    double force = 1.0;
};
// The touches that changed in one callback, in array order.
using TouchSet = std::vector<Touch>;

// A hardware key: its USB HID keyboard-page usage and the text it produces.
struct Key {
    int32_t usage = 0;
    std::optional<std::u16string> characters;
};

struct Press {
    std::optional<Key> key;
};
using PressSet = std::vector<Press>;

enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress, URL };

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // A proposed replacement of [location, location + length) by the text.
    virtual bool shouldChangeCharacters(TextField& field, int32_t location, int32_t length,
                                        const std::u16string& replacement) = 0;
    virtual bool shouldEndEditing(TextField& field) = 0;
    virtual bool shouldReturn(TextField& field) = 0;
};

// The hidden text field. While it is first responder, typed text and the Return
// and Backspace keys go to it (and to its delegate) instead of the key presses.
class TextField {
public:
    TextField(double x, double y, double width, double height);
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    KeyboardType keyboardType = KeyboardType::Default;
    bool returnKeyDone = false;
    bool autocapitalization = true;
    bool autocorrection = true;
    bool spellChecking = true;
    bool secureTextEntry = false;
    bool hidden = false;
    std::u16string text;
    std::u16string placeholder;
    TextFieldDelegate* delegate = nullptr;
    double frame[4];

    // Shows the (stand-in) keyboard; the field receives typing.
    bool becomeFirstResponder();
    // Asks the delegate whether editing may end, then gives the typing back to key presses.
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // The event pump's entry points, also for tests that type into the field.
    void typeText(const std::u16string& text);
    void typeBackspace();
    void typeReturn();

    static TextField* firstResponder();
};

// The text-input alert: one optional text field and its actions.
class AlertController {
public:
    enum class ActionStyle { Default, Cancel };
    struct Action {
        std::u16string title;
        ActionStyle style;
        std::function<void(AlertController&)> handler;
    };

    AlertController(std::u16string title, std::u16string message);
    std::u16string title, message;
    std::vector<std::unique_ptr<TextField>>& textFields() { return fields_; }
    TextField& addTextField();
    void addAction(std::u16string title, ActionStyle style, std::function<void(AlertController&)> handler);
    const std::vector<Action>& actions() const { return actions_; }
    // Runs the handler of an action and dismisses the alert.
    void tap(size_t index);
    // Taps the first action with the cancel style (nothing without one).
    void cancel();

    // Presents the alert: it is answered on the next frame by the responder.
    static void present(std::shared_ptr<AlertController> alert);
    // The alert waiting for an answer, if any.
    static std::shared_ptr<AlertController> presented();
    // Tests script the answer; without a responder the alert is cancelled.
    static void setResponder(std::function<void(AlertController&)> responder);
    // Called once per frame by the event loop.
    static void answerPending();

private:
    std::vector<std::unique_ptr<TextField>> fields_;
    std::vector<Action> actions_;
};

// The accelerometer never reports on this platform unless a test injects readings.
class Accelerometer {
public:
    static Accelerometer& shared();
    using Delegate = std::function<void(double x, double y, double z)>;
    void setDelegate(Delegate delegate);
    void setUpdateInterval(double seconds) { interval_ = seconds; }
    double updateInterval() const { return interval_; }
    void inject(double x, double y, double z);

private:
    Delegate delegate_;
    double interval_ = 0;
};

// Whether a hardware keyboard is attached (a desktop always has one).
bool hardwareKeyboardConnected();
// The system sound service; only counts what was asked for.
void playSystemSound(int32_t soundId);
int32_t systemSoundsPlayed();

}  // namespace platform::input
