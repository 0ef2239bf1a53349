// Touch and key input: intake, slots, delivery order, the hidden text field, the
// text-input alert, and the same paths through real system events.
#include "tests/support/NullListener.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/ErrorLines.h"

#include "platform/app/App.h"
#include "platform/app/Events.h"
#include "platform/input/Input.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_input {

using namespace ruv;
using namespace ruv::backend;
using Phase = platform::input::TouchPhase;

namespace {

using ruv::test::NullListener;

// Turns processor callbacks into short text lines, so a test can compare a whole delivery sequence
// with one vector. The callbacks overridden here return true, meaning handled.
class RecordingProcessor : public InputAdapter {
public:
    std::vector<std::string> events;
    // Optional hook that runs inside the callback, after the line is stored. Tests use it to
    // sample input state or the frame id at the moment of delivery.
    std::function<void(const std::string&)> onEvent;
    void add(std::string e) {
        events.push_back(e);
        if (onEvent) onEvent(e);
    }
    bool keyDown(int32_t k) override {
        add("down " + std::to_string(k));
        return true;
    }
    bool keyUp(int32_t k) override {
        add("up " + std::to_string(k));
        return true;
    }
    bool keyTyped(char16_t c) override {
        // The character is written as its number, which keeps control codes such as 8 and 13, and
        // the value 0, readable in the expected lists.
        add("typed " + std::to_string(static_cast<int>(c)));
        return true;
    }
    bool touchDown(int32_t x, int32_t y, int32_t p, int32_t b) override {
        add("touchDown " + std::to_string(x) + "," + std::to_string(y) + " p" + std::to_string(p) + " b" +
            std::to_string(b));
        return true;
    }
    // The button is dropped from the text, so touchUp lines end after the pointer while touchDown
    // lines also carry b.
    bool touchUp(int32_t x, int32_t y, int32_t p, int32_t) override {
        add("touchUp " + std::to_string(x) + "," + std::to_string(y) + " p" + std::to_string(p));
        return true;
    }
    bool touchDragged(int32_t x, int32_t y, int32_t p) override {
        add("dragged " + std::to_string(x) + "," + std::to_string(y) + " p" + std::to_string(p));
        return true;
    }
};

// Starts a headless application with a recorder attached. The processor is declared before the
// harness, so it is built first and destroyed last.
struct Fixture {
    Ref<RecordingProcessor> processor = make<RecordingProcessor>();
    HeadlessHarness h;
    explicit Fixture(IOSApplicationConfiguration config = {}, HeadlessOptions options = {})
        : h(make<NullListener>(), config, options) {
        // Launch and one frame come before the recorder is attached, so anything delivered during
        // start-up stays out of events().
        h.launch();
        h.step();
        h.input().setInputProcessor(processor);
    }
    DefaultIOSInput& in() { return h.input(); }
    std::vector<std::string>& events() { return processor->events; }
};

}  // namespace

// ---- hardware key mapping ---------------------------------------------------

TEST(KeyMap, UsagesMapToEngineCodes) {
    // Pairs a keyboard usage with the engine code it must give. Letters run without gaps from 29
    // to 54, and digits 1 to 9 from 8 to 16 with 0 at 7. Function keys jump: F1 to F12 are 131 to
    // 142, but F13 starts at 183. Several usages may share a code, as Help does with F1 at 131, so
    // the mapping cannot be reversed.
    struct Case {
        int usage;
        int code;
    } cases[] = {
        {SDL_SCANCODE_A, 29}, {SDL_SCANCODE_Z, 54}, {SDL_SCANCODE_1, 8}, {SDL_SCANCODE_9, 16},
        {SDL_SCANCODE_0, 7}, {SDL_SCANCODE_KP_1, 8}, {SDL_SCANCODE_KP_9, 16}, {SDL_SCANCODE_KP_0, 7},
        {SDL_SCANCODE_F1, 131}, {SDL_SCANCODE_F12, 142}, {SDL_SCANCODE_F13, 183}, {SDL_SCANCODE_F24, 194},
        {SDL_SCANCODE_RETURN, 66}, {SDL_SCANCODE_RETURN2, 66}, {SDL_SCANCODE_ESCAPE, 111},
        {SDL_SCANCODE_CANCEL, 111}, {SDL_SCANCODE_BACKSPACE, 67}, {SDL_SCANCODE_ALTERASE, 67},
        {SDL_SCANCODE_DELETE, 112}, {SDL_SCANCODE_TAB, 61}, {SDL_SCANCODE_SPACE, 62}, {SDL_SCANCODE_CLEAR, 28},
        {SDL_SCANCODE_INSERT, 124}, {SDL_SCANCODE_MINUS, 69}, {SDL_SCANCODE_EQUALS, 70},
        {SDL_SCANCODE_LEFTBRACKET, 71}, {SDL_SCANCODE_RIGHTBRACKET, 72}, {SDL_SCANCODE_BACKSLASH, 73},
        {SDL_SCANCODE_NONUSBACKSLASH, 73}, {SDL_SCANCODE_NONUSHASH, 18}, {SDL_SCANCODE_SEMICOLON, 74},
        {SDL_SCANCODE_APOSTROPHE, 75}, {SDL_SCANCODE_GRAVE, 68}, {SDL_SCANCODE_COMMA, 55},
        {SDL_SCANCODE_PERIOD, 56}, {SDL_SCANCODE_SLASH, 76}, {SDL_SCANCODE_HOME, 3}, {SDL_SCANCODE_END, 123},
        {SDL_SCANCODE_PAGEUP, 92}, {SDL_SCANCODE_PAGEDOWN, 93}, {SDL_SCANCODE_UP, 19}, {SDL_SCANCODE_DOWN, 20},
        {SDL_SCANCODE_LEFT, 21}, {SDL_SCANCODE_RIGHT, 22}, {SDL_SCANCODE_CAPSLOCK, 115},
        {SDL_SCANCODE_SCROLLLOCK, 116}, {SDL_SCANCODE_NUMLOCKCLEAR, 143}, {SDL_SCANCODE_PRINTSCREEN, 120},
        {SDL_SCANCODE_PAUSE, 121}, {SDL_SCANCODE_APPLICATION, 82}, {SDL_SCANCODE_MENU, 82},
        {SDL_SCANCODE_HELP, 131}, {SDL_SCANCODE_POWER, 26}, {SDL_SCANCODE_SELECT, 109}, {SDL_SCANCODE_STOP, 86},
        {SDL_SCANCODE_FIND, 84}, {SDL_SCANCODE_MUTE, 91}, {SDL_SCANCODE_VOLUMEUP, 24},
        {SDL_SCANCODE_VOLUMEDOWN, 25}, {SDL_SCANCODE_KP_DIVIDE, 154}, {SDL_SCANCODE_KP_MULTIPLY, 155},
        {SDL_SCANCODE_KP_MINUS, 156}, {SDL_SCANCODE_KP_PLUS, 157}, {SDL_SCANCODE_KP_PERIOD, 158},
        {SDL_SCANCODE_KP_COMMA, 159}, {SDL_SCANCODE_KP_ENTER, 160}, {SDL_SCANCODE_KP_EQUALS, 161},
        {SDL_SCANCODE_KP_EQUALSAS400, 161}, {SDL_SCANCODE_LCTRL, 129}, {SDL_SCANCODE_RCTRL, 130},
        {SDL_SCANCODE_LSHIFT, 59}, {SDL_SCANCODE_RSHIFT, 60}, {SDL_SCANCODE_LALT, 57}, {SDL_SCANCODE_RALT, 58},
        // Usages the table leaves out: the Command keys, editing keys, language keys, unknown ids.
        {SDL_SCANCODE_LGUI, 0}, {SDL_SCANCODE_RGUI, 0}, {SDL_SCANCODE_UNDO, 0}, {SDL_SCANCODE_CUT, 0},
        {SDL_SCANCODE_COPY, 0}, {SDL_SCANCODE_PASTE, 0}, {SDL_SCANCODE_EXECUTE, 0}, {SDL_SCANCODE_AGAIN, 0},
        {SDL_SCANCODE_LANG1, 0}, {SDL_SCANCODE_INTERNATIONAL1, 0}, {SDL_SCANCODE_SYSREQ, 0},
        {SDL_SCANCODE_PRIOR, 0}, {SDL_SCANCODE_SEPARATOR, 0}, {SDL_SCANCODE_OUT, 0}, {SDL_SCANCODE_OPER, 0},
        {SDL_SCANCODE_CLEARAGAIN, 0}, {SDL_SCANCODE_CRSEL, 0}, {SDL_SCANCODE_EXSEL, 0}, {0, 0}, {1, 0},
        {0xA5, 0}, {0xDF, 0}, {0xFFFF, 0}, {-1, 0}, {SDL_SCANCODE_AUDIONEXT, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IOSKeyMap::getRuvKeyCode(c.usage), c.code) << "usage " << c.usage;
    // Sweeps the 16-bit usage range, so a usage missing from the table above must still give a
    // code from 0 to 255. ASSERT ends the test at the first bad one instead of printing thousands
    // of failures.
    for (int u = 0; u < 0x10000; u++) {
        int code = IOSKeyMap::getRuvKeyCode(u);
        ASSERT_TRUE(code >= 0 && code < 256) << u;
    }
}

// Return, Delete and Backspace have fixed characters, 13, 127 and 8, whatever text the key
// carries. Other keys give their text if it is exactly one UTF-16 unit, and 0 otherwise. The emoji
// is a surrogate pair, two units, so it gives 0 just as "ab" does. Keypad Enter has no fixed
// character: it passes on its own \r, or 0 without text.
TEST(KeyMap, TypedCharacterOfARelease) {
    // The text is optional so that a key with no text (nullopt) and one with empty text can both
    // be tried.
    auto key = [](int usage, std::optional<std::u16string> chars) {
        platform::input::Key k;
        k.usage = usage;
        k.characters = std::move(chars);
        return k;
    };
    struct Case {
        platform::input::Key key;
        char16_t expected;
    } cases[] = {
        {key(SDL_SCANCODE_RETURN, u"\n"), 13},      {key(SDL_SCANCODE_RETURN2, std::nullopt), 13},
        {key(SDL_SCANCODE_DELETE, u"x"), 127},      {key(SDL_SCANCODE_BACKSPACE, std::nullopt), 8},
        {key(SDL_SCANCODE_ALTERASE, u""), 8},       {key(SDL_SCANCODE_A, u"A"), u'A'},
        {key(SDL_SCANCODE_KP_ENTER, u"\r"), u'\r'}, {key(SDL_SCANCODE_KP_ENTER, std::nullopt), 0},
        {key(SDL_SCANCODE_E, u"\u00e9"), u'\u00e9'}, {key(SDL_SCANCODE_A, u"\U0001F600"), 0},
        {key(SDL_SCANCODE_A, u"ab"), 0},            {key(SDL_SCANCODE_LSHIFT, u""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IOSKeyMap::typedCharacter(IOSKeyMap::getRuvKeyCode(c.key), c.key), c.expected) << c.key.usage;
}

// ---- touches, straight into the input ---------------------------------------

TEST(Touch, TapWithinOneFrameIsDownThenUpAndNotJustTouched) {
    // Both phases arrive before the frame runs. The two events are still delivered in order, but
    // the polled state shows the end of the frame, when the finger is already up. Code that polls
    // justTouched() therefore misses such a tap, while a processor sees it.
    Fixture f;
    f.h.touch(Phase::Began, 10, 20, 7);
    f.h.touch(Phase::Ended, 11, 21, 7);
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"touchDown 10,20 p0 b0", "touchUp 11,21 p0"}));
    EXPECT_FALSE(f.in().justTouched());
    EXPECT_FALSE(f.in().isTouched());
}

TEST(Touch, HeldTouchIsJustTouchedForOneFrame) {
    Fixture f;
    f.h.touch(Phase::Began, 5, 5, 7);
    f.h.step();
    EXPECT_TRUE(f.in().justTouched());
    EXPECT_TRUE(f.in().isTouched());
    EXPECT_TRUE(f.in().isButtonPressed(0));
    EXPECT_FALSE(f.in().isButtonPressed(1));
    EXPECT_FLOAT_EQ(f.in().getPressure(0), 1.0f);
    // A second frame without new input clears justTouched() but leaves the touch held.
    f.h.step();
    EXPECT_FALSE(f.in().justTouched());
    EXPECT_TRUE(f.in().isTouched(0));
}

// Slots are given out at intake, not at delivery. Handle 100 takes slot 0 and 200 takes slot 1;
// ending 100 frees slot 0, so 300 gets pointer 0 although no frame has run in between.
TEST(Touch, NewTouchTakesLowestFreeSlot) {
    Fixture f;
    f.h.touch(Phase::Began, 1, 1, 100);
    f.h.touch(Phase::Began, 2, 2, 200);
    f.h.touch(Phase::Ended, 1, 1, 100);
    f.h.touch(Phase::Began, 3, 3, 300);
    f.h.step();
    EXPECT_EQ(f.events().back(), "touchDown 3,3 p0 b0");
    EXPECT_TRUE(f.in().isTouched(1));
}

// There are 20 pointer slots. Once they are full, a further new touch throws out of onTouch(), and
// the touches after it in the same set are not looked at. The 20 already accepted stay queued and
// are delivered as usual.
TEST(Touch, TwentyFirstTouchFailsAndDropsTheRestOfItsSet) {
    Fixture f;
    for (uint64_t i = 1; i <= 20; i++) f.h.touch(Phase::Began, 1, 1, i);
    platform::input::TouchSet set;
    // Handles 21 and 22 go in as one set, so the throw for 21 also leaves 22 unprocessed. The
    // phase stays at its default, which intake handles as a new touch.
    for (uint64_t i : {21, 22}) {
        platform::input::Touch t;
        t.handle = i;
        set.push_back(t);
    }
    try {
        f.in().onTouch(set);
        FAIL() << "no error";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Couldn't find free pointer id!");
    }
    f.h.step();
    EXPECT_EQ(f.events().size(), 20u);
    EXPECT_EQ(f.events().back(), "touchDown 1,1 p19 b0");
    EXPECT_EQ(f.in().numTouched, 20);
    // Valid pointer indexes are 0 to 19. Both the first index past the end and a negative one
    // throw instead of returning a default.
    EXPECT_THROW(f.in().getX(20), IndexError);
    EXPECT_THROW(f.in().isTouched(-1), IndexError);
}

// Moves are not merged within a frame, and a Stationary report is delivered as a drag too. The x
// steps are 10 to 13, 13 to 20 and 20 to 20, so the delta left after the frame is 0, not the whole
// distance of 10.
TEST(Touch, MovesWithinAFrameAreDeliveredEachAndDeltaIsTheLastStep) {
    Fixture f;
    f.h.touch(Phase::Began, 10, 10, 9);
    f.h.step();
    // Drops the touchDown line so that the comparison below covers the moves alone.
    f.events().clear();
    f.h.touch(Phase::Moved, 13, 11, 9);
    f.h.touch(Phase::Moved, 20, 15, 9);
    f.h.touch(Phase::Stationary, 20, 15, 9);
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"dragged 13,11 p0", "dragged 20,15 p0", "dragged 20,15 p0"}));
    EXPECT_EQ(f.in().getDeltaX(0), 0);
    EXPECT_EQ(f.in().getX(0), 20);
}

// A move or an end for a handle without a slot queues no event and throws nothing; it leaves one
// error line per report.
TEST(Touch, UnknownTouchIsLoggedAndDropped) {
    Fixture f;
    f.h.touch(Phase::Moved, 3, 3, 55);
    f.h.touch(Phase::Ended, 3, 3, 55);
    f.h.step();
    EXPECT_TRUE(f.events().empty());
    const std::vector<std::string> lines = velmoria::test::takeErrorLines();
    ASSERT_EQ(lines.size(), 2u) << "each unknown touch said";
    // rfind with start position 0 is a prefix test. The rest of the line is left unchecked.
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("[error] IOSInput: Pointer ID lookup failed: 55, ", 0), 0u) << line;
}

// The status bar's 20 points come off y, and fractions are dropped before the scale of 3 is
// applied. Touch (10.7, 50.2) becomes (10, 30) in points, then (30, 90) in pixels. Scaling x first
// would give 32 instead of 30. Logical mode skips the scaling and reports 10,30.
TEST(Touch, CoordinatesTruncateBeforeScaling) {
    struct Case {
        HdpiMode mode;
        std::string expected;
    } cases[] = {{HdpiMode::Pixels, "touchDown 30,90 p0 b0"}, {HdpiMode::Logical, "touchDown 10,30 p0 b0"}};
    for (const Case& c : cases) {
        IOSApplicationConfiguration config;
        config.hdpiMode = c.mode;
        HeadlessOptions options;
        options.device.scale = 3;
        options.device.statusBarHeight = 20;
        Fixture f(config, options);
        f.h.touch(Phase::Began, 10.7, 50.2);
        f.h.step();
        ASSERT_EQ(f.events().size(), 1u);
        EXPECT_EQ(f.events()[0], c.expected);
    }
}

TEST(Touch, EventTimeComesFromTheEngineClock) {
    Fixture f;
    f.h.touch(Phase::Began, 1, 1);
    // The clock is read before the frame runs, so the expected value is the time at which the
    // touch was taken in, not the time of delivery.
    int64_t at = f.h.now();
    f.h.step();
    EXPECT_EQ(f.in().getCurrentEventTime(), at);
}

// ---- keys, straight into the input ------------------------------------------

TEST(Keys, PressAndReleaseWithinAFrame) {
    Fixture f;
    std::vector<bool> pressedAtDelivery;
    f.processor->onEvent = [&](const std::string&) { pressedAtDelivery.push_back(f.in().isKeyPressed(29)); };
    f.h.key(SDL_SCANCODE_A, true);
    EXPECT_TRUE(f.in().isKeyPressed(29));
    EXPECT_TRUE(f.in().isKeyPressed(Keys::ANY_KEY));
    // The character travels with the release, so "typed 97" follows "up 29".
    f.h.key(SDL_SCANCODE_A, false, u"a");
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"down 29", "up 29", "typed 97"}));
    EXPECT_EQ(pressedAtDelivery, (std::vector<bool>{false, false, false}));
    // The just-pressed flag outlives the release and lasts for this one frame, so polling code can
    // still notice a quick press. The next step clears it.
    EXPECT_TRUE(f.in().isKeyJustPressed(29));
    EXPECT_TRUE(f.in().isKeyJustPressed(Keys::ANY_KEY));
    f.h.step();
    EXPECT_FALSE(f.in().isKeyJustPressed(29));
}

// A release without text still produces a typed event, with character 0, so processors must expect
// that value.
TEST(Keys, ShiftReleaseTypesZeroAndOutOfRangeQueriesAreFalse) {
    Fixture f;
    f.h.key(SDL_SCANCODE_LSHIFT, true);
    // -1 asks whether any key is held: it is true while Shift is down and false after the release.
    // Other codes outside the range return false and do not throw, unlike pointer indexes.
    EXPECT_TRUE(f.in().isKeyPressed(-1));
    EXPECT_FALSE(f.in().isKeyPressed(300));
    EXPECT_FALSE(f.in().isKeyPressed(-2));
    f.h.key(SDL_SCANCODE_LSHIFT, false);
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"down 59", "up 59", "typed 0"}));
    EXPECT_FALSE(f.in().isKeyPressed(-1));
}

// The return value tells whether the key was consumed, not whether it was queued. Escape is
// consumed while it is in the catch set, and queued either way, which is why the last "down 111"
// appears after catching is turned off.
TEST(Keys, UnknownKeysQueueNothingAndCaughtKeysAreConsumed) {
    Fixture f;
    EXPECT_FALSE(f.h.key(SDL_SCANCODE_LGUI, true));
    // A null key is accepted and reported as not consumed, and it queues nothing.
    EXPECT_FALSE(f.in().onKey(nullptr, true));
    f.in().setCatchBackKey(true);
    EXPECT_TRUE(f.in().isCatchKey(Keys::BACK));
    f.in().setCatchKey(Keys::ESCAPE, true);
    EXPECT_TRUE(f.h.key(SDL_SCANCODE_ESCAPE, true));
    EXPECT_TRUE(f.h.key(SDL_SCANCODE_ESCAPE, false));
    f.in().setCatchKey(Keys::ESCAPE, false);
    EXPECT_FALSE(f.h.key(SDL_SCANCODE_ESCAPE, true));
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"down 111", "up 111", "typed 0", "down 111"}));
}

// While the on-screen keyboard is up, characters come from the hidden text field, so the queue
// leaves out the typed event to keep them from arriving twice. Key down and up still go through
// the queue.
TEST(Keys, SoftKeyboardSuppressesQueuedTypingOnly) {
    Fixture f;
    f.in().setOnscreenKeyboardVisible(true);
    f.h.key(SDL_SCANCODE_B, true);
    f.h.key(SDL_SCANCODE_B, false, u"b");
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"down 30", "up 30"}));
}

// ---- the hidden text field --------------------------------------------------

TEST(TextField, TypingReachesTheProcessorDirectly) {
    // No step() is called after the fixture is ready: text from the field goes straight to the
    // processor instead of waiting in the queue for the next frame.
    Fixture f;
    f.in().setOnscreenKeyboardVisible(true);
    platform::input::TextField* field = f.in().getKeyboardTextField();
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->text, u"x");
    // Setting the text directly does not call the delegate, so nothing is recorded until the
    // change request below.
    field->text = u"xabc";
    // Replacing the three characters from index 1, "abc", with "ab" is told to the processor as
    // three backspaces (8) followed by 97 and 98.
    ASSERT_TRUE(field->delegate->shouldChangeCharacters(*field, 1, 3, u"ab"));
    EXPECT_EQ(f.events(), (std::vector<std::string>{"typed 8", "typed 8", "typed 8", "typed 97", "typed 98"}));
    f.events().clear();
    field->typeBackspace();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"typed 8"}));
    EXPECT_EQ(field->text, u"xabc") << "deletions never shorten the field";
    f.events().clear();
    // Return sends "down 66" and "typed 13" but no key up. With the default setting it then closes
    // the keyboard, and the end of editing puts the text back to its starting value.
    field->typeReturn();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"down 66", "typed 13"}));
    EXPECT_FALSE(f.in().softkeyboardActive);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text, u"x") << "end of editing resets the field";
}

TEST(TextField, ReturnKeepsTheKeyboardWhenConfigured) {
    Fixture f;
    // Must be turned off before Return is typed. The field then keeps first responder status and
    // softkeyboardActive stays true.
    f.in().setKeyboardCloseOnReturnKey(false);
    f.in().setOnscreenKeyboardVisible(true, Input::OnscreenKeyboardType::Email);
    EXPECT_EQ(f.in().getKeyboardTextField()->keyboardType, platform::input::KeyboardType::EmailAddress);
    f.in().getKeyboardTextField()->typeReturn();
    EXPECT_TRUE(f.in().softkeyboardActive);
    EXPECT_TRUE(f.in().getKeyboardTextField()->isFirstResponder());
}

// ---- the text-input alert -----------------------------------------------------

namespace {
// Records either the entered text or a cancel, so one list shows both what came back and how often
// the listener was called.
class TextListener : public Input::TextInputListener {
public:
    std::vector<std::string> got;
    void input(const String& text) override { got.push_back("input " + text.toUtf8()); }
    void canceled() override { got.push_back("canceled"); }
};
}  // namespace

TEST(TextInputAlert, CancelsOnTheNextFrameUnlessScripted) {
    Fixture f;
    auto l = make<TextListener>();
    // The alert is up as soon as this call returns, without a frame. The Password type hides the
    // typed text but leaves the keyboard type at Default, so the two settings are checked
    // separately.
    f.in().getTextInput(l, u"Name", u"initial", u"hint", Input::OnscreenKeyboardType::Password);
    auto alert = platform::input::AlertController::presented();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, u"initial");
    EXPECT_TRUE(alert->textFields()[0]->secureTextEntry);
    EXPECT_EQ(alert->textFields()[0]->keyboardType, platform::input::KeyboardType::Default);
    // With no responder set, the headless alert is cancelled during the next frame, so an
    // unscripted test does not wait for a user.
    f.h.step();
    EXPECT_EQ(l->got, (std::vector<std::string>{"canceled"}));

    // The responder plays the user: it fills in the first field and taps the button at index 0,
    // which confirms. The listener is the same as before, so its list grows from one entry to two.
    platform::input::AlertController::setResponder([](platform::input::AlertController& a) {
        a.textFields()[0]->text = u"Eva";
        a.tap(0);
    });
    f.in().getTextInput(l, u"Name", u"", u"");
    f.h.step();
    EXPECT_EQ(l->got, (std::vector<std::string>{"canceled", "input Eva"}));
}

// ---- through system events -----------------------------------------------------

TEST(SystemEvents, MouseIsOneTouchAndFocusLossCancelsIt) {
    Fixture f;
    f.h.mouseDown(20, 40);  // window pixels at scale 2: (10, 20) points
    f.h.mouseMove(30, 40);
    f.h.step();
    platform::app::events::focusLost();
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"touchDown 10,20 p0 b0", "dragged 15,20 p0", "touchUp 15,20 p0"}));
    EXPECT_FALSE(f.in().isTouched());
    f.h.mouseUp(30, 40);  // the touch already ended
    f.h.step();
    EXPECT_EQ(f.events().size(), 3u);
}

TEST(SystemEvents, FingersGetDistinctNonZeroHandles) {
    Fixture f;
    platform::app::events::fingerDown(0, 0.5f, 0.5f);
    platform::app::events::fingerDown(1, 0.25f, 0.25f);
    platform::app::events::fingerUp(0, 0.5f, 0.5f);
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"touchDown 32,24 p0 b0", "touchDown 16,12 p1 b0", "touchUp 32,24 p0"}));
}

TEST(SystemEvents, KeysCarryTheTextThatFollowsThemAndIgnoreRepeats) {
    Fixture f;
    f.h.keyDown(SDL_SCANCODE_A, "a");
    // A repeat for a key that is already down. It must not add a second "down 29", and the text
    // from the first press must still be there for the release.
    platform::app::events::keyDown(SDL_SCANCODE_A, true);
    f.h.keyUp(SDL_SCANCODE_A);
    f.h.step();
    EXPECT_EQ(f.events(), (std::vector<std::string>{"down 29", "up 29", "typed 97"}));
}

TEST(SystemEvents, FocusedTextFieldTakesTextReturnAndBackspace) {
    Fixture f;
    // Keeps the field focused after Return, so the release of that key also meets an open
    // keyboard.
    f.in().setKeyboardCloseOnReturnKey(false);
    f.in().setOnscreenKeyboardVisible(true);
    f.h.keyDown(SDL_SCANCODE_H, "h");
    f.h.keyUp(SDL_SCANCODE_H);
    f.h.keyDown(SDL_SCANCODE_BACKSPACE);
    f.h.keyUp(SDL_SCANCODE_BACKSPACE);
    f.h.keyDown(SDL_SCANCODE_RETURN);
    f.h.keyUp(SDL_SCANCODE_RETURN);
    f.h.step();
    // Typing and the two editing keys reach the processor at once through the field;
    // the H key itself still goes down and up through the queue.
    EXPECT_EQ(f.events(), (std::vector<std::string>{"typed 104", "typed 8", "down 66", "typed 13", "down 36", "up 36"}));
}

TEST(SystemEvents, QuitTerminatesTheApplication) {
    Fixture f;
    // The request is checked after the following frame; the test does not rely on the application
    // stopping inside this call.
    platform::app::events::quit();
    f.h.step();
    EXPECT_FALSE(f.h.isRunning());
}

// ---- peripherals -------------------------------------------------------------------

TEST(Peripherals, StandIns) {
    Fixture f;
    EXPECT_EQ(f.in().getRotation(), 90);
    EXPECT_EQ(f.in().getNativeOrientation(), Input::Orientation::Portrait);
    // These answers describe the simulated device, not the machine running the test. Availability
    // and behaviour are separate: the vibrator is reported as absent, yet vibrate() below still
    // plays a system sound.
    EXPECT_TRUE(f.in().isPeripheralAvailable(Input::Peripheral::MultitouchScreen));
    EXPECT_TRUE(f.in().isPeripheralAvailable(Input::Peripheral::HardwareKeyboard));
    EXPECT_FALSE(f.in().isPeripheralAvailable(Input::Peripheral::Vibrator)) << "an iPad";
    EXPECT_FALSE(f.in().isPeripheralAvailable(Input::Peripheral::Compass));
    EXPECT_FALSE(f.in().isPeripheralAvailable(Input::Peripheral::Gyroscope));
    EXPECT_EQ(f.in().getAzimuth(), 0.0f);
    // Filled with recognisable values so that a write would show. The last element is still 9
    // afterwards, so the call leaves it untouched.
    float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    f.in().getRotationMatrix(m);
    EXPECT_EQ(m[8], 9.0f);
    // The counter is shared by the whole process, so the test compares against its earlier value
    // and not against a fixed number.
    int32_t before = platform::input::systemSoundsPlayed();
    f.in().vibrate(100);
    EXPECT_EQ(platform::input::systemSoundsPlayed(), before + 1);
    // Readings are multiplied by -10 on the checked axes: 0.1 becomes -1 and 1.0 becomes -10.
    platform::input::Accelerometer::shared().inject(0.1, -0.2, 1.0);
    EXPECT_FLOAT_EQ(f.in().getAccelerometerX(), -1.0f);
    EXPECT_FLOAT_EQ(f.in().getAccelerometerZ(), -10.0f);
}

// Input runs during every frame, so its event objects must be reused. Warm-up rounds let the pools
// and queues grow, then the same kind of traffic is counted and must not allocate.
TEST(Pools, TouchesAndKeysAllocateNothingAfterWarmUp) {
    Fixture f;
    f.processor->onEvent = nullptr;
    // One round queues six touch events plus a key press and release before processing. That is
    // more than a pass of the counted loop, which has two touch events, so the pools are large
    // enough by then.
    auto round = [&] {
        for (uint64_t h = 1; h <= 3; h++) f.h.touch(Phase::Began, 5, 5, h);
        for (uint64_t h = 1; h <= 3; h++) f.h.touch(Phase::Ended, 5, 5, h);
        f.h.key(SDL_SCANCODE_A, true);
        f.h.key(SDL_SCANCODE_A, false);
        f.in().processEvents();
    };
    round();
    round();
    f.processor->events.reserve(f.processor->events.size() + 1000);
    // The recorder builds strings, and those allocate. A plain InputAdapter takes its place, so
    // the count reflects the input code and not the test's own bookkeeping.
    f.in().setInputProcessor(make<InputAdapter>());
    platform::input::Touch t;
    // The touch set and the key are built before counting starts, because filling the vector
    // allocates. The loop then changes just the phase and reuses them.
    platform::input::TouchSet set{t};
    platform::input::Key key;
    key.usage = SDL_SCANCODE_A;
    // Counting covers the span from here to the check. Any set-up that may allocate belongs above
    // this line.
    test::AllocScope scope;
    for (int i = 0; i < 10; i++) {
        set[0].phase = Phase::Began;
        f.in().onTouch(set);
        set[0].phase = Phase::Ended;
        f.in().onTouch(set);
        f.in().onKey(&key, true);
        f.in().onKey(&key, false);
        f.in().processEvents();
    }
    EXPECT_EQ(scope.count(), 0);
}

TEST(Script, ActionsRunBeforeTheirFrame) {
    Fixture f;
    std::vector<int64_t> seenAt;
    // Notes the frame id at each delivery, which shows the frame a scripted action took effect in.
    f.processor->onEvent = [&](const std::string&) { seenAt.push_back(f.h.graphics().getFrameId()); };
    // Scripted frames are numbered from the start of the run, and the fixture has already used
    // some, so the actions are placed relative to the current count.
    int64_t base = f.h.framesRun();
    f.h.at(base + 2, [](HeadlessHarness& h) { h.touch(Phase::Began, 3, 3); });
    f.h.at(base + 4, [](HeadlessHarness& h) { h.mouseUp(0, 0); });  // nothing held by the mouse: ignored
    f.h.at(base + 4, [](HeadlessHarness& h) { h.touch(Phase::Ended, 3, 3); });
    // Five steps are enough to reach the actions set for base + 4.
    f.h.step(5);
    EXPECT_EQ(f.events(), (std::vector<std::string>{"touchDown 3,3 p0 b0", "touchUp 3,3 p0"}));
    ASSERT_EQ(seenAt.size(), 2u);
    // Actions at base + 2 and base + 4 must be delivered two frames apart. Comparing the distance
    // avoids assuming that the graphics frame id and framesRun() start from the same number.
    EXPECT_EQ(seenAt[1] - seenAt[0], 2);
}

}  // namespace test_input
