// Progress bars and sliders: stepping, clamping, vetoes, animation, drags through a
// stage, snapping, and the drawn bar read back from the frame buffer.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Slider.h"
#include "engine/utils/Pools.h"
#include "tests/graphics/test_texture_support.h"

namespace ruv::ui::test_bars {
namespace {

using graphics::Pixmap;
using graphics::Texture;
using scene2d::Actor;
using scene2d::ChangeListener;
using scene2d::Stage;
using scene2d::utils::BaseDrawable;
using scene2d::utils::Drawable;

// Counts change events; cancels them while `veto` is set.
class Changes : public ChangeListener {
public:
    // The count goes up before the veto, so cancelled events are counted too. The hook runs last,
    // while the widget still holds the proposed value, because the value is put back only after
    // the event returns.
    void changed(ChangeEvent& event, Actor*) override {
        count++;
        if (veto) event.cancel();
        if (onChange) onChange();
    }
    int count = 0;
    bool veto = false;
    // May stay empty; it is tested before the call.
    std::function<void()> onChange;
};

// Mind the order of the paddings: left, right, top, bottom.
Ref<BaseDrawable> box(float minWidth, float minHeight, float left = 0, float right = 0, float top = 0,
                      float bottom = 0) {
    auto d = make<BaseDrawable>();
    d->setMinWidth(minWidth);
    d->setMinHeight(minHeight);
    d->setLeftWidth(left);
    d->setRightWidth(right);
    d->setTopHeight(top);
    d->setBottomHeight(bottom);
    return d;
}

utils::Storage<float> floats(std::initializer_list<float> values) {
    utils::Storage<float> s(static_cast<int32_t>(values.size()));
    std::copy(values.begin(), values.end(), s.data());
    return s;
}

// Returns the message of the Throwable that f raises. Other exception types pass through and fail
// the test, and the fallback text matches no expected message, so a missing throw shows up as a
// plain string mismatch.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Throwable& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

// Fixture with a fresh stage for each test and one GL harness for the whole suite. The touch
// helpers take stage units and go through the stage's own input methods, so hit testing and touch
// focus are exercised as well.
class BarsTest : public ::testing::Test {
protected:
    // SliderTest inherits this pair, and googletest runs it once per suite, so the same static
    // pointer is filled and cleared for each of them in turn.
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    // 128 x 96 units: room for a 100-unit slider; touches land on even units.
    void SetUp() override {
        stage = std::make_unique<Stage>(
            make<scene2d::viewport::ScalingViewport>(scene2d::utils::Scaling::stretch, 128, 96));
    }
    void TearDown() override {
        if (stage) stage->dispose();
        stage.reset();
        // The harness outlives the test, so a shift key left down by a test that stopped early
        // would switch off snapping in the next one.
        gl->harness.key(0xE1, false);
    }

    Ref<ProgressBar> bar(float min, float max, float step, bool vertical = false) {
        // The background is 10 high and the knob 4 by 12; both are size-only boxes, which is
        // enough for tests that never look at pixels.
        return make<ProgressBar>(min, max, step, vertical, make<ProgressBar::ProgressBarStyle>(box(0, 10), box(4, 12)));
    }

    // Stage units to whole screen pixels (y down), as the platform reports touches.
    std::pair<int32_t, int32_t> screen(float x, float y) {
        math::Vector2 v(x, y);
        // Converts v in place.
        stage->stageToScreenCoordinates(v);
        return {num::round(v.x), num::round(v.y)};
    }
    void down(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchDown(sx, sy, pointer, button);
    }
    void drag(float x, float y, int32_t pointer = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchDragged(sx, sy, pointer);
    }
    void up(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchUp(sx, sy, pointer, button);
    }

    static test::TextureGL* gl;
    std::unique_ptr<Stage> stage;
};
test::TextureGL* BarsTest::gl = nullptr;

TEST_F(BarsTest, SetValueRoundsToStepsHalfUpClampsAndReportsChanges) {
    struct Case {
        float min, max, step, start, set;
        bool changed;
        float stored;
    };
    // Worth tracing: -2.5 lies halfway between -3 and -2 and goes up to -2; 0.4 is 1.6 steps of
    // 0.25, so it becomes 2 steps, 0.5; 10 with a step of 3 is 3.33 steps, so it becomes 9 and the
    // maximum itself is not reached. Setting 3.2 on a bar at 3 rounds back to 3, which counts as
    // no change.
    const Case cases[] = {
        {0, 10, 1, 0, 3.4f, true, 3},       {0, 10, 1, 3, 3.2f, false, 3},   {0, 10, 1, 0, 12, true, 10},
        {0, 10, 1, 5, -3, true, 0},         {0, 10, 1, 0, 2.5f, true, 3},    {-10, 10, 1, 0, -2.5f, true, -2},
        {0, 1, 0.25f, 0, 0.3f, true, 0.25f}, {0, 1, 0.25f, 0, 0.4f, true, 0.5f}, {0, 10, 3, 0, 10, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " step " << c.step << " set " << c.set);
        auto b = bar(c.min, c.max, c.step);
        // The start value is set silently and before the listener is added, so the count below
        // covers the tested call alone.
        b->setProgrammaticChangeEvents(false);
        b->setValue(c.start);
        b->setProgrammaticChangeEvents(true);
        auto changes = make<Changes>();
        b->addListener(changes);
        EXPECT_EQ(b->setValue(c.set), c.changed);
        EXPECT_FLOAT_EQ(b->getValue(), c.stored);
        EXPECT_EQ(changes->count, c.changed ? 1 : 0);
    }
}

TEST_F(BarsTest, VetoedChangeRestoresTheValueAndStartsNoAnimation) {
    auto b = bar(0, 10, 1);
    // With a duration set, an accepted change would animate, which gives the isAnimating check
    // below something to catch.
    b->setAnimateDuration(0.5f);
    auto changes = make<Changes>();
    b->addListener(changes);
    changes->veto = true;
    float seen = -1;
    changes->onChange = [&] { seen = b->getValue(); };
    EXPECT_FALSE(b->setValue(7));
    EXPECT_FLOAT_EQ(seen, 7);  // listeners see the new value while deciding
    EXPECT_FLOAT_EQ(b->getValue(), 0);
    EXPECT_FALSE(b->isAnimating());

    // Without programmatic events nothing can veto.
    b->setProgrammaticChangeEvents(false);
    EXPECT_TRUE(b->setValue(7));
    EXPECT_FLOAT_EQ(b->getValue(), 7);
    // Still 1 from the vetoed attempt: the silent change reached no listener, although veto is
    // still set.
    EXPECT_EQ(changes->count, 1);
}

TEST_F(BarsTest, AnimatedVisualValueFollowsTheInterpolationOverTheDuration) {
    auto b = bar(0, 10, 1);
    b->setAnimateDuration(0.5f);
    ASSERT_TRUE(b->setValue(10));
    EXPECT_TRUE(b->isAnimating());
    // The stored value jumps to 10 at once, while the shown value starts at the old 0 and catches
    // up in act().
    EXPECT_FLOAT_EQ(b->getVisualValue(), 0);
    EXPECT_FLOAT_EQ(b->getValue(), 10);
    // Half of the 0.5 second duration has passed, so the default interpolation shows half of the
    // way from 0 to 10.
    b->act(0.25f);
    EXPECT_FLOAT_EQ(b->getVisualValue(), 5);
    EXPECT_FLOAT_EQ(b->getVisualPercent(), 0.5f);

    // A change mid-way starts from where the bar is shown, not from the old value.
    ASSERT_TRUE(b->setValue(0));
    EXPECT_FLOAT_EQ(b->getVisualValue(), 5);
    // One full duration counted from the second change ends the animation; the quarter second
    // spent on the first one does not carry over.
    b->act(0.5f);
    EXPECT_FALSE(b->isAnimating());
    EXPECT_FLOAT_EQ(b->getVisualValue(), 0);

    b->setAnimateInterpolation(&math::Interpolation::fade);
    ASSERT_TRUE(b->setValue(10));
    // 0.125 of 0.5 seconds is a progress of 0.25, the value handed to fade in the expectation.
    b->act(0.125f);
    EXPECT_FLOAT_EQ(b->getVisualValue(), math::Interpolation::fade.apply(0, 10, 0.25f));
    // Drops the rest of the animation and shows the stored value immediately.
    b->updateVisualValue();
    EXPECT_FALSE(b->isAnimating());
    EXPECT_FLOAT_EQ(b->getVisualValue(), 10);
}

TEST_F(BarsTest, RangeAndStepChanges) {
    auto b = bar(0, 100, 1);
    b->setValue(80);
    auto changes = make<Changes>();
    b->addListener(changes);

    // 80 is not a multiple of 7 (77 and 84 are), so rounding the value again here would show.
    b->setStepSize(7);
    EXPECT_FLOAT_EQ(b->getValue(), 80);  // the step alone never moves the value
    EXPECT_EQ(changes->count, 0);

    // Back to 1, because 50 is not a whole number of 7-unit steps from 0 and the next check
    // expects exactly 50.
    b->setStepSize(1);
    // 80 lies above the new maximum and is pulled down to 50, which fires one event.
    b->setRange(0, 50);
    EXPECT_FLOAT_EQ(b->getValue(), 50);
    EXPECT_EQ(changes->count, 1);
    // Now the value is below the new minimum, so 50 is lifted to 60 with a second event.
    b->setRange(60, 70);
    EXPECT_FLOAT_EQ(b->getValue(), 60);
    EXPECT_EQ(changes->count, 2);

    // An empty range puts the knob at the start.
    b->setRange(60, 60);
    // With min equal to max there is no span to divide by, so the answer has to be a plain 0 and
    // not a NaN.
    EXPECT_FLOAT_EQ(b->getPercent(), 0);
    EXPECT_FLOAT_EQ(b->getVisualPercent(), 0);
}

TEST_F(BarsTest, ArgumentErrorsNameTheArgument) {
    auto style = make<ProgressBar::ProgressBarStyle>();
    EXPECT_EQ(messageOf([&] { make<ProgressBar>(2, 1, 1, false, style); }), "max must be > min. min,max: 2.0, 1.0");
    EXPECT_EQ(messageOf([&] { make<ProgressBar>(0, 1, 0, false, style); }), "stepSize must be > 0: 0.0");
    EXPECT_EQ(messageOf([&] { make<ProgressBar>(0, 1, 1, false, Ref<ProgressBar::ProgressBarStyle>()); }), "style cannot be null.");
    // Equal bounds are accepted; a maximum below the minimum is what gets refused.
    EXPECT_NO_THROW(make<ProgressBar>(1, 1, 1, false, style));
    auto b = bar(0, 10, 1);
    EXPECT_EQ(messageOf([&] { b->setRange(3, 1.5f); }), "min must be <= max: 3.0 <= 1.5");
    EXPECT_EQ(messageOf([&] { b->setStepSize(-1); }), "steps must be > 0: -1.0");
    EXPECT_EQ(messageOf([&] { b->setAnimateInterpolation(nullptr); }), "animateInterpolation cannot be null.");
    EXPECT_EQ(messageOf([&] { b->setStyle(nullptr); }), "style cannot be null.");
    // A slider's setStyle takes the base style type, so the mismatch is found at run time and not
    // by the compiler.
    EXPECT_EQ(messageOf([&] {
                  make<Slider>(0, 1, 1, false, make<Slider::SliderStyle>())->setStyle(style);
              }),
              "style must be a SliderStyle.");
}

TEST_F(BarsTest, PreferredSizeIs140AlongTheBarAndTheLargerDrawableAcross) {
    // Across the bar the larger of background and knob counts: max(10, 12) = 12 when horizontal,
    // max(30, 4) = 30 when vertical. The background's width of 30 has no effect on the 140 along
    // the bar.
    auto style = make<ProgressBar::ProgressBarStyle>(box(30, 10), box(4, 12));
    auto horizontal = make<ProgressBar>(0, 1, 1, false, style);
    EXPECT_FLOAT_EQ(horizontal->getPrefWidth(), 140);
    EXPECT_FLOAT_EQ(horizontal->getPrefHeight(), 12);
    // The actor already has its preferred size after construction, without any layout call.
    EXPECT_FLOAT_EQ(horizontal->getWidth(), 140);
    auto vertical = make<ProgressBar>(0, 1, 1, true, style);
    EXPECT_FLOAT_EQ(vertical->getPrefWidth(), 30);
    EXPECT_FLOAT_EQ(vertical->getPrefHeight(), 140);
    // The background of the current state counts: the disabled one here.
    style->disabledBackground = box(50, 50);
    vertical->setDisabled(true);
    EXPECT_FLOAT_EQ(vertical->getPrefWidth(), 50);
    // A style with no drawables at all is legal and adds nothing to the size.
    EXPECT_FLOAT_EQ(make<ProgressBar>(0, 1, 1, false, make<ProgressBar::ProgressBarStyle>())->getPrefHeight(), 0);
}

// Adds a slider on the stage and a listener to the base fixture. The slider starts at x 10, which
// is why the tests write touches as 10 + value.
class SliderTest : public BarsTest {
protected:
    // A 100-unit slider from 0 to 100 with edges of 0 and no knob: a touch at x sets x.
    void SetUp() override {
        BarsTest::SetUp();
        style = make<Slider::SliderStyle>(box(0, 10), nullptr);
        slider = make<Slider>(0, 100, 1, false, style);
        slider->setBounds(10, 10, 100, 10);
        // Touches reach the slider through the stage, so it must be added before the down() helper
        // can hit it.
        stage->addActor(slider);
        // Attached to a slider still at 0, so each count in the tests starts from zero events.
        changes = make<Changes>();
        slider->addListener(changes);
    }
    Ref<Slider::SliderStyle> style;
    Ref<Slider> slider;
    Ref<Changes> changes;
};

TEST_F(SliderTest, DragSetsTheValueAndSnapsNearSnapValuesUnlessShiftIsHeld) {
    // Snapping reaches 5 units: 48 is 2 away from 50 and snaps, 40 is 10 away and stays, 98 goes
    // to 100.
    slider->setSnapToValues(floats({0, 50, 100}), 5);
    down(10 + 48, 15);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_FLOAT_EQ(slider->getValue(), 50);
    drag(10 + 40, 15);
    EXPECT_FLOAT_EQ(slider->getValue(), 40);
    drag(10 + 98, 15);
    EXPECT_FLOAT_EQ(slider->getValue(), 100);

    gl->harness.key(0xE1, true);  // left shift
    drag(10 + 52, 15);
    EXPECT_FLOAT_EQ(slider->getValue(), 52);
    // Shift has to be up before the release below, since the release computes the value once more
    // and is expected to snap 52 to 50.
    gl->harness.key(0xE1, false);

    up(10 + 52, 15);
    EXPECT_FALSE(slider->isDragging());
    EXPECT_FLOAT_EQ(slider->getValue(), 50);
    // One event for each new value: 50, 40, 100, 52, and 50 again on release.
    EXPECT_EQ(changes->count, 5);
}

TEST_F(SliderTest, SnapPicksTheClosestWithinTheThresholdAndTheFirstOnTies) {
    EXPECT_FLOAT_EQ(slider->snap(48), 48);  // no snap values
    // The list is deliberately unsorted, because its order decides ties. 12 is 2 away from both 10
    // and 14 and takes 10; 17 is 3 away from both 20 and 14 and takes 20, which is listed before
    // 14.
    slider->setSnapToValues(floats({10, 20, 14}), 5);
    struct Case {
        float in, out;
    };
    // The threshold is inclusive: 25 is exactly 5 from 20 and snaps, 25.5 is not close enough and
    // comes back unchanged. So does -1, which shows that snap() does not clamp to the slider's
    // range.
    for (Case c : {Case{12, 10}, Case{13, 14}, Case{15, 14}, Case{17, 20}, Case{25, 20}, Case{25.5f, 25.5f},
                   Case{-1, -1}}) {
        EXPECT_FLOAT_EQ(slider->snap(c.in), c.out) << c.in;
    }
    // The array is kept, not copied: changing it changes the snapping.
    utils::Storage<float> values = floats({0, 50});
    slider->setSnapToValues(values, 5);
    values[1] = 60;
    // 58 is 2 away from the changed entry 60 but 8 away from 50, so this result needs the new
    // entry.
    EXPECT_FLOAT_EQ(slider->snap(58), 60);
}

TEST_F(SliderTest, OnlyOnePointerAndTheChosenButtonDrag) {
    down(10 + 30, 15, 0);
    down(10 + 70, 15, 1);  // a second finger is ignored
    EXPECT_FLOAT_EQ(slider->getValue(), 30);
    drag(10 + 80, 15, 1);
    EXPECT_FLOAT_EQ(slider->getValue(), 30);
    // Lifting the ignored finger must not end the drag that pointer 0 owns.
    up(10 + 30, 15, 1);
    EXPECT_TRUE(slider->isDragging());
    up(10 + 30, 15, 0);
    EXPECT_FALSE(slider->isDragging());

    // From here on button 0 is refused and the value stays at 30; the same touch with button 1 is
    // accepted.
    slider->setButton(1);
    down(10 + 60, 15, 0, 0);
    EXPECT_FALSE(slider->isDragging());
    EXPECT_FLOAT_EQ(slider->getValue(), 30);
    down(10 + 60, 15, 0, 1);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_FLOAT_EQ(slider->getValue(), 60);
    // Ends the drag before the slider is disabled, so that the next check sees a refused press and
    // not a leftover drag.
    up(10 + 60, 15, 0, 1);

    slider->setDisabled(true);
    down(10 + 20, 15);
    EXPECT_FALSE(slider->isDragging());
    EXPECT_FLOAT_EQ(slider->getValue(), 60);
}

TEST_F(SliderTest, ReleaseWithoutChangeStillFiresOneEventAfterTheDragEnds) {
    down(10 + 30, 15);
    ASSERT_EQ(changes->count, 1);
    // Starts as true so that a missing event fails the check as surely as one fired too early.
    bool draggingWhenFired = true;
    changes->onChange = [&] { draggingWhenFired = slider->isDragging(); };
    up(10 + 30, 15);
    // The value stays at 30, yet the release is reported, so listeners that wait for the end of a
    // drag get their call.
    EXPECT_EQ(changes->count, 2);
    EXPECT_FALSE(draggingWhenFired);

    // A cancelled touch focus ends the drag with one event as well.
    down(10 + 60, 15);
    EXPECT_EQ(changes->count, 3);
    // Takes the touch away without a release at a position; the value reached by the last touch is
    // kept.
    stage->cancelTouchFocus();
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(changes->count, 4);
    EXPECT_FLOAT_EQ(slider->getValue(), 60);
}

TEST_F(SliderTest, StateLooksPreferDisabledThenDownThenOver) {
    auto over = box(1, 1), downLook = box(2, 2), disabled = box(3, 3);
    // Set on the shared style after the slider was built; the slider picks its background from the
    // current fields at each call.
    style->backgroundOver = over;
    style->backgroundDown = downLook;
    style->disabledBackground = disabled;
    EXPECT_EQ(slider->getBackgroundDrawable(), style->background);
    // Sets the value as a fraction of the range: 0.25 of 0 to 100 is 25.
    slider->setVisualPercent(0.25f);
    EXPECT_FLOAT_EQ(slider->getValue(), 25);

    // The mouse's enter and exit, as a desktop stage fires them (ours is iOS).
    auto mouse = [&](scene2d::InputEvent::Type type) {
        auto event = utils::Pools::obtain<scene2d::InputEvent>();
        event->setStage(stage.get());
        event->setType(type);
        // Pointer -1 marks a mouse that moves without pressing, as opposed to a finger, whose
        // numbers start at 0.
        event->setPointer(-1);
        slider->fire(*event);
        // Firing is synchronous, so the event can go back to the pool here; it must not be used
        // afterwards.
        utils::Pools::free(event);
    };
    mouse(scene2d::InputEvent::Type::enter);
    EXPECT_TRUE(slider->isOver());
    EXPECT_EQ(slider->getBackgroundDrawable(), over);
    down(50, 15);
    EXPECT_EQ(slider->getBackgroundDrawable(), downLook);
    // The press is still held and the mouse still over, so all three states are true at once and
    // disabled has to win.
    slider->setDisabled(true);
    EXPECT_EQ(slider->getBackgroundDrawable(), disabled);
    // Released before the slider is enabled again; otherwise the down look would hide the over
    // look checked next.
    up(50, 15);
    slider->setDisabled(false);
    EXPECT_EQ(slider->getBackgroundDrawable(), over);
    mouse(scene2d::InputEvent::Type::exit);
    EXPECT_FALSE(slider->isOver());
    EXPECT_EQ(slider->getBackgroundDrawable(), style->background);
}

// Solid-colour drawables for drawing tests.
Ref<Drawable> solid(uint32_t rgba, std::vector<Ref<Texture>>& keep) {
    auto pixmap = make<Pixmap>(1, 1, Pixmap::Format::RGBA8888);
    pixmap->drawPixel(0, 0, static_cast<int32_t>(rgba));
    auto texture = make<Texture>(pixmap);
    // The texture has been created from the pixels by now, so the pixmap can be released.
    pixmap->dispose();
    keep.push_back(texture);
    return make<scene2d::utils::TextureRegionDrawable>(make<g2d::TextureRegion>(texture));
}

TEST_F(BarsTest, DrawsTheStretchBeforeAndAfterTheKnobAtTheVisualPercent) {
    std::vector<Ref<Texture>> textures;
    auto style = make<ProgressBar::ProgressBarStyle>();
    style->knobBefore = solid(0xff0000ff, textures);
    style->knobAfter = solid(0x0000ffff, textures);
    // The sources are single pixels; 8 matches the height of the bar, so the stretches fill y 8 to
    // 16 and the sample at y 17 must miss them.
    style->knobBefore->setMinHeight(8);
    style->knobAfter->setMinHeight(8);
    auto b = make<ProgressBar>(0, 100, 1, false, style);
    b->setBounds(8, 8, 40, 8);
    // No animation duration is set, so the visual percent is 0.25 from the first frame on.
    b->setValue(25);
    stage->addActor(b);

    // Clears to opaque black, which is why untouched pixels read 0x000000ff and nothing from an
    // earlier frame remains.
    auto frame = [&] {
        gl->gl().glClearColor(0, 0, 0, 1);
        gl->gl().glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->draw();
    };
    // One factor serves both axes, so the frame buffer must have the same 4:3 shape as the 128 by
    // 96 stage.
    const float scale = static_cast<float>(gl->width()) / stage->getWidth();
    auto pixel = [&](float x, float y) { return gl->pixel(num::f2i(x * scale), num::f2i(y * scale)); };

    frame();
    EXPECT_EQ(pixel(9, 12), 0xff0000ffu);   // before the knob
    EXPECT_EQ(pixel(16, 12), 0xff0000ffu);  // 25% of 40 units ends at x 18
    EXPECT_EQ(pixel(19, 12), 0x0000ffffu);
    EXPECT_EQ(pixel(47, 12), 0x0000ffffu);
    EXPECT_EQ(pixel(49, 12), 0x000000ffu);  // nothing past the bar
    EXPECT_EQ(pixel(20, 17), 0x000000ffu);  // nor above it
    // Measured from the bar's own left edge: 25% of 40 is 10, which is x 18 on the stage.
    EXPECT_FLOAT_EQ(b->getKnobPosition(), 10);

    // Vertical: the stretch before the knob grows from the bottom.
    auto v = make<ProgressBar>(0, 100, 1, true, style);
    // Across a vertical bar the width counts, so the shared drawables now get the bar's width of
    // 6. The first bar uses the same style but is not sampled again.
    style->knobBefore->setMinWidth(6);
    style->knobAfter->setMinWidth(6);
    // Spans x 52 to 58, clear of the first bar, which ends at x 48.
    v->setBounds(52, 4, 6, 40);
    v->setValue(75);
    stage->addActor(v);
    frame();
    EXPECT_EQ(pixel(55, 5), 0xff0000ffu);
    EXPECT_EQ(pixel(55, 32), 0xff0000ffu);  // 75% of 40 ends at y 34
    EXPECT_EQ(pixel(55, 36), 0x0000ffffu);
    EXPECT_EQ(pixel(55, 43), 0x0000ffffu);
    // Comes after the last frame, since both bars on the stage still refer to these textures.
    for (auto& t : textures) t->dispose();
}

TEST_F(BarsTest, SkinsGiveTheStyleByOrientationOrNameAndReadSliderStylesFromFiles) {
    // Must run before the skin file is loaded, because the file refers to the style types by their
    // short names.
    registerSkinClasses();
    registerSliderClasses();
    auto skin = make<Skin>();
    auto horizontal = make<Slider::SliderStyle>(box(0, 10), nullptr);
    auto vertical = make<Slider::SliderStyle>(box(10, 0), nullptr);
    skin->add(u"default-horizontal", Ref<Object>(horizontal));
    skin->add(u"default-vertical", Ref<Object>(vertical));
    // The same object under a second name, so the name lookup below can return the vertical style
    // for a horizontal slider.
    skin->add(u"thin", Ref<Object>(vertical));
    // Without a name the orientation picks the entry, default-horizontal or default-vertical; a
    // given name overrides the orientation.
    EXPECT_EQ(make<Slider>(0, 1, 1, false, skin)->getStyle(), horizontal.get());
    EXPECT_EQ(make<Slider>(0, 1, 1, true, skin)->getStyle(), vertical.get());
    EXPECT_EQ(make<Slider>(0, 1, 1, false, skin, u"thin")->getStyle(), vertical.get());

    // A skin file: the slider style inherits the bar style's fields through "parent".
    auto file = make<backend::FileHandle>(String::fromUtf8(gl->harness.home() + "/bars.json"));
    // Drawables come before the styles that name them, and base before the style that has it as
    // parent. The final false replaces the file's content and does not append to it.
    file->writeString(u"{ ruv.scene2d.utils.BaseDrawable: { plain: {}, over: {} },"
                      u"  ProgressBarStyle: { base: { background: plain, knob: plain } },"
                      u"  SliderStyle: { default-horizontal: { parent: base, knobOver: over } } }",
                      false);
    auto loaded = make<Skin>(file);
    // The parent is a ProgressBarStyle and the child a SliderStyle, so inheritance has to work
    // across the two classes.
    auto style = loaded->get<Slider::SliderStyle>(u"default-horizontal");
    EXPECT_EQ(style->background, loaded->getDrawable(u"plain"));
    EXPECT_EQ(style->knob, loaded->getDrawable(u"plain"));
    EXPECT_EQ(style->knobOver, loaded->getDrawable(u"over"));
    // Set neither in the child nor in its parent, so it stays null.
    EXPECT_FALSE(style->knobDown);
}

}  // namespace
}  // namespace ruv::ui::test_bars
