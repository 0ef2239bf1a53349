// The touchpad (knob within its circle, dead zone, vetoable change events, round hit
// area) and the split pane (areas, limits, handle drags, widget slots).
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/ui/SplitPane.h"
#include "engine/ui/Touchpad.h"
#include "engine/ui/Widget.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui/buttons_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace test_touchpad_split {

using namespace ruv;
using namespace ruv::ui;
using scene2d::Actor;
using graphics::Color;
using scene2d::utils::BaseDrawable;

namespace {

// Gives a drawable whose minimum size is all these tests use. The pad and the split handle take
// their dimensions from it, so every expected coordinate below follows from the numbers passed
// here.
Ref<BaseDrawable> sized(float width, float height) {
    auto drawable = make<BaseDrawable>();
    drawable->setMinSize(width, height);
    return drawable;
}

class Changes : public scene2d::ChangeListener {
public:
    int count = 0;
    bool veto = false;
    // Counts before it cancels, so a vetoed event is still included in the total.
    void changed(ChangeEvent& event, Actor*) override {
        count++;
        if (veto) event.cancel();
    }
};

// 100 x 100 pad, 20 x 20 knob, dead zone 10: touch radius 50, knob radius 40.
struct TouchpadFixture : ::testing::Test {
    // The touch radius is half the background, 50. The knob radius is smaller by half a knob, 50 -
    // 20 / 2 = 40, and a percentage is the distance from the centre divided by 40.
    Ref<Touchpad> pad = make<Touchpad>(10.0f, make<Touchpad::TouchpadStyle>(sized(100, 100), sized(20, 20)));
    Ref<Changes> changes = make<Changes>();
    void SetUp() override {
        pad->addListener(changes);
        // The circles used by the position calculation come from layout, so the pad must be laid
        // out before a test feeds it points.
        pad->validate();
    }
};

TEST_F(TouchpadFixture, SizesItselfToTheBackgroundAndCentresTheKnob) {
    EXPECT_EQ(pad->getWidth(), 100);
    EXPECT_EQ(pad->getHeight(), 100);
    EXPECT_EQ(pad->getKnobX(), 50);
    EXPECT_EQ(pad->getKnobY(), 50);
    EXPECT_EQ(pad->getKnobPercentX(), 0);
}

TEST_F(TouchpadFixture, KnobFollowsTheTouchWithinItsCircle) {
    struct Case {
        float x, y;
        float percentX, percentY, knobX, knobY;
        int events;
    };
    // One component of a unit vector at 45 degrees. The point (80, 80) lies 30 off the centre on
    // both axes, 30 / 40 = 0.75 each, which has length 1.06; scaled back to length 1 each becomes
    // 0.7071.
    const float r = std::sqrt(0.5f);
    // The rows run in order on one pad, so the events column is a running total and each row
    // depends on the one before. An event is counted only when the percentage changes: (150, 50)
    // adds none after (90, 50), while going back into the dead zone at (60, 50) does. The last row
    // shows that the percentage is not measured from the dead zone's edge: 12 / 40 = 0.3.
    const Case cases[] = {
        {50, 55, 0, 0, 50, 50, 0},                    // dead zone: no event
        {90, 50, 1, 0, 90, 50, 1},                    // on the knob circle
        {150, 50, 1, 0, 90, 50, 1},                   // beyond: knob on the rim, percent unchanged
        {80, 80, r, r, 50 + 40 * r, 50 + 40 * r, 2},  // 0.75, 0.75 scaled to length 1
        {60, 50, 0, 0, 50, 50, 3},    // on the dead zone's rim counts as inside
        {62, 50, 0.3f, 0, 62, 50, 4},
    };
    for (const Case& c : cases) {
        pad->calculatePositionAndValue(c.x, c.y, false);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_NEAR(pad->getKnobPercentX(), c.percentX, 1e-5f);
        EXPECT_NEAR(pad->getKnobPercentY(), c.percentY, 1e-5f);
        EXPECT_NEAR(pad->getKnobX(), c.knobX, 1e-4f);
        EXPECT_NEAR(pad->getKnobY(), c.knobY, 1e-4f);
        EXPECT_EQ(changes->count, c.events);
    }
    // With true the call counts as a release: the knob goes back to the centre although (62, 50)
    // lies outside the dead zone. That change from 0.3 to 0 is the fifth event.
    pad->calculatePositionAndValue(62, 50, true);
    EXPECT_EQ(pad->getKnobPercentX(), 0);
    EXPECT_EQ(pad->getKnobX(), 50);
    EXPECT_EQ(changes->count, 5);
}

TEST_F(TouchpadFixture, CancelledChangeKeepsTheKnob) {
    pad->calculatePositionAndValue(70, 50, false);
    changes->veto = true;
    // Without the veto this point would give a vertical percentage of 1 and a knob at (50, 90).
    // Cancelling restores both the percentage and the knob position of the earlier move, 20 / 40 =
    // 0.5 at x 70.
    pad->calculatePositionAndValue(50, 90, false);
    EXPECT_EQ(pad->getKnobPercentX(), 0.5f);
    EXPECT_EQ(pad->getKnobPercentY(), 0);
    EXPECT_EQ(pad->getKnobX(), 70);
    EXPECT_EQ(pad->getKnobY(), 50);
}

TEST_F(TouchpadFixture, HitsOnlyInsideTheRoundPad) {
    EXPECT_EQ(pad->hit(50, 50, true), pad.get());
    // Beyond the knob circle of 40 but 49 from the centre, so still within the touch radius of 50.
    EXPECT_EQ(pad->hit(99, 50, true), pad.get());
    // Inside the square bounds, but 45 off on both axes is about 64 from the centre, outside the
    // circle.
    EXPECT_EQ(pad->hit(5, 5, true), nullptr);
    pad->setTouchable(scene2d::Touchable::disabled);
    EXPECT_EQ(pad->hit(50, 50, true), nullptr);
    // Passing false ignores the touchable state, but an invisible pad is still not hit, as the
    // last check shows.
    EXPECT_EQ(pad->hit(50, 50, false), pad.get());
    pad->setVisible(false);
    EXPECT_EQ(pad->hit(50, 50, false), nullptr);
}

TEST_F(TouchpadFixture, DeadzoneFollowsAtTheNextLayout) {
    // Zero is an accepted radius. The point 2 right of the centre would have been swallowed by the
    // old dead zone of 10; now it gives 2 / 40 = 0.05.
    pad->setDeadzone(0);
    pad->validate();
    pad->calculatePositionAndValue(52, 50, false);
    EXPECT_NEAR(pad->getKnobPercentX(), 0.05f, 1e-6f);
    try {
        pad->setDeadzone(-1);
        // Reached only if nothing was thrown; it records the failure and leaves the test.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"deadzoneRadius must be > 0");
    }
    EXPECT_THROW(make<Touchpad>(-1.0f, make<Touchpad::TouchpadStyle>()), ArgumentError);
    try {
        pad->setStyle(nullptr);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"style cannot be null");
    }
}

// A widget with fixed minimum and preferred sizes.
class SizedWidget : public Widget {
public:
    float minW = 0, minH = 0, prefW = 0, prefH = 0;
    SizedWidget(float minW, float minH, float prefW, float prefH) : minW(minW), minH(minH), prefW(prefW), prefH(prefH) {}
    float getMinWidth() override { return minW; }
    float getMinHeight() override { return minH; }
    float getPrefWidth() override { return prefW; }
    float getPrefHeight() override { return prefH; }
};

// The drawable is square, so the handle has the same thickness in a horizontal and a vertical
// pane.
Ref<SplitPane::SplitPaneStyle> handleStyle(float thickness) {
    return make<SplitPane::SplitPaneStyle>(sized(thickness, thickness));
}

TEST(SplitPaneTest, HorizontalAreasShareTheWidth) {
    auto first = make<SizedWidget>(0, 0, 30, 10);
    auto second = make<SizedWidget>(0, 0, 40, 20);
    auto pane = make<SplitPane>(first, second, false, handleStyle(1));
    // Along the split the preferred sizes and the handle add up, 30 + 1 + 40; across it the larger
    // one counts, 20.
    EXPECT_EQ(pane->getPrefWidth(), 71);
    EXPECT_EQ(pane->getPrefHeight(), 20);
    // The handle is drawn by the pane and is not a child actor.
    EXPECT_EQ(pane->getChildren().size, 2);
    // Without the handle 200 remains, and the untouched split of one half gives each widget 100.
    // The handle covers 100 to 101 and the second widget starts at 101.
    pane->setSize(201, 50);
    pane->validate();
    EXPECT_EQ(first->getX(), 0);
    EXPECT_EQ(first->getWidth(), 100);
    EXPECT_EQ(second->getX(), 101);
    EXPECT_EQ(second->getWidth(), 100);
    EXPECT_EQ(pane->getHandleBounds().x, 100);
    EXPECT_EQ(first->getHeight(), 50);
}

TEST(SplitPaneTest, VerticalAreasPutTheFirstWidgetOnTop) {
    auto first = make<SizedWidget>(0, 0, 30, 10);
    auto second = make<SizedWidget>(0, 0, 40, 20);
    auto pane = make<SplitPane>(first, second, true, handleStyle(2));
    EXPECT_EQ(pane->getPrefWidth(), 40);
    EXPECT_EQ(pane->getPrefHeight(), 32);
    pane->setSize(50, 102);
    // A quarter of 102 - 2 = 100 goes to the first widget. As y points up, its 25 are at the top,
    // from 77 to 102; the handle covers 75 to 77 and the second widget the rest from 0.
    pane->setSplitAmount(0.25f);
    pane->validate();
    EXPECT_EQ(first->getY(), 77);
    EXPECT_EQ(first->getHeight(), 25);
    EXPECT_EQ(second->getY(), 0);
    EXPECT_EQ(second->getHeight(), 75);
    EXPECT_EQ(pane->getHandleBounds().y, 75);
}

TEST(SplitPaneTest, LimitsComeFromSettingsAndMinimumSizes) {
    struct Case {
        float firstMin, secondMin, minAmount, maxAmount, split, expected;
    };
    // Available width 200.
    const Case cases[] = {
        {0, 0, 0, 1, 2, 1},          // accepted, limited at layout
        {0, 0, 0.3f, 0.6f, 0.1f, 0.3f},
        {0, 0, 0.3f, 0.6f, 0.9f, 0.6f},
        {300, 0, 0, 1, 0.5f, 1},     // first widget needs more than all
        {50, 0, 0, 1, 0.1f, 0.25f},
        {0, 50, 0, 1, 0.9f, 0.75f},
        {150, 150, 0, 1, 0.1f, 0.5f},  // both cannot fit: the mean of 0.75 and 0.25
    };
    // A minimum size becomes a share of the available width: 50 / 200 = 0.25 is a lower limit for
    // the first widget, and 1 - 50 / 200 = 0.75 an upper limit for the second. They narrow the
    // configured range.
    for (const Case& c : cases) {
        auto pane = make<SplitPane>(make<SizedWidget>(c.firstMin, 0, 0, 0), make<SizedWidget>(c.secondMin, 0, 0, 0),
                                    false, handleStyle(1));
        pane->setSize(201, 10);
        pane->setMinSplitAmount(c.minAmount);
        pane->setMaxSplitAmount(c.maxAmount);
        pane->setSplitAmount(c.split);
        // Minimum sizes are applied to the split here, so the amount is read only after
        // validation.
        pane->validate();
        EXPECT_FLOAT_EQ(pane->getSplitAmount(), c.expected) << c.firstMin << " " << c.secondMin << " " << c.split;
    }
}

TEST(SplitPaneTest, WidgetSlotsAndErrors) {
    auto first = make<SizedWidget>(0, 0, 10, 10);
    auto second = make<SizedWidget>(0, 0, 10, 10);
    auto pane = make<SplitPane>(first, second, false, handleStyle(1));
    auto stranger = make<Actor>();

    // An actor that is no child is reported by the result, not by an exception; a null actor,
    // further down, does throw.
    EXPECT_FALSE(pane->removeActor(stranger.get()));
    EXPECT_TRUE(pane->removeActor(first.get()));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(pane->getChildren().size, 1);
    EXPECT_TRUE(pane->needsLayout());
    // Laying out with only the second widget left must work too.
    pane->validate();
    EXPECT_TRUE(pane->removeActor(second.get(), true));
    EXPECT_EQ(pane->getChildren().size, 0);

    pane->setFirstWidget(first);
    // Filling an occupied slot first detaches the widget that was in it.
    pane->setFirstWidget(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), pane.get());
    // The second widget sits in the first slot and is the only child, hence index 0. Afterwards
    // both slots are empty.
    EXPECT_EQ(pane->removeActorAt(0, true).get(), second.get());
    pane->setSecondWidget(first);
    // Of 21 the handle takes 1, so the empty first area still keeps half of 20 and the second
    // widget starts at 10 + 1.
    pane->setSize(21, 5);
    pane->validate();  // an empty first slot is fine
    EXPECT_EQ(first->getX(), 11);

    // The first widget is a child of the pane at this point, so the before and after forms are
    // refused even with a valid neighbour.
    for (auto add : std::initializer_list<std::function<void()>>{
             [&] { pane->addActor(stranger); }, [&] { pane->addActorAt(0, stranger); },
             [&] { pane->addActorBefore(first.get(), stranger); }, [&] { pane->addActorAfter(first.get(), stranger); }}) {
        try {
            add();
            FAIL();
        } catch (const UnsupportedOperationError& e) {
            EXPECT_EQ(e.getMessage(), u"Use SplitPane#setWidget.");
        }
    }
    EXPECT_THROW(pane->removeActor(nullptr), ArgumentError);
    EXPECT_THROW(pane->removeActor(nullptr, false), ArgumentError);
    try {
        pane->setMinSplitAmount(-0.1f);
        FAIL();
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"minAmount has to be >= 0 and <= 1");
    }
    EXPECT_THROW(pane->setMaxSplitAmount(1.5f), RuvRuntimeException);
    // The refused values left the limits as they were.
    EXPECT_EQ(pane->getMinSplitAmount(), 0);
    EXPECT_EQ(pane->getMaxSplitAmount(), 1);
}

// A suite of its own for the tests that need a stage and simulated touches.
class StageInputTest : public test::SceneTest {};

TEST_F(StageInputTest, TouchpadTakesOneFingerAndRecentresOnRelease) {
    auto pad = make<Touchpad>(2.0f, make<Touchpad::TouchpadStyle>(sized(40, 40), sized(10, 10)));
    pad->setPosition(10, 0);  // centre (30, 20), knob radius 15
    stage->addActor(pad);
    auto changes = make<Changes>();
    pad->addListener(changes);
    pad->validate();

    // It is 19 off the centre on both axes, about 27 away, while the touch radius is 20.
    EXPECT_FALSE(touchDown(11, 1));  // a corner outside the round pad
    // 15 right of the centre is exactly the knob radius, so the percentage is 1. This is the first
    // of the three changes counted below.
    EXPECT_TRUE(touchDown(45, 20));
    EXPECT_TRUE(pad->isTouched());
    EXPECT_EQ(pad->getKnobPercentX(), 1);
    touchDown(30, 30, 1);  // a second finger is not taken
    EXPECT_EQ(pad->getKnobPercentX(), 1);
    touchDragged(30, 5);
    EXPECT_EQ(pad->getKnobPercentY(), -1);
    // Knob coordinates are relative to the pad; it stands at y 0, so here they match the stage's.
    EXPECT_EQ(pad->getKnobY(), 5);
    touchUp(30, 5);
    EXPECT_FALSE(pad->isTouched());
    EXPECT_EQ(pad->getKnobPercentY(), 0);
    EXPECT_EQ(changes->count, 3);
    // Lifts the second finger as well, so that no pressed pointer is left for the next part.
    touchUp(30, 30, 1);

    pad->setResetOnTouchUp(false);
    touchDown(30, 20);
    // The release point itself is evaluated: the press at the centre gave 0, and 36 is 6 right of
    // it, 6 / 15 = 0.4.
    touchUp(36, 20);  // released at a deflected point: kept
    EXPECT_FLOAT_EQ(pad->getKnobPercentX(), 0.4f);
}

TEST_F(StageInputTest, SplitPaneHandleDragsFollowThePointer) {
    auto first = make<SizedWidget>(0, 0, 10, 10);
    auto second = make<SizedWidget>(0, 0, 10, 10);
    auto pane = make<SplitPane>(first, second, false, handleStyle(2));
    pane->setBounds(0, 0, 42, 20);  // available width 40, handle at 20
    stage->addActor(pane);
    pane->validate();
    EXPECT_FALSE(touchDown(5, 10));  // not on the handle
    touchUp(5, 10);
    // The handle covers 20 to 22. Dragging is relative to the grabbed point, so moving by 10 puts
    // the handle at 30 and the split at 30 / 40.
    ASSERT_TRUE(touchDown(21, 10));
    touchDragged(31, 10);
    EXPECT_FLOAT_EQ(pane->getSplitAmount(), 0.75f);
    touchDragged(-30, 10);  // far past the left end
    EXPECT_EQ(pane->getSplitAmount(), 0);
    touchDragged(-20, 10);  // still past it: the handle waits for the pointer
    EXPECT_EQ(pane->getSplitAmount(), 0);
    touchDragged(11, 10);  // 41 back from -30: the handle at 10
    EXPECT_FLOAT_EQ(pane->getSplitAmount(), 0.25f);
    touchUp(11, 10);
    // Dragging changes the split amount; the widgets move at the next layout. The handle is at 10
    // and 2 wide, so the second widget starts at 12.
    pane->validate();
    EXPECT_EQ(second->getX(), 12);

    // The split of 0.25 carries over: the top widget has 10 of 40, the lower one 30, and the
    // handle covers 30 to 32.
    pane->setVertical(true);
    pane->setSize(20, 42);
    pane->validate();
    const float handleY = pane->getHandleBounds().y + 1;
    ASSERT_TRUE(touchDown(10, handleY));
    touchDragged(10, handleY + 5);  // upwards: the top widget gets less room
    // The top widget shrinks from 10 to 5, and 5 / 40 = 0.125.
    EXPECT_FLOAT_EQ(pane->getSplitAmount(), 0.125f);
    touchUp(10, handleY + 5);
}

TEST_F(StageInputTest, SplitPaneClipsEachWidgetAndDrawsOnlyOnAStage) {
    auto first = make<test::ColorActor>();
    first->setColor(Color::RED);
    auto second = make<test::ColorActor>();
    second->setColor(Color::GREEN);
    auto handle = test::fill(Color::BLUE, 2, 2);
    auto pane = make<SplitPane>(first, second, false, make<SplitPane::SplitPaneStyle>(handle));
    pane->setBounds(4, 4, 42, 20);
    pane->validate();
    // Plain actors get their area; widen the first so its clip shows.
    first->setWidth(40);

    // A separate batch lets the pane be drawn directly while it has no stage.
    auto batch = make<g2d::SpriteBatch>();
    batch->begin();
    pane->draw(*batch, 1);  // on no stage: nothing, not even the handle
    batch->end();
    batch->dispose();
    EXPECT_TRUE(handle->draws.empty());
    EXPECT_EQ(first->draws, 0);

    stage->addActor(pane);
    clearScreen();
    stage->draw();
    // In stage coordinates the first area covers x 4 to 24, the handle 24 to 26 and the second
    // area 26 to 46. The widened first widget would reach 44 without its clip.
    EXPECT_EQ(pixelAt(10, 10), 0xff0000ffu);
    EXPECT_EQ(pixelAt(24.5f, 10), 0x0000ffffu);  // the handle, over the first widget's overflow
    EXPECT_EQ(pixelAt(30, 10), 0x00ff00ffu);     // the first widget clipped at its area
    // The pane ends at y 24, so this point shows the cleared background.
    EXPECT_EQ(pixelAt(10, 26), 0x000000ffu);
}

}  // namespace

}  // namespace test_touchpad_split
