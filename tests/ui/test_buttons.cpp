// Buttons: state drawables and colours by the state order, clicks that toggle and
// fire vetoable change events, programmatic changes, disabled buttons, button groups
// (minimum, maximum, uncheck last), pressed offsets while drawing, and the layout of
// text, image and check-box buttons.
#include "engine/scene2d/ChangeListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ImageTextButton.h"
#include "engine/ui/TextButton.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui/buttons_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_buttons {

using namespace ruv;
using namespace ruv::ui;
using graphics::Color;
using scene2d::Actor;
using scene2d::utils::Drawable;
using test::fill;

namespace {

// A button whose pressed, over and focus states are set by the test.
template <class B>
class Stated : public B {
public:
    using B::B;
    // These stand in for real input: the overrides below return them, so a test reaches any mix of
    // states without touches or a stage.
    bool pressed = false, over = false, focused = false;
    bool isPressed() const override { return pressed; }
    bool isOver() const override { return over; }
    bool hasKeyboardFocus() const override { return focused; }
};

// Records every change event with the button's checked state at that moment.
class Changes : public scene2d::ChangeListener {
public:
    // The log is borrowed, not owned, so it must outlive the listener. Several listeners may share
    // one log, which then shows the order of events across buttons.
    explicit Changes(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // The entry is written before the veto, so a refused change still logs the state the button
    // had while the event ran: checking "b" under a veto logs "b+", though the button ends up
    // unchecked.
    void changed(ChangeEvent& event, Actor* actor) override {
        // An actor that is not a button gives null here and is logged with "-".
        auto* button = dynamic_cast<Button*>(actor);
        log->push_back(name + (button && button->isChecked() ? "+" : "-"));
        if (veto) event.cancel();
    }
    std::vector<std::string>* log;
    std::string name;
    bool veto = false;
};

// Filled by position in the tests below, so the order of the fields matters: {false, false, true,
// true, false} means hovered and checked.
struct State {
    bool disabled, pressed, over, checked, focused;
};

// Fixture for all the button tests. The font is made once and shared by the whole suite; buttons,
// styles and groups are made anew in each test.
class ButtonTest : public test::SceneTest {
protected:
    static void SetUpTestSuite() {
        test::sceneHarness();
        font = test::tinyFont();
    }
    static void TearDownTestSuite() {
        // Disposed explicitly and then dropped, since the static reference would otherwise hold
        // the font until the program ends.
        font->dispose();
        font = nullptr;
    }

    // Works on Stated buttons, as it writes their public state fields. Every field is set each
    // time, so nothing carries over from the previous case.
    template <class B>
    void apply(B& button, const State& s) {
        button.setDisabled(s.disabled);
        button.pressed = s.pressed;
        button.over = s.over;
        button.focused = s.focused;
        // Switched off first so that setting the checked state fires no change event. It stays off
        // on this button afterwards.
        button.setProgrammaticChangeEvents(false);
        button.setChecked(s.checked);
    }

    // A button on the stage at (10, 10), 20 x 10.
    Ref<Button> stagedButton(const Ref<Button::ButtonStyle>& style) {
        // The button covers x 10 to 30 and y 10 to 20, which is why the tests touch it at (15,
        // 15).
        auto button = make<Button>(style);
        button->setBounds(10, 10, 20, 10);
        stage->addActor(button);
        return button;
    }
    // Press and release at the same point, with no movement in between.
    void click(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
    // Returns the listener so that a test can switch its veto on and off later. All watched
    // buttons write to the fixture's one log.
    Ref<Changes> watch(Button& button, const char* name) {
        auto changes = make<Changes>(&log, name);
        button.addListener(changes);
        return changes;
    }

    static inline Ref<g2d::BitmapFont> font;
};

// Each case gives a state, clears some style drawables and names the drawable that must win.
// Together they fix both the priority of the states and the fallback when a drawable is missing.
TEST_F(ButtonTest, BackgroundFollowsTheStateOrder) {
    auto style = make<Button::ButtonStyle>();
    // Parallel to the fields array below: index i must mean the same drawable in both, and the
    // loops rely on there being nine.
    const char16_t* names[] = {u"up", u"down", u"over", u"focused", u"disabled", u"checked", u"checkedOver",
                               u"checkedDown", u"checkedFocused"};
    // Pointers to the style's own fields, so assigning through them changes the style that the
    // button already uses.
    Ref<Drawable>* fields[] = {&style->up, &style->down, &style->over, &style->focused, &style->disabled,
                               &style->checked, &style->checkedOver, &style->checkedDown, &style->checkedFocused};
    // Each drawable carries its field's name, which its toString() gives back, so a case can tell
    // which one was chosen.
    for (int i = 0; i < 9; i++) *fields[i] = fill(Color::WHITE, 0, 0, names[i]);
    auto button = make<Stated<Button>>(style);

    // One row of the table. The drawables in absent are cleared for that row alone.
    struct Case {
        State state;
        std::vector<const char16_t*> absent;  // style fields cleared for this case
        const char16_t* expected;             // null: none
    };
    // For example, pressed, hovered and checked gives checkedDown, since pressed comes before
    // hovered. Take checkedDown away and the plain down is used, not checkedOver or checked.
    const Case cases[] = {
        {{false, false, false, false, false}, {}, u"up"},
        {{true, true, true, true, true}, {}, u"disabled"},
        {{true, true, false, false, false}, {u"disabled"}, u"down"},
        {{false, true, true, true, false}, {}, u"checkedDown"},
        {{false, true, false, true, false}, {u"checkedDown"}, u"down"},
        {{false, false, true, true, true}, {}, u"checkedOver"},
        {{false, false, true, false, false}, {}, u"over"},
        // Checked and hovered without checkedOver: focus first, then checked, then over.
        {{false, false, true, true, true}, {u"checkedOver"}, u"checkedFocused"},
        {{false, false, true, true, false}, {u"checkedOver"}, u"checked"},
        {{false, false, true, true, false}, {u"checkedOver", u"checked"}, u"over"},
        {{false, false, false, true, false}, {u"checked"}, u"up"},
        {{false, false, false, false, true}, {}, u"focused"},
        {{false, false, false, false, false}, {u"up"}, nullptr},
    };
    for (const Case& c : cases) {
        // Restores all nine drawables, because the case before may have cleared some.
        for (int i = 0; i < 9; i++) *fields[i] = fill(Color::WHITE, 0, 0, names[i]);
        for (const char16_t* absent : c.absent)
            for (int i = 0; i < 9; i++)
                if (String(absent) == names[i]) *fields[i] = nullptr;
        apply(*button, c.state);
        Ref<Drawable> drawable = button->getBackgroundDrawable();
        // Names the expected drawable in any failure message; the null check is needed because the
        // last case expects none.
        SCOPED_TRACE(c.expected ? String(c.expected).toUtf8() : "none");
        if (!c.expected) {
            EXPECT_FALSE(drawable);
        } else {
            // An assertion that stops the test, since the next line dereferences the drawable.
            ASSERT_TRUE(drawable);
            EXPECT_EQ(drawable->toString(), String(c.expected));
        }
    }
}

// Colours and images are looked up in the live style at each call, so the test edits the style
// between checks without setting it again.
TEST_F(ButtonTest, FontColoursAndImagesUseTheSameOrder) {
    auto style = make<TextButton::TextButtonStyle>(nullptr, nullptr, nullptr, font);
    style->fontColor = Color::WHITE;
    style->overFontColor = Color::RED;
    style->checkedFontColor = Color::GREEN;
    style->focusedFontColor = Color::BLUE;
    auto button = make<Stated<TextButton>>(String(u"ok"), style);
    // Hovered, checked and focused at once: the checked colour beats both the over and the focused
    // colour when no combined colour is set.
    apply(*button, {false, false, true, true, true});
    EXPECT_EQ(button->getFontColor(), Color::GREEN);  // no checked-over or checked-focused colour
    apply(*button, {false, false, false, false, true});
    EXPECT_EQ(button->getFontColor(), Color::BLUE);
    apply(*button, {true, false, false, false, false});
    EXPECT_EQ(button->getFontColor(), Color::WHITE);  // no disabled colour: the plain one
    // The button is still disabled here. With neither a disabled nor a plain colour left, the
    // result is empty rather than some default.
    style->fontColor.reset();
    EXPECT_FALSE(button->getFontColor().has_value());

    auto imageStyle = make<ImageButton::ImageButtonStyle>();
    imageStyle->imageUp = fill(Color::WHITE, 4, 4, u"imageUp");
    imageStyle->imageChecked = fill(Color::WHITE, 4, 4, u"imageChecked");
    imageStyle->imageOver = fill(Color::WHITE, 4, 4, u"imageOver");
    auto imageButton = make<Stated<ImageButton>>(imageStyle);
    apply(*imageButton, {false, false, false, true, true});
    EXPECT_EQ(imageButton->getImageDrawable()->toString(), u"imageChecked");  // no focus step for images
    // With the checked image gone, a checked and hovered button falls through to the over image.
    imageStyle->imageChecked = nullptr;
    apply(*imageButton, {false, false, true, true, false});
    EXPECT_EQ(imageButton->getImageDrawable()->toString(), u"imageOver");
    // Puts the chosen drawable into the image actor. It is called directly because this button is
    // never drawn.
    imageButton->updateImage();
    EXPECT_EQ(imageButton->getImage()->getDrawable(), imageStyle->imageOver);
}

// Covers who may fire a change event: clicks, which a listener can undo, and calls from code,
// which depend on a setting or an explicit argument.
TEST_F(ButtonTest, ClickTogglesAndFiresAVetoableChange) {
    auto button = stagedButton(make<Button::ButtonStyle>());
    auto changes = watch(*button, "b");
    click(15, 15);
    EXPECT_TRUE(button->isChecked());
    click(15, 15);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(log, (std::vector<std::string>{"b+", "b-"}));

    changes->veto = true;
    click(15, 15);
    EXPECT_FALSE(button->isChecked());  // undone
    EXPECT_EQ(log.back(), "b+");        // the listener saw the new state

    // Programmatic changes fire only while programmatic events are on; clicks always do.
    changes->veto = false;
    log.clear();
    button->setProgrammaticChangeEvents(false);
    // Two silent changes, on and off again, so the button ends unchecked with an empty log and the
    // click that follows logs "b+".
    button->setChecked(true);
    button->toggle();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->isChecked());
    click(15, 15);
    EXPECT_EQ(log, (std::vector<std::string>{"b+"}));
    // The second argument asks for the event explicitly and overrides the setting, which is still
    // off.
    button->setChecked(false, true);
    EXPECT_EQ(log.size(), 2u);
    button->setChecked(false, true);  // unchanged: nothing
    EXPECT_EQ(log.size(), 2u);
}

// The three offsets in play are told apart by pixels: 0 at rest, 1 for unpressed and 3 for
// pressed.
TEST_F(ButtonTest, DisabledButtonIgnoresClicksAndDrawsUnpressed) {
    auto style = make<Button::ButtonStyle>(fill(Color::RED, 20, 10), fill(Color::GREEN), nullptr);
    style->disabled = fill(Color::BLUE);
    style->pressedOffsetX = 3;
    style->unpressedOffsetX = 1;
    auto button = stagedButton(style);
    auto child = make<test::ColorActor>();
    child->setSize(2, 2);
    button->add(child);
    // Lays the child out now, so that the resting position read below is final.
    button->validate();
    button->setDisabled(true);
    touchDown(15, 15);
    // A disabled button still reports the press; the disabled look and offset come from the
    // drawing side.
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getBackgroundDrawable(), style->disabled);
    // Taken before drawing and relative to the button, hence the 10 added when pixels are read.
    float restX = child->getX();
    clearScreen();
    stage->draw();
    // The unpressed offset while pressed: the child drew 1 to the right.
    EXPECT_EQ(pixelAt(10 + restX + 1.5f, 15), 0xffffffffu);
    // Half a pixel right of the resting edge is still the blue background, because the child, 2
    // wide, now spans 1 to 3. With the pressed offset of 3 the pixel at 1.5 would be blue as well.
    EXPECT_EQ(pixelAt(10 + restX + 0.5f, 15), 0x0000ffffu);
    touchUp(15, 15);
    EXPECT_FALSE(button->isChecked());
    // The offset is gone again once drawing is over.
    EXPECT_EQ(child->getX(), restX);
}

// Drawing shifts the children and then puts them back, so the shift can be seen from inside a
// child's draw but not from outside.
TEST_F(ButtonTest, PressedOffsetMovesChildrenOnlyWhileDrawing) {
    auto style = make<Button::ButtonStyle>(fill(Color::RED, 20, 10), fill(Color::GREEN), nullptr);
    style->pressedOffsetX = 1;
    style->pressedOffsetY = -1;
    auto button = stagedButton(style);
    // Notes its own position at each draw, the one moment when the offset is applied.
    struct Probe : test::ColorActor {
        std::vector<float> seen;
        void draw(g2d::Batch& batch, float parentAlpha) override {
            seen.push_back(getX());
            seen.push_back(getY());
            ColorActor::draw(batch, parentAlpha);
        }
    };
    auto probe = make<Probe>();
    probe->setSize(2, 2);
    button->add(probe);
    button->validate();
    // The laid-out position, compared at the end to show that two draws left no drift.
    const float x = probe->getX(), y = probe->getY();

    clearScreen();
    stage->draw();
    EXPECT_EQ(pixelAt(20, 18), 0xff0000ffu);  // up: red face
    touchDown(15, 15);
    clearScreen();
    stage->draw();
    EXPECT_EQ(pixelAt(20, 18), 0x00ff00ffu);  // pressed: green face
    // Two draws with two values each. It must hold before the elements up to index 3 are read.
    ASSERT_EQ(probe->seen.size(), 4u);
    // Drawn relative to the first, unpressed draw: one right, one down.
    EXPECT_EQ(probe->seen[2], probe->seen[0] + 1);
    EXPECT_EQ(probe->seen[3], probe->seen[1] - 1);
    // Back at the laid-out position even though the button is still held down.
    EXPECT_EQ(probe->getX(), x);
    EXPECT_EQ(probe->getY(), y);
    touchUp(15, 15);
}

// With the default limits one button stays checked: choosing another unchecks the first, and the
// checked one can't be clicked off.
TEST_F(ButtonTest, GroupWithDefaultsActsAsRadioButtons) {
    auto a = stagedButton(make<Button::ButtonStyle>());
    auto b = make<Button>(make<Button::ButtonStyle>());
    b->setBounds(40, 10, 20, 10);
    stage->addActor(b);
    watch(*a, "a");
    watch(*b, "b");
    auto group = make<ButtonGroup>();
    group->add(a);
    group->add(b);
    EXPECT_TRUE(a->isChecked());  // the first member fills the minimum
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(a->getButtonGroup(), group.get());
    // Drops whatever joining the group logged, so that the next check sees the click alone.
    log.clear();

    click(45, 15);
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));  // the previous choice goes first
    EXPECT_EQ(group->getChecked(), b);
    EXPECT_EQ(group->getCheckedIndex(), 1);
    click(45, 15);  // the minimum keeps it checked, without an event
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(log.size(), 2u);

    // Unlike a click, this goes below the minimum and leaves nothing checked; the index is then
    // -1.
    group->uncheckAll();
    EXPECT_EQ(group->getAllChecked().size, 0);
    EXPECT_EQ(group->getCheckedIndex(), -1);
}

TEST_F(ButtonTest, GroupLimitsAndVetoes) {
    std::vector<Ref<Button>> buttons;
    for (int i = 0; i < 3; i++) buttons.push_back(make<Button>(make<Button::ButtonStyle>()));
    // Checked before joining, so the group's minimum is already met and the first member needs no
    // help.
    buttons[0]->setChecked(true);
    auto group = make<ButtonGroup>(std::initializer_list<Ref<Button>>{buttons[0], buttons[1], buttons[2]});
    EXPECT_TRUE(buttons[0]->isChecked());  // joining checks nothing more
    EXPECT_FALSE(buttons[1]->isChecked());

    // A maximum of 0 means none.
    group->setMaxCheckCount(0);
    // With no limit both join buttons[0], making three checked.
    buttons[1]->setChecked(true);
    buttons[2]->setChecked(true);
    EXPECT_EQ(group->getAllChecked().size, 3);

    group->setMaxCheckCount(2);
    // Lowered to 0 so that members can be unchecked freely from here on. After the next line
    // buttons[0] and buttons[1] are checked, which fills the new maximum of 2.
    group->setMinCheckCount(0);
    buttons[2]->setChecked(false);
    group->setUncheckLast(false);
    buttons[2]->setChecked(true);  // full and not allowed to uncheck: refused
    EXPECT_FALSE(buttons[2]->isChecked());

    // A vetoed change undoes the button, but the group keeps what it recorded and the
    // member it unchecked stays unchecked. The last checked (buttons[2]) was unchecked
    // since, so the most recently checked member still checked makes room.
    group->setUncheckLast(true);
    auto changes = watch(*buttons[2], "c");
    changes->veto = true;
    // Full with 0 and 1: the group unchecks 1, records 2, and then the veto turns 2 off again. The
    // group's list and the button's own state now disagree, as the checks below show.
    buttons[2]->setChecked(true);
    EXPECT_FALSE(buttons[2]->isChecked());
    EXPECT_FALSE(buttons[1]->isChecked());  // the last checked, unchecked to make room
    EXPECT_TRUE(group->getAllChecked().contains(buttons[2], true));

    // Removing a member cuts its link to the group but leaves its checked state alone.
    group->remove(buttons[0].get());
    EXPECT_EQ(buttons[0]->getButtonGroup(), nullptr);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(group->getButtons().size, 2);
    group->clear();
    EXPECT_EQ(buttons[1]->getButtonGroup(), group.get());  // the link stays

    // Wrapped in lambdas so that each call runs inside EXPECT_THROW and not while the list is
    // built.
    for (auto bad : std::initializer_list<std::function<void()>>{[&] { group->add(Ref<Button>()); },
                                                                  [&] { group->remove(nullptr); },
                                                                  [&] { group->setChecked(String()); }}) {
        EXPECT_THROW(bad(), ArgumentError);
    }
    // Drops the test's reference to the group. The buttons don't keep the group alive, and its end
    // clears the link they still had.
    group = nullptr;
    EXPECT_EQ(buttons[1]->getButtonGroup(), nullptr);  // until the group goes
    buttons[1]->setChecked(false);
}

// The plain button has no text to match, yet it can sit in the same group and is unchecked when a
// text button is chosen.
TEST_F(ButtonTest, GroupChecksTextButtonsByText) {
    auto style = make<TextButton::TextButtonStyle>(nullptr, nullptr, nullptr, font);
    auto plain = make<Button>(make<Button::ButtonStyle>());
    auto yes = make<TextButton>(String(u"yes"), style);
    auto no = make<TextButton>(String(u"no"), style);
    auto group = make<ButtonGroup>();
    group->add({plain, yes, no});
    EXPECT_TRUE(plain->isChecked());
    // No member has this text, so the current choice stays.
    group->setChecked(String(u"maybe"));
    EXPECT_TRUE(plain->isChecked());
    group->setChecked(String(u"no"));
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(plain->isChecked());
}

// Each preferred dimension is the larger of content and background. With a 30 by 5 drawable and an
// 8 by 12 child that gives 30 by 12.
TEST_F(ButtonTest, PreferredSizesCoverContentAndDrawables) {
    auto button = make<Button>(fill(Color::RED, 30, 5));
    EXPECT_EQ(button->getPrefWidth(), 30);
    EXPECT_EQ(button->getPrefHeight(), 5);
    // The constructor already sizes the button to its preferred size, with no layout pass.
    EXPECT_EQ(button->getWidth(), 30);
    auto child = make<test::ColorActor>();
    child->setSize(8, 12);
    button->add(child);
    EXPECT_EQ(button->getPrefWidth(), 30);
    EXPECT_EQ(button->getPrefHeight(), 12);
    EXPECT_EQ(button->getMinHeight(), 12);

    // A text button is its label, centred, filling the one cell.
    auto style = make<TextButton::TextButtonStyle>(nullptr, nullptr, nullptr, font);
    style->fontColor = Color::RED;
    auto text = make<TextButton>(String(u"abc"), style);
    Label* label = text->getLabel();
    // This style has no drawables, so the label alone decides the width.
    EXPECT_EQ(text->getPrefWidth(), label->getPrefWidth());
    EXPECT_EQ(text->getLabelCell()->getActor().get(), label);
    EXPECT_EQ(label->getStyle()->fontColor, Color::RED);
    EXPECT_EQ(label->getLabelAlign(), utils::Align::center);
    EXPECT_EQ(text->getText().toString(), u"abc");
    EXPECT_EQ(text->toString(), u"TextButton: abc");
    // A name, once set, replaces both the class name and the text.
    text->setName(String(u"named"));
    EXPECT_EQ(text->toString(), u"named");

    // Image and label spaced 3 apart.
    auto imageStyle = make<ImageTextButton::ImageTextButtonStyle>(nullptr, nullptr, nullptr, font);
    imageStyle->imageUp = fill(Color::WHITE, 6, 6);
    auto imageText = make<ImageTextButton>(String(u"abc"), imageStyle);
    imageText->validate();
    // The image's 6, the gap of 3 and the label's own width; there is no background to widen it.
    EXPECT_EQ(imageText->getPrefWidth(), 6 + 3 + imageText->getLabel()->getPrefWidth());
    EXPECT_EQ(imageText->getImage()->getDrawable(), imageStyle->imageUp);
    EXPECT_EQ(imageText->getImageCell()->getActor().get(), imageText->getImage());

    // The check box: image first, label left-aligned.
    auto checkStyle = make<CheckBox::CheckBoxStyle>(fill(Color::WHITE, 5, 5), fill(Color::GREEN, 5, 5), font,
                                                    std::nullopt);
    auto box = make<CheckBox>(String(u"abc"), checkStyle);
    // Just the image and the label.
    EXPECT_EQ(box->getChildren().size, 2);
    EXPECT_EQ(box->getChild(0), box->getImage());
    EXPECT_EQ(box->getImageCell()->getActor().get(), box->getImage());
    EXPECT_EQ(box->getLabel()->getLabelAlign(), utils::Align::left);
    EXPECT_EQ(box->getImage()->getDrawable(), checkStyle->checkboxOff);
    box->setChecked(true);
    // Staged so that stage->draw() reaches it; the image is compared after a draw, when it has
    // caught up with the state.
    stage->addActor(box);
    stage->draw();
    EXPECT_EQ(box->getImage()->getDrawable(), checkStyle->checkboxOn);
    box->setDisabled(true);
    // The box is still checked. As the one disabled drawable set here, this one is shown in place
    // of checkboxOn.
    checkStyle->checkboxOffDisabled = fill(Color::BLUE, 5, 5);
    stage->draw();
    EXPECT_EQ(box->getImage()->getDrawable(), checkStyle->checkboxOffDisabled);
}

// Each button class accepts its own style type or one derived from it, and rejects others with its
// own message, which is compared word for word.
TEST_F(ButtonTest, StylesAreCheckedByClass) {
    auto plain = make<Button::ButtonStyle>();
    auto textStyle = make<TextButton::TextButtonStyle>(nullptr, nullptr, nullptr, font);
    auto text = make<TextButton>(String(u"a"), textStyle);
    struct Case {
        std::function<void()> call;
        const char16_t* message;
    };
    auto checkStyle = make<CheckBox::CheckBoxStyle>(nullptr, nullptr, font, std::nullopt);
    auto box = make<CheckBox>(String(u"a"), checkStyle);
    auto image = make<ImageButton>(make<ImageButton::ImageButtonStyle>());
    auto imageTextStyle = make<ImageTextButton::ImageTextButtonStyle>(nullptr, nullptr, nullptr, font);
    auto imageText = make<ImageTextButton>(String(u"a"), imageTextStyle);
    auto button = make<Button>(plain);
    // A check box given null reports the wrong class, whereas a plain button given null reports
    // the null.
    const Case cases[] = {
        {[&] { button->setStyle(nullptr); }, u"style cannot be null."},
        {[&] { text->setStyle(plain); }, u"style must be a TextButtonStyle."},
        {[&] { box->setStyle(textStyle); }, u"style must be a CheckBoxStyle."},
        {[&] { box->setStyle(nullptr); }, u"style must be a CheckBoxStyle."},
        {[&] { image->setStyle(plain); }, u"style must be an ImageButtonStyle."},
        {[&] { imageText->setStyle(textStyle); }, u"style must be a ImageTextButtonStyle."},
        {[&] { text->setLabel(nullptr); }, u"label cannot be null."},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached when the call did not throw; the expected message tells which case it was.
            ADD_FAILURE() << String(c.message).toUtf8();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), String(c.message));
        }
    }
    // Handled apart from the table because a null style on a text button throws another error
    // type, and its message has no full stop.
    try {
        text->setStyle(nullptr);
        FAIL();
    } catch (const NullPointerError& e) {
        EXPECT_EQ(e.getMessage(), u"style cannot be null");
    }
    // The text-button style of a check box is accepted by the text button.
    text->setStyle(checkStyle);
    // The button holds the very object it was given, not a copy.
    EXPECT_EQ(text->getStyle(), checkStyle.get());
    // Copies own their colours.
    textStyle->fontColor = Color::RED;
    TextButton::TextButtonStyle copy(*textStyle);
    // Changes the original through its own colour. The copy must stay red, which it would not if
    // the two shared one colour.
    textStyle->fontColor->r = 0;
    EXPECT_EQ(copy.fontColor, Color::RED);
}

}  // namespace

}  // namespace test_buttons
