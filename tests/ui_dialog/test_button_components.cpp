// Buttons in dialogs, pressed through the stage: questions close themselves, use-once
// buttons ignore a second press during the fade, the negative button sits left of the
// positive one, close buttons keep closing with a listener of the caller, and dialog
// buttons grow with their dialog on small screens.
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

namespace test_button_components {

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using velmoria::test::press;
using namespace velmoria::ui;
using Dialog = VelmoriaComponentDialog;
using Type = Dialog::VelmoriaDialogType;
using List = std::vector<Ref<VelmoriaDialogComponentAdapter>>;
using Factory = VelmoriaComponentDialogFactory;

namespace {

class Counter : public ruv::scene2d::utils::ClickListener {
public:
    void clicked(ruv::scene2d::InputEvent&, float, float) override { ++clicks; }
    int clicks = 0;
};

std::string labelOf(SingleButtonContentDialogComponent& c) {
    return c.getButton()->getLabel().getText().toString().toUtf8();
}

using ButtonTest = velmoria::test::FactoryDialogTest;

}  // namespace

// Either button closes the question with the 0.2 s fade, the caller's listener is told
// once, and a use-once button ignores a second press during the fade; a question made
// with a positive listener only still closes on its negative button.
TEST_F(ButtonTest, QuestionsCloseThemselves) {
    struct Case {
        const char* name;
        bool pressPositive, useOnce, withNegativeListener;
        int expectedClicks;
    };
    const Case cases[] = {
        {"positive, use once, pressed twice", true, true, true, 1},
        {"negative, use once, pressed twice", false, true, true, 1},
        {"positive, pressable again, pressed twice", true, false, true, 2},
        {"negative without a listener", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto yes = make<Counter>(), no = make<Counter>();
        auto buttons = make<PositiveNegativeButtonContentDialogComponent>(
            yes, c.useOnce, no, c.useOnce);
        if (!c.withNegativeListener)
            buttons = make<PositiveNegativeButtonContentDialogComponent>(Ref<ruv::scene2d::EventListener>(yes));
        auto dialog = Factory::getInstance().createDialog(List{buttons, make<CenterPositionDialogComponent>()});
        dialog->show(400, 300, false);
        harness().step(2);
        auto& button = c.pressPositive ? *buttons->getSecondButton()->getButton() : *buttons->getFirstButton()->getButton();
        press(*stage, button);
        harness().step(3);
        EXPECT_TRUE(onStage(dialog));  // fading
        press(*stage, button);
        harness().step(20);
        EXPECT_FALSE(onStage(dialog));
        EXPECT_EQ((c.pressPositive ? yes : no)->clicks, c.expectedClicks);
        EXPECT_EQ((c.pressPositive ? no : yes)->clicks, 0);
    }
}

// The negative (red, cross) button is the left column, the positive one the right,
// 10 % of the dialog's width apart; the texts are the application's.
TEST_F(ButtonTest, NegativeLeftPositiveRight) {
    auto buttons = make<PositiveNegativeButtonContentDialogComponent>(make<Counter>(), make<Counter>());
    auto dialog = Factory::getInstance().createDialog(List{buttons});
    dialog->show(400, 300, false);
    harness().step(2);
    EXPECT_EQ(labelOf(*buttons->getFirstButton()), "Ne");
    EXPECT_EQ(labelOf(*buttons->getSecondButton()), "Ano");
    auto& left = *buttons->getFirstButton()->getButton();
    auto& right = *buttons->getSecondButton()->getButton();
    EXPECT_NE(dynamic_cast<ImageVelmoriaButton*>(&left), nullptr);
    EXPECT_NE(dynamic_cast<ImageVelmoriaButton*>(&right), nullptr);
    ruv::math::Vector2 l(0, 0), r(0, 0);
    left.localToStageCoordinates(l);
    right.localToStageCoordinates(r);
    EXPECT_LT(l.x + left.getWidth(), r.x);
    EXPECT_FLOAT_EQ(buttons->getSpace()->getPrefWidth(), 40);
    dialog->hide(false);
}

// A close button closes its dialog; a listener given with setInputListener is told of
// the press besides.
TEST_F(ButtonTest, CloseButtonKeepsClosingWithTheCallersListener) {
    auto close = make<CloseButtonContentDialogComponent>(u"Zavřít");
    auto told = make<Counter>();
    close->setInputListener(told);
    auto dialog = Factory::getInstance().createDialog(List{close, make<CenterPositionDialogComponent>()});
    dialog->show(300, 200, false);
    harness().step(2);
    press(*stage, *close->getButton());
    harness().step(20);
    EXPECT_FALSE(onStage(dialog));
    EXPECT_EQ(told->clicks, 1);
}

// A notice without touch closing whose listener leaves it open stays open after its
// button; with touch closing any touch closes it.
TEST_F(ButtonTest, NoticesCloseOnlyAsAsked) {
    for (bool touchCloses : {false, true}) {
        SCOPED_TRACE(touchCloses ? "touch closes" : "listener only");
        auto told = make<Counter>();
        auto dialog = Factory::getInstance().createSingleButtonNotifyDialog(u"Pozor", told, touchCloses);
        dialog->show(400, 300, false);
        harness().step(2);
        auto single = velmoria::test::componentOf<SingleButtonContentDialogComponent>(*dialog);
        ASSERT_TRUE(single);
        EXPECT_EQ(labelOf(*single), "Rozumím");
        press(*stage, *single->getButton());
        harness().step(20);
        EXPECT_EQ(told->clicks, 1);
        EXPECT_EQ(onStage(dialog), !touchCloses);
        dialog->hide(false);
    }
}

// Dialog buttons follow their dialog's small-screen state: 1.3 times larger, and back.
TEST_F(ButtonTest, DialogButtonsGrowWithTheirDialog) {
    auto single = make<SingleButtonContentDialogComponent>(u"OK");
    auto dialog = Factory::getInstance().createDialog(List{single, make<AdaptiveSizeDialogComponent>()});
    dialog->show(400, 300, false);
    harness().step(2);
    auto& button = *single->getButton();
    const float w = button.getWidth(), h = button.getHeight();
    underThreshold = true;
    dialog->processSizeThresholdChanged();
    EXPECT_FLOAT_EQ(button.getWidth(), w * 1.3f);
    EXPECT_FLOAT_EQ(button.getHeight(), h * 1.3f);
    underThreshold = false;
    dialog->processSizeThresholdChanged();
    EXPECT_FLOAT_EQ(button.getWidth(), w);
    EXPECT_FLOAT_EQ(button.getHeight(), h);
    dialog->hide(false);
}

}  // namespace test_button_components
