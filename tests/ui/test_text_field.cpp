// Text fields and areas on a stage: typing with change events, vetoes, limits and
// filters, selection by keys and taps, clipboard, password mode, undo, key repeat,
// focus traversal, line breaking and line moves of the area, and a drawn field read
// back.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/TextArea.h"
#include "engine/ui/Skin.h"
#include "engine/ui/TextField.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/graphics/test_texture_support.h"

namespace ruv::ui::test_text_field {
namespace {

using backend::Keys;
using scene2d::Actor;
using scene2d::ChangeListener;
using scene2d::Stage;
using scene2d::utils::BaseDrawable;
using scene2d::utils::UIUtils;

// Nanoseconds in a millisecond, the unit advanceClock takes, so 500 * kMs moves the clock half a
// second.
constexpr int64_t kMs = 1000000;
// HID usages of the harness keyboard.
constexpr int32_t kUsageControl = 0xE0, kUsageShift = 0xE1;

// Counts the change events of the field and can refuse them. The count goes up before the veto is
// looked at, so a refused change is counted too.
class Changes : public ChangeListener {
public:
    void changed(ChangeEvent& event, Actor*) override {
        count++;
        if (veto) event.cancel();
    }
    int count = 0;
    bool veto = false;
};

// Keeps what the field reports to its listener, in order. Comparing it with the text tells a
// vetoed character, which is still reported, from one dropped by a filter or limit, which is not.
class Typed : public TextField::TextFieldListener {
public:
    void keyTyped(TextField*, char16_t c) override { chars.push_back(c); }
    std::u16string chars;
};

// Opens the protected state a subclass may read.
class Field : public TextField {
public:
    using TextField::TextField;
    const std::u16string& display() const { return displayText; }
    const ruv::utils::FloatArray& positions() const { return glyphPositions; }
    bool selecting() const { return hasSelection; }
    // Brings the scroll and text offsets up to date without a draw. Tests call it after changing
    // text, cursor or alignment and before reading textX(), scroll() or visibleEnd().
    void offsets() { calculateOffsets(); }
    float textX() const { return textOffset; }
    float firstGlyphX() const { return fontOffset; }
    float scroll() const { return renderOffset; }
    int32_t visibleEnd() const { return visibleTextEnd; }
};

class Area : public TextArea {
public:
    using TextArea::TextArea;
    // Copies the used part of linesBreak, bounded by its size. The entries are pairs of line start
    // and end: "AV\nxl" gives 0, 2, 3, 5, where the newline at index 2 belongs to neither line.
    std::vector<int32_t> breaks() const {
        return std::vector<int32_t>(linesBreak.items.data(), linesBreak.items.data() + linesBreak.size);
    }
    void offsets() { calculateOffsets(); }
};

// The GL harness and the font are shared by the whole suite, while stage, style, field and
// listeners are built anew for each test. A test that alters the font data or leaves a key down on
// the harness would therefore affect the tests after it, unless it or TearDown puts things back.
class TextFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The harness has to exist before the font is loaded, because the font's page becomes a GL
        // texture.
        gl = new test::TextureGL();
        // Without the variable the font is looked up relative to the working directory.
        const char* root = std::getenv("VELMORIA_SOURCE_DIR");
        font = make<g2d::BitmapFont>(
            make<backend::FileHandle>(String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/fonts/tiny.fnt")),
            false);
    }
    static void TearDownTestSuite() {
        // The reverse of the set-up order: the font gives up its texture while the GL harness is
        // still there. Clearing the static reference keeps it from lasting until after the harness
        // is deleted.
        font->dispose();
        font = nullptr;
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        // The viewport's world is as large as the screen, so one stage unit is one screen unit and
        // rounding in tapAt() costs at most half a unit.
        const int32_t w = backend::Ruv::graphics->getWidth(), h = backend::Ruv::graphics->getHeight();
        stage = std::make_unique<Stage>(make<scene2d::viewport::ScalingViewport>(
            scene2d::utils::Scaling::stretch, static_cast<float>(w), static_cast<float>(h)));
        auto cursor = make<BaseDrawable>();
        cursor->setMinWidth(1);
        // The null background adds no padding, so text has the full width of the field. The
        // alignment test counts on this when it works out the free space from 60.
        style = make<TextField::TextFieldStyle>(font, graphics::Color(1, 1, 1, 1), cursor, make<BaseDrawable>(),
                                                nullptr);
        field = make<Field>(u"", style);
        field->setBounds(0, 0, 60, 20);
        stage->addActor(field);
        // The stage hands key events to the focused actor, so type() and press() would not reach
        // the field without this.
        stage->setKeyboardFocus(field.get());
        changes = make<Changes>();
        field->addListener(changes);
        typed = make<Typed>();
        field->setTextFieldListener(typed);
    }
    void TearDown() override {
        // The harness outlives the test, so a modifier still down would turn the next test's keys
        // into shortcuts or selections. Releasing a key that is already up is harmless here.
        release(kUsageControl);
        release(kUsageShift);
        stage->dispose();
        stage.reset();
        // isIos is a static flag that some tests change, so the value found at the start is put
        // back.
        UIUtils::isIos = savedIos;
    }

    // Sends characters alone, without key down or up. Backspace, delete, enter and tab go this way
    // as \b, \x7f, \n or \r, and \t, while arrows, HOME, END and shortcuts need press().
    void type(std::u16string_view chars) {
        for (char16_t c : chars) stage->keyTyped(c);
    }
    // The immediate keyUp ends the repeat that keyDown starts, so the cursor moves once however
    // many frames follow.
    void press(int32_t keycode) {
        stage->keyDown(keycode);
        stage->keyUp(keycode);
    }
    // Modifiers go through the harness keyboard and not the stage, and take a HID usage instead of
    // a Keys code. The step lets the input state take in the event before the next press() is
    // handled.
    void hold(int32_t usage) {
        harness().key(usage, true);
        harness().step();
    }
    void release(int32_t usage) {
        harness().key(usage, false);
        harness().step();
    }
    void withKey(int32_t usage, int32_t keycode) {
        hold(usage);
        press(keycode);
        release(usage);
    }
    // Taps at a point in the field's own coordinates, converted to stage and then screen
    // coordinates as touchDown expects. The clock is not moved, so repeated calls count as a
    // double tap, triple tap and so on.
    void tapAt(float x, float y = 10) {
        math::Vector2 v(x, y);
        field->localToStageCoordinates(v);
        stage->stageToScreenCoordinates(v);
        stage->touchDown(num::round(v.x), num::round(v.y), 0, 0);
        stage->touchUp(num::round(v.x), num::round(v.y), 0, 0);
    }
    // One frame, giving the timer thread time to post what the new clock makes due.
    void frame() {
        data::Timer::wake();
        // The sleep is in real time and must come before the step: a task the timer thread posts
        // after the step would run one frame late. That can still happen on a busy machine, so
        // tests of repeats check ranges of frames and not exact numbers.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        harness().step();
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    // Frames run until the condition held (at most 200).
    int stepUntil(const std::function<bool()>& condition) {
        // Returns 0 if the condition holds at once and 200 if it never does, so callers need an
        // upper bound to notice a condition that was not met.
        int frames = 0;
        while (!condition() && frames < 200) {
            frame();
            frames++;
        }
        return frames;
    }
    static backend::HeadlessHarness& harness() { return gl->harness; }

    static test::TextureGL* gl;
    static Ref<g2d::BitmapFont> font;
    std::unique_ptr<Stage> stage;
    Ref<TextField::TextFieldStyle> style;
    Ref<Field> field;
    Ref<Changes> changes;
    Ref<Typed> typed;
    // Taken when the fixture is constructed, before SetUp or the test body can change the flag.
    bool savedIos = UIUtils::isIos;
};
test::TextureGL* TextFieldTest::gl = nullptr;
Ref<g2d::BitmapFont> TextFieldTest::font;

TEST_F(TextFieldTest, TypingFiresVetoableChangesAndTellsTheListener) {
    type(u"AVx");
    EXPECT_EQ(field->getText(), u"AVx");
    EXPECT_EQ(field->getCursorPosition(), 3);
    EXPECT_EQ(changes->count, 3);
    // A vetoed character leaves text and cursor as they were, yet the listener is told of it.
    changes->veto = true;
    type(u"l");
    EXPECT_EQ(field->getText(), u"AVx");
    EXPECT_EQ(field->getCursorPosition(), 3);
    EXPECT_EQ(typed->chars, u"AVxl");
    changes->veto = false;

    // Backspace at the start: no change, no event, the listener still hears it.
    field->setCursorPosition(0);
    // The count is 4 here, three accepted characters and the vetoed one.
    const int before = changes->count;
    type(u"\b");
    EXPECT_EQ(field->getText(), u"AVx");
    EXPECT_EQ(changes->count, before);
    EXPECT_EQ(typed->chars.back(), u'\b');
    field->setCursorPosition(2);
    // From the cursor at 2 in "AVx", backspace removes the V and puts the cursor at 1, then delete
    // removes the x after it.
    type(u"\b\x7f");
    EXPECT_EQ(field->getText(), u"A");
    EXPECT_EQ(field->getCursorPosition(), 1);

    // Without the keyboard focus, or disabled, nothing is typed.
    stage->setKeyboardFocus(nullptr);
    type(u"V");
    field->setDisabled(true);
    // The focus is given back so that being disabled is the one thing that stops the second V.
    stage->setKeyboardFocus(field.get());
    type(u"V");
    EXPECT_EQ(field->getText(), u"A");
}

TEST_F(TextFieldTest, MaxLengthAndFiltersDropCharactersSilently) {
    field->setMaxLength(3);
    type(u"AVxl");
    EXPECT_EQ(field->getText(), u"AVx");
    EXPECT_EQ(typed->chars, u"AVx");  // the refused character is not reported
    // The field is full, but the two selected characters are replaced, so the new length is 2 and
    // the limit of 3 is kept.
    field->setSelection(1, 3);
    type(u"l");
    EXPECT_EQ(field->getText(), u"Al");

    // A maximum of 0 means no limit.
    field->setMaxLength(0);
    field->setText(u"");
    field->setTextFieldFilter(make<TextField::TextFieldFilter::DigitsOnlyFilter>());
    typed->chars.clear();
    type(u"A7");
    EXPECT_EQ(field->getText(), u"7");
    EXPECT_EQ(typed->chars, u"7");
    field->setText(u"");
    field->paste(u"a1b2\u0663", false);  // U+0663 is an Arabic-Indic digit
    EXPECT_EQ(field->getText(), u"12\u0663");
    field->setText(u"12");
    field->setMaxLength(3);
    // Characters the filter drops do not use up room: "12" has space for one more, a is dropped, 3
    // is taken, and b and 4 no longer get in.
    field->appendText(u"a3b4");
    EXPECT_EQ(field->getText(), u"123");

    // Characters the font lacks are refused unless onlyFontChars is off.
    field->setTextFieldFilter(nullptr);
    field->setMaxLength(0);
    field->setText(u"");
    Ref<g2d::Glyph> missing = font->getData()->missingGlyph;
    // While the font has a missing glyph it can show something for each character, and q would not
    // count as lacking. The font is shared, so the glyph goes back as soon as typing is done.
    font->getData()->missingGlyph = nullptr;
    type(u"AqV");
    field->setOnlyFontChars(false);
    type(u"q");
    font->getData()->missingGlyph = missing;
    EXPECT_EQ(field->getText(), u"AVq");
}

TEST_F(TextFieldTest, EnterAndTabTraverseOrAreIgnored) {
    auto other = make<Field>(u"xx", style);
    other->setBounds(0, 30, 60, 20);  // above the field
    stage->addActor(other);
    type(u"A");
    // With the flag off, Enter is reported to the listener but neither inserted nor used to move
    // the focus.
    UIUtils::isIos = false;
    type(u"\n");
    EXPECT_EQ(field->getText(), u"A");
    EXPECT_EQ(typed->chars, u"A\n");
    EXPECT_EQ(stage->getKeyboardFocus(), field.get());
    UIUtils::isIos = true;
    type(u"\r");
    EXPECT_EQ(stage->getKeyboardFocus(), other.get());
    EXPECT_EQ(other->getSelection(), u"xx");  // the new field's text is selected
    EXPECT_EQ(typed->chars, u"A\n\r");
    // Tab goes on (wrapping to the only other field); without traversal it is typed.
    stage->keyTyped(u'\t');
    EXPECT_EQ(stage->getKeyboardFocus(), field.get());
    field->setFocusTraversal(false);
    stage->keyTyped(u'\t');
    EXPECT_EQ(stage->getKeyboardFocus(), field.get());
    EXPECT_EQ(field->getText(), u"\t");  // over the text traversal selected
}

TEST_F(TextFieldTest, NextPicksTheNearestFieldBelowOrAboveAndWraps) {
    // A grid: a(0,40) b(30,40) / field(0,20) c(30,20) / d(0,0), d inside a group.
    auto make_at = [&](float x, float y) {
        auto f = make<Field>(u"", style);
        f->setBounds(x, y, 20, 10);
        return f;
    };
    field->setBounds(0, 20, 20, 10);
    auto a = make_at(0, 40), b = make_at(30, 40), c = make_at(30, 20), d = make_at(0, 0);
    auto group = make<scene2d::Group>();
    // The group stays at the origin, so d's position is the same in group and stage coordinates.
    // The search has to look inside groups to find it.
    group->setPosition(0, 0);
    group->addActor(d);
    for (auto& f : {a, b, c}) stage->addActor(f);
    stage->addActor(group);
    auto hidden = make_at(30, 0);
    // If it were not hidden, the field at (30, 0) would come after d, before the search wraps to
    // a.
    hidden->setVisible(false);
    stage->addActor(hidden);

    struct Step {
        bool up;
        Field* expected;
    };
    // Each step starts where the one before ended, beginning at the field. Going down reads a row
    // from left to right and then takes the row below: field, c, d, then wrapping to a and b.
    // Going up reverses this, and from a it wraps to d.
    for (Step s : {Step{false, c.get()}, Step{false, d.get()}, Step{false, a.get()}, Step{false, b.get()},
                   Step{true, a.get()}, Step{true, d.get()}, Step{true, c.get()}}) {
        auto* current = static_cast<TextField*>(stage->getKeyboardFocus());
        current->next(s.up);
        EXPECT_EQ(stage->getKeyboardFocus(), s.expected) << (s.up ? "up" : "down");
    }
    // A disabled candidate is skipped.
    field->setDisabled(true);
    stage->setKeyboardFocus(b.get());
    b->next(false);
    EXPECT_EQ(stage->getKeyboardFocus(), c.get());
}

TEST_F(TextFieldTest, SelectionAndCursorSettersCheckAndClamp) {
    field->setText(u"AV xl");
    struct Bad {
        std::function<void()> call;
        const char* message;
    };
    for (const Bad& bad : {Bad{[&] { field->setSelection(-1, 2); }, "selectionStart must be >= 0"},
                           Bad{[&] { field->setSelection(0, -2); }, "selectionEnd must be >= 0"},
                           Bad{[&] { field->setCursorPosition(-1); }, "cursorPosition must be >= 0"}}) {
        // Caught by hand because the message is checked as well as the type.
        try {
            bad.call();
            ADD_FAILURE() << bad.message;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.getMessage().toUtf8(), bad.message);
        }
    }
    EXPECT_THROW(field->setStyle(nullptr), ArgumentError);
    // The 9 is clamped to the length 5 and the ends are then swapped, giving 3 to 5 with the
    // cursor at the end.
    field->setSelection(9, 3);
    EXPECT_EQ(field->getSelection(), u"xl");
    EXPECT_EQ(field->getSelectionStart(), 3);
    EXPECT_EQ(field->getCursorPosition(), 5);
    field->setSelection(2, 2);
    EXPECT_EQ(field->getSelection(), u"");
    field->setCursorPosition(99);
    EXPECT_EQ(field->getCursorPosition(), 5);

    struct Word {
        int32_t at, left, right;
    };
    // In "AV xl" the blank at index 2 still belongs to the word on its left, so 2 gives 0 and 2.
    // At or past the end the result is the length and 0, a left greater than the right, which
    // callers must be ready for.
    for (Word w : {Word{0, 0, 2}, Word{1, 0, 2}, Word{2, 0, 2}, Word{3, 3, 5}, Word{4, 3, 5}, Word{5, 5, 0},
                   Word{9, 5, 0}}) {
        auto [left, right] = field->wordUnderCursor(w.at);
        EXPECT_EQ(left, w.left) << w.at;
        EXPECT_EQ(right, w.right) << w.at;
    }
}

TEST_F(TextFieldTest, SetTextAndChangeEventsOfSetters) {
    // A null string is stored as an empty one, so getText() does not return null.
    field->setText(String());
    EXPECT_EQ(field->getText(), u"");
    EXPECT_FALSE(field->getText().isNull());
    field->setText(u"AV");
    EXPECT_EQ(field->getCursorPosition(), 0);
    EXPECT_EQ(changes->count, 0);  // programmatic changes are quiet by default
    field->setProgrammaticChangeEvents(true);
    // Setting the text it already has is no change and fires nothing, even with events switched
    // on.
    field->setText(u"AV");
    EXPECT_EQ(changes->count, 0);
    changes->veto = true;
    // The veto also covers setters: the event is fired and counted, then the old text comes back.
    field->setText(u"x");
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(field->getText(), u"AV");
    changes->veto = false;
    field->appendText(u"l");
    EXPECT_EQ(field->getText(), u"AVl");
    EXPECT_EQ(field->getCursorPosition(), 3);
}

TEST_F(TextFieldTest, CursorKeysSelectionsAndWordJumps) {
    field->setText(u"AV xl Al");
    field->setCursorPosition(8);
    press(Keys::LEFT);
    EXPECT_EQ(field->getCursorPosition(), 7);
    press(Keys::HOME);
    EXPECT_EQ(field->getCursorPosition(), 0);
    press(Keys::LEFT);  // clamped
    EXPECT_EQ(field->getCursorPosition(), 0);
    press(Keys::END);
    EXPECT_EQ(field->getCursorPosition(), 8);

    hold(kUsageShift);
    // The shift selection starts from the cursor at 8 and reaches back to 6, which covers "Al".
    press(Keys::LEFT);
    press(Keys::LEFT);
    release(kUsageShift);
    EXPECT_EQ(field->getSelection(), u"Al");
    press(Keys::RIGHT);  // a move without shift ends the selection
    EXPECT_EQ(field->getSelection(), u"");

    hold(kUsageControl);
    // Jumps to the left stop at the starts of words, 6 and then 3. The jump to the right stops at
    // the end of "xl", 5.
    press(Keys::LEFT);
    EXPECT_EQ(field->getCursorPosition(), 6);
    press(Keys::LEFT);
    EXPECT_EQ(field->getCursorPosition(), 3);
    press(Keys::RIGHT);
    EXPECT_EQ(field->getCursorPosition(), 5);
    release(kUsageControl);

    // Password mode: no word jumps.
    field->setPasswordMode(true);
    hold(kUsageControl);
    // The cursor moves one character, from 5 to 4. A jump to 3 would give away where the masked
    // word begins.
    press(Keys::LEFT);
    release(kUsageControl);
    EXPECT_EQ(field->getCursorPosition(), 4);
}

TEST_F(TextFieldTest, ClipboardShortcutsAndPasswordMode) {
    auto clipboard = backend::Ruv::app->getClipboard();
    // A known value, so that the later checks show whether a copy or cut really wrote to the
    // clipboard.
    clipboard->setContents(u"-");
    field->setText(u"AVxl");
    field->setSelection(1, 3);
    withKey(kUsageControl, Keys::C);
    EXPECT_EQ(clipboard->getContents(), u"Vx");
    withKey(kUsageControl, Keys::X);
    EXPECT_EQ(field->getText(), u"Al");
    EXPECT_EQ(changes->count, 1);  // a cut by key fires
    // After the cut the cursor is at 1 in "Al". The first paste gives "AVxl" with the cursor at 3,
    // the second "AVxVxl".
    withKey(kUsageControl, Keys::V);
    withKey(kUsageControl, Keys::V);
    EXPECT_EQ(field->getText(), u"AVxVxl");
    withKey(kUsageControl, Keys::A);
    EXPECT_EQ(field->getSelection(), u"AVxVxl");

    field->setPasswordMode(true);
    // The whole text is still selected, so copy and cut would have something to take. The
    // clipboard keeping its "-" shows that password mode refuses both.
    clipboard->setContents(u"-");
    withKey(kUsageControl, Keys::C);
    withKey(kUsageControl, Keys::X);
    EXPECT_EQ(clipboard->getContents(), u"-");
    EXPECT_EQ(field->getText(), u"AVxVxl");
    EXPECT_EQ(field->display(), std::u16string(6, TextField::BULLET));
    // Masked positions keep their character; new ones take the new one.
    field->setPasswordCharacter(u'x');
    field->appendText(u"AA");
    EXPECT_EQ(field->display(), std::u16string(6, TextField::BULLET) + u"xx");
    // A font without the mask character masks with '*', else with a glyph it has (the
    // first: 'A'); the text itself never shows.
    g2d::BitmapFontData& data = *font->getData();
    Ref<g2d::Glyph> missing = data.missingGlyph;
    data.missingGlyph = nullptr;
    field->setPasswordCharacter(u'#');
    field->appendText(u"V");
    EXPECT_EQ(field->display(), std::u16string(6, TextField::BULLET) + u"xxA");
    // Lends '*' the glyph of x, so the font now counts as having the usual substitute for a mask
    // character it lacks.
    data.setGlyph(u'*', Ref<g2d::Glyph>(data.getGlyph(u'x')));
    field->appendText(u"l");
    EXPECT_EQ(field->display(), std::u16string(6, TextField::BULLET) + u"xxA*");
    field->setPasswordCharacter(TextField::BULLET);
    // Both positions were masked with bullets earlier and keep them, even across switching the
    // mode off and on. The V appended afterwards is a new position, so it gets the substitute '*'.
    field->setText(u"VV");
    EXPECT_EQ(field->display(), std::u16string(2, TextField::BULLET));
    field->setPasswordMode(false);
    field->setPasswordMode(true);
    field->appendText(u"V");
    EXPECT_EQ(field->display(), std::u16string(2, TextField::BULLET) + u"*");
    // Undoes the changes to the shared font, but not before the last mask has been built.
    data.setGlyph(u'*', nullptr);
    data.missingGlyph = missing;
}

TEST_F(TextFieldTest, UndoRestoresTheTextBeforeATypingBurst) {
    type(u"A");
    // The pause is longer than 750 ms, so the V starts a new burst and the text kept for undo is
    // "A".
    harness().advanceClock(1000 * kMs);
    type(u"V");
    harness().advanceClock(500 * kMs);
    type(u"x");  // within 750 ms of the V: one burst
    withKey(kUsageControl, Keys::Z);
    EXPECT_EQ(field->getText(), u"A");
    withKey(kUsageControl, Keys::Z);  // a second undo redoes
    EXPECT_EQ(field->getText(), u"AVx");

    field->setText(u"");
    harness().advanceClock(1000 * kMs);
    type(u"A");
    // At 800 ms the V no longer belongs to the burst of the A, so undo takes back the V alone.
    harness().advanceClock(800 * kMs);
    type(u"V");
    withKey(kUsageControl, Keys::Z);
    EXPECT_EQ(field->getText(), u"A");
}

TEST_F(TextFieldTest, HeldKeyRepeatsAfterTheInitialDelayUntilReleased) {
    field->setText(u"AVxlAVxlAVxl");
    field->setCursorPosition(0);
    stage->keyDown(Keys::RIGHT);
    EXPECT_EQ(field->getCursorPosition(), 1);
    // Frames of 1/60 s: the first repeat comes after 0.4 s, the next ones every 0.1 s.
    stepFrames(20);
    // 20 frames are about 0.33 s, still short of the 0.4 s delay.
    EXPECT_EQ(field->getCursorPosition(), 1);
    const int first = stepUntil([&] { return field->getCursorPosition() == 2; });
    // The first repeat is due around frame 24, about 4 frames after the 20 already run, and the
    // next ones 6 frames apart. The lower bounds allow one frame less, the upper ones leave room
    // for a timer thread that posts late.
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 20);
    const int second = stepUntil([&] { return field->getCursorPosition() == 3; });
    EXPECT_GE(second, 5);
    EXPECT_LE(second, 20);
    stage->keyUp(Keys::RIGHT);
    // Half a second, enough for several repeats had the release not stopped them.
    stepFrames(30);
    EXPECT_EQ(field->getCursorPosition(), 3);

    // Losing the focus stops it at the next draw.
    stage->keyDown(Keys::LEFT);
    EXPECT_EQ(field->getCursorPosition(), 2);
    stage->setKeyboardFocus(nullptr);
    stage->draw();
    stepFrames(60);
    EXPECT_EQ(field->getCursorPosition(), 2);
}

TEST_F(TextFieldTest, TapsPlaceTheCursorAndSelectWordsOrAll) {
    field->setText(u"AV xl");
    stage->draw();  // scrolling offsets and glyph positions are in place after a draw
    const auto& p = field->positions();
    // Five characters have six positions, the start of each and the end of the last. This is an
    // ASSERT because the next lines index into the array.
    ASSERT_EQ(p.size, 6);
    // Slightly past the middle of the first glyph, so the nearest place for the cursor is behind
    // it, at 1.
    const float insideFirstWord = (p.items[0] + p.items[1]) / 2 + 0.2f;
    tapAt(insideFirstWord);
    EXPECT_EQ(field->getCursorPosition(), 1);
    EXPECT_FALSE(field->selecting());
    // The taps at one spot form a series: the first places the cursor, the second selects the
    // word, the third everything, and the fourth clears the selection.
    tapAt(insideFirstWord);
    EXPECT_EQ(field->getSelection(), u"AV");
    tapAt(insideFirstWord);
    EXPECT_EQ(field->getSelection(), u"AV xl");
    tapAt(insideFirstWord);
    EXPECT_EQ(field->getSelection(), u"");

    // A secondary button is refused even when the listener takes any button, and leaves
    // no press behind that would block the next touch.
    auto* listener = static_cast<scene2d::utils::ClickListener*>(field->getDefaultInputListener());
    listener->setButton(-1);
    math::Vector2 v(10, 10);
    field->localToStageCoordinates(v);
    stage->stageToScreenCoordinates(v);
    EXPECT_FALSE(stage->touchDown(num::round(v.x), num::round(v.y), 0, 1));
    EXPECT_FALSE(listener->isPressed());

    // A second's pause ends the series, so the next two taps count as a single and a double tap.
    harness().advanceClock(1000 * kMs);
    tapAt(55);  // after the last character
    tapAt(55);
    EXPECT_EQ(field->getCursorPosition(), 5);
    // This fits wordUnderCursor(), which gives 5 and 0 at the end of the text: as a selection the
    // ends are swapped, and everything is selected.
    EXPECT_EQ(field->getSelection(), u"AV xl");
}

TEST_F(TextFieldTest, AlignmentAndScrollingKeepTheFieldFilled) {
    field->setText(u"Axl");  // (the test font kerns V before A oddly)
    const float last = field->positions().items[3];
    struct Case {
        int32_t align;
        float textOffset;
    };
    const float free = 60 - last - field->firstGlyphX();
    // The values 8, 16 and 1 align left, right and centre: all the free space is on the right, all
    // on the left, or half on each side. The centred offset is rounded to a whole unit.
    for (Case c : {Case{8, 0}, Case{16, free}, Case{1, static_cast<float>(num::round(free * 0.5f))}}) {
        field->setAlignment(c.align);
        field->offsets();
        EXPECT_FLOAT_EQ(field->textX(), c.textOffset) << c.align;
    }
    field->setAlignment(8);

    // A long text scrolled to its end; deleting from there scrolls back so the right edge
    // stays within one glyph of the field's.
    field->setText(u"AxAxAxAxAxAxAxAxAxAx");
    field->setCursorPosition(20);
    field->offsets();
    EXPECT_EQ(field->visibleEnd(), 20);
    // The scroll offset is negative when the text has moved left, so below -60 means by more than
    // a field's width.
    EXPECT_LT(field->scroll(), -60);
    field->setCursorPosition(12);
    // Eight forward deletes from 12 remove the characters 12 to 19, so the cursor is at the end of
    // what remains.
    type(u"\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f");
    ASSERT_EQ(field->getText(), u"AxAxAxAxAxAx");
    field->offsets();
    const auto& p = field->positions();
    // The end of the text in field coordinates: the last glyph position plus the negative scroll
    // offset. If the old offset were kept, this edge would lie well left of 60 and leave a gap.
    const float rightEdge = p.items[p.size - 1] + field->scroll();
    EXPECT_LE(rightEdge, 60);
    EXPECT_GT(rightEdge, 60 - (p.items[1] - p.items[0]) - 1);
    EXPECT_EQ(field->visibleEnd(), 12);
}

TEST_F(TextFieldTest, BuiltFromASkinStyle) {
    auto skin = make<Skin>();
    // A field built without a style name takes the style called "default".
    skin->add(u"default", style);
    auto other = make<TextField::TextFieldStyle>(*style);
    other->focusedFontColor = graphics::Color(1, 0, 0, 1);
    skin->add(u"red", other);
    auto plain = make<TextField>(u"A", skin);
    auto red = make<TextArea>(u"V", skin, u"red");
    EXPECT_EQ(plain->getStyle(), style.get());
    EXPECT_EQ(red->getStyle(), other.get());
    EXPECT_EQ(other->font, style->font);  // the copy shares the font
    EXPECT_FLOAT_EQ(plain->getWidth(), 150);
    // The descent is negative, so subtracting it twice makes the field taller than the capitals.
    EXPECT_FLOAT_EQ(plain->getHeight(), font->getCapHeight() - font->getDescent() * 2);
    // Just the styles were added to the skin, not the font, which later tests still use.
    skin->dispose();
}

TEST_F(TextFieldTest, DrawnTextAndHintShowInsideTheField) {
    field->setPosition(4, 4);
    // Clears, draws the stage and reads back a rectangle given in stage units from the bottom
    // left. Returns how many of its pixels are bright and how many are mid grey.
    auto countLit = [&](int32_t x0, int32_t y0, int32_t w, int32_t h) {
        backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->draw();
        // The frame buffer can have more pixels than the screen has units, so the rectangle is
        // scaled before it is read.
        const float scale = static_cast<float>(gl->width()) / static_cast<float>(backend::Ruv::graphics->getWidth());
        auto px = harness().readPixels(num::f2i(static_cast<float>(x0) * scale), num::f2i(static_cast<float>(y0) * scale),
                                       num::f2i(static_cast<float>(w) * scale), num::f2i(static_cast<float>(h) * scale));
        int lit = 0, grey = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            if (px[i] > 200) lit++;
            // Grey 0.7 comes out as about 178 of 255, inside this range with margin on both sides.
            // Comparing red with green keeps tinted pixels out.
            if (px[i] > 120 && px[i] < 220 && px[i] == px[i + 1]) grey++;
        }
        return std::make_pair(lit, grey);
    };
    field->setText(u"AVA");
    stage->setKeyboardFocus(nullptr);
    auto [inside, insideGrey] = countLit(4, 4, 60, 20);
    // The field covers heights 4 to 24, so this strip from 30 up lies above it and must stay dark.
    auto [outside, outsideGrey] = countLit(0, 30, 60, 18);
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);
    (void)insideGrey;
    (void)outsideGrey;

    // Empty and not focused: the hint in grey 0.7.
    field->setText(u"");
    field->setMessageText(u"VA");
    auto [hintWhite, hintGrey] = countLit(4, 4, 60, 20);
    EXPECT_GT(hintGrey, 3);
    (void)hintWhite;
    // Focused, the hint is gone.
    stage->setKeyboardFocus(field.get());
    field->setBlinkTime(100);
    auto [focusedLit, focusedGrey] = countLit(4, 4, 60, 20);
    EXPECT_EQ(focusedGrey, 0);
    (void)focusedLit;
}

// The single-line field of the base fixture stays on the stage, but the area takes the focus. The
// changes and typed listeners are still attached to the field, not to the area.
class TextAreaTest : public TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        area = make<Area>(u"", style);
        // Exactly three lines high, which the scrolling and drawing tests count on.
        area->setBounds(0, 0, 60, 3 * font->getLineHeight());
        stage->addActor(area);
        stage->setKeyboardFocus(area.get());
    }
    Ref<Area> area;
};

TEST_F(TextAreaTest, LinesBreakAtNewlinesAndWords) {
    struct Case {
        std::u16string text;
        std::vector<int32_t> breaks;
        int32_t lines;
    };
    // A newline at the end opens an empty line that has no pair of its own, so "AV\n" has one pair
    // but two lines. An empty text has neither.
    for (const Case& c : {Case{u"AV\nxl", {0, 2, 3, 5}, 2}, Case{u"AV\n", {0, 2}, 2}, Case{u"", {}, 0}}) {
        area->setText(String(c.text));
        area->offsets();
        EXPECT_EQ(area->breaks(), c.breaks);
        EXPECT_EQ(area->getLines(), c.lines);
    }
    // A word wider than the box breaks before the overflowing character; a line with a
    // blank breaks after it.
    g2d::GlyphLayout measure;
    measure.setText(*font, u"AAAA");
    // Four A's fit and the half unit absorbs rounding, while a fifth does not fit. Six A's
    // therefore break at 4, and "AA AAA" breaks at 3, behind the blank.
    area->setWidth(measure.width + 0.5f);
    area->setText(u"AAAAAA");
    area->offsets();
    EXPECT_EQ(area->breaks(), (std::vector<int32_t>{0, 4, 4, 6}));
    area->setText(u"AA AAA");
    area->offsets();
    EXPECT_EQ(area->breaks(), (std::vector<int32_t>{0, 3, 3, 6}));
}

TEST_F(TextAreaTest, DrawsEachVisibleLineBelowThePrevious) {
    // The field has the same origin as the area, so it is taken away to leave the area's own
    // pixels to count.
    field->remove();
    area->setText(u"AA\n\nxl");
    area->selectAll();
    backend::Ruv::gl->glClearColor(0, 0, 0, 1);
    backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    stage->draw();
    EXPECT_EQ(area->getLinesShowing(), 3);
    // Rows of lit pixels per line band, from the top of the area down.
    const int32_t w = gl->width(), h = gl->height();
    const float scale = static_cast<float>(w) / static_cast<float>(backend::Ruv::graphics->getWidth());
    auto px = harness().readPixels(0, 0, w, h);
    auto litInBand = [&](int line) {
        const float top = area->getHeight() - static_cast<float>(line) * font->getLineHeight();
        const int32_t y0 = num::f2i((top - font->getLineHeight()) * scale), y1 = num::f2i(top * scale);
        int lit = 0;
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); y++)
            for (int32_t x = 0; x < num::f2i(60 * scale); x++)
                if (px[static_cast<size_t>((y * w + x) * 4)] > 200) lit++;
        return lit;
    };
    const int first = litInBand(0), empty = litInBand(1), third = litInBand(2);
    EXPECT_GT(first, 100);
    EXPECT_GT(third, 100);
    // Compared as a ratio because glyphs may reach a little into the neighbouring line. Fewer than
    // a tenth of the pixels of a written line are allowed.
    EXPECT_LT(empty * 10, std::min(first, third));  // the empty line: at most a glyph's overhang
    EXPECT_EQ(litInBand(3), 0);                     // below the area
}

TEST_F(TextAreaTest, UpAndDownKeepTheColumnAndStopAtTheEnds) {
    // The lines start at 0, 6 and 8. From column 3, down goes to 7, where the one-character line
    // ends, and then to 8 + 3 = 11, so the short line does not overwrite the remembered column.
    area->setText(u"AVxlA\nA\nAVxlA");
    area->offsets();
    area->setCursorPosition(3);
    area->showCursor();
    press(Keys::DOWN);
    EXPECT_EQ(area->getCursorLine(), 1);
    EXPECT_EQ(area->getCursorPosition(), 7);  // the end of the short line
    press(Keys::DOWN);
    EXPECT_EQ(area->getCursorLine(), 2);
    EXPECT_EQ(area->getCursorPosition(), 11);  // back at the remembered column
    press(Keys::DOWN);
    EXPECT_EQ(area->getCursorPosition(), 13);  // the end of the text
    // Two steps lead from the last line to the first. The third has no line above and goes to the
    // start of the text.
    for (int i = 0; i < 3; i++) press(Keys::UP);
    EXPECT_EQ(area->getCursorPosition(), 0);
    EXPECT_EQ(area->getCursorLine(), 0);
}

TEST_F(TextAreaTest, EnterInsertsNewlinesAndTypingScrollsByLines) {
    // In a single-line field this flag makes Enter move the focus. The area inserts a newline all
    // the same, and stores \r as \n.
    UIUtils::isIos = true;
    type(u"A\rV\nx\nl");
    EXPECT_EQ(area->getText(), u"A\nV\nx\nl");
    area->offsets();
    EXPECT_EQ(area->getLinesShowing(), 3);
    EXPECT_EQ(area->getCursorLine(), 3);
    EXPECT_EQ(area->getFirstLineShowing(), 1);
    // HOME stops at the start of the current line, where the l is at index 6. With control held it
    // goes to the start of the text.
    press(Keys::HOME);
    EXPECT_EQ(area->getCursorPosition(), 6);
    hold(kUsageControl);
    press(Keys::HOME);
    release(kUsageControl);
    EXPECT_EQ(area->getCursorPosition(), 0);
    area->showCursor();
    EXPECT_EQ(area->getFirstLineShowing(), 0);
}

}  // namespace
}  // namespace ruv::ui::test_text_field
