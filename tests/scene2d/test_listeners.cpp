// Click, drag and gesture listeners driven through a stage: tap square, tap series,
// lingering pressed look, second fingers and button filters, cancelled touch focus,
// drags beyond the square, and gestures (tap, long press, pan, fling) in local
// coordinates.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ActorGestureListener.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/DragListener.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/graphics/test_texture_support.h"

namespace ruv::scene2d::utils {
namespace {

// Presses, drags and releases go in at a point of one actor, pass through the stage as whole
// screen pixels, and come back as callbacks on recording subclasses of the listeners. Each
// recorder appends one string per callback, so a single vector comparison checks order,
// coordinates and counts together. The fixture builds a new stage and actor for each test, while
// the graphics harness is shared by a whole suite. Tests move time by advancing the harness clock,
// which counts in nanoseconds, hence the factor for a millisecond here. Where a result depends on
// the time since an earlier tap, the clock must be advanced between the two.
constexpr int64_t kMs = 1000000;

// The expected strings rely on this format keeping a decimal for whole numbers, so 18 is logged as
// "18.0".
std::string f2s(float v) { return num::toString(v).toUtf8(); }

// Reads the tap count inside the callback, so the logged n is the count with the current tap
// already included. The base constructors are inherited because one test passes a button of -1.
class Clicks : public ClickListener {
public:
    using ClickListener::ClickListener;
    void clicked(InputEvent&, float x, float y) override {
        got.push_back("click " + f2s(x) + "," + f2s(y) + " n" + std::to_string(getTapCount()));
    }
    std::vector<std::string> got;
    // Exposes the base class's own flag so that a test can see when it is set and cleared.
    bool isCancelled() const { return cancelled; }
};

// Logs positions in the actor's local coordinates, and for each drag also the delta since the
// previous one.
class Drags : public DragListener {
public:
    void dragStart(InputEvent&, float x, float y, int32_t) override {
        got.push_back("start " + f2s(x) + "," + f2s(y));
        if (cancelInStart) cancel();
    }
    void drag(InputEvent&, float x, float y, int32_t) override {
        got.push_back("drag " + f2s(x) + "," + f2s(y) + " d" + f2s(getDeltaX()) + "," + f2s(getDeltaY()));
    }
    void dragStop(InputEvent&, float x, float y, int32_t) override { got.push_back("stop " + f2s(x) + "," + f2s(y)); }
    std::vector<std::string> got;
    // Makes dragStart call cancel() from within the callback, the moment at which the listener has
    // just begun dragging and has yet to report the first drag.
    bool cancelInStart = false;
};

// Logs touches and gestures in one list, so their relative order can be checked. Pan and fling
// values are kept as floats outside the strings, because they are compared with a tolerance or a
// lower bound.
class Gestures : public ActorGestureListener {
public:
    void touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t) override {
        got.push_back("down " + f2s(x) + "," + f2s(y) + " p" + std::to_string(pointer));
    }
    void touchUp(InputEvent&, float x, float y, int32_t, int32_t) override {
        got.push_back("up " + f2s(x) + "," + f2s(y));
    }
    void tap(InputEvent&, float x, float y, int32_t count, int32_t) override {
        got.push_back("tap " + f2s(x) + "," + f2s(y) + " n" + std::to_string(count));
    }
    bool longPress(Actor* actor, float x, float y) override {
        // The pointer comparison shows that the callback receives the actor the listener is
        // attached to; without expectedActor set, a real actor would be logged as "other".
        got.push_back(std::string("longPress ") + (actor == expectedActor ? "actor " : "other ") + f2s(x) + "," +
                      f2s(y));
        // Reports the long press as handled; the long press test then expects a release without a
        // tap.
        return true;
    }
    void fling(InputEvent&, float vx, float vy, int32_t) override {
        got.push_back("fling");
        velocityX = vx;
        velocityY = vy;
    }
    void zoom(InputEvent&, float initialDistance, float distance) override {
        got.push_back("zoom " + f2s(initialDistance) + " " + f2s(distance));
    }
    void pinch(InputEvent&, const math::Vector2& i1, const math::Vector2& i2, const math::Vector2& p1,
               const math::Vector2& p2) override {
        got.push_back("pinch " + f2s(i1.x) + "," + f2s(i1.y) + " " + f2s(i2.x) + "," + f2s(i2.y) + " " + f2s(p1.x) +
                      "," + f2s(p1.y) + " " + f2s(p2.x) + "," + f2s(p2.y));
    }
    // Local velocity of the latest fling; a further fling overwrites it.
    float velocityX = 0, velocityY = 0;
    void pan(InputEvent&, float x, float y, float dx, float dy) override {
        got.push_back("pan");
        pans.push_back({x, y, dx, dy});
    }
    void panStop(InputEvent&, float, float, int32_t, int32_t) override { got.push_back("panStop"); }
    std::vector<std::string> got;
    // One entry per pan call, as x, y, delta x, delta y.
    std::vector<std::array<float, 4>> pans;
    // Not owned. The fixture's Ref keeps the actor alive while the test runs.
    Actor* expectedActor = nullptr;
};

// Puts a 20 by 20 actor at stage (10, 10), so local 0 to 20 lies on the actor and larger or
// negative values lie off it. Tests give local points and the helpers convert them.
class ListenerTest : public ::testing::Test {
protected:
    // Googletest calls this once per suite. GestureTest inherits it, so the same static pointer is
    // filled again for that suite after the teardown has deleted and cleared it.
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        const int32_t w = backend::Ruv::graphics->getWidth(), h = backend::Ruv::graphics->getHeight();
        // One stage unit per screen pixel.
        stage = std::make_unique<Stage>(
            make<viewport::ScalingViewport>(Scaling::stretch, static_cast<float>(w), static_cast<float>(h)));
        actor = make<Actor>();
        actor->setBounds(10, 10, 20, 20);
        stage->addActor(actor);
    }
    void TearDown() override {
        // dispose() needs the stage still alive, so it comes before the pointer is released.
        stage->dispose();
        stage.reset();
    }

    // Screen position of a point in the actor's local coordinates.
    std::pair<int32_t, int32_t> screen(float x, float y) {
        math::Vector2 v(x, y);
        actor->localToStageCoordinates(v);
        stage->stageToScreenCoordinates(v);
        return {num::round(v.x), num::round(v.y)};
    }
    // Returns the stage's answer, which is true when a listener accepted the press. Tests use it
    // to tell a refused press from an accepted one.
    bool down(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        return stage->touchDown(sx, sy, pointer, button);
    }
    void dragTo(float x, float y, int32_t pointer = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchDragged(sx, sy, pointer);
    }
    void up(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchUp(sx, sy, pointer, button);
    }
    backend::HeadlessHarness& harness() { return gl->harness; }

    static test::TextureGL* gl;
    std::unique_ptr<Stage> stage;
    Ref<Actor> actor;
};
test::TextureGL* ListenerTest::gl = nullptr;

TEST_F(ListenerTest, ClickTapSquareIsStrictAndDroppedOnceLeft) {
    auto clicks = make<Clicks>();
    actor->addListener(clicks);

    // Off the actor but inside the square: still pressed. Leaving the square drops it for good.
    ASSERT_TRUE(down(15, 10));
    // Local 28 is 8 units past the actor's right edge but only 13 from the press at 15. At 30 the
    // distance is 15, which leaves the square.
    dragTo(28, 10);
    EXPECT_TRUE(clicks->isPressed());
    dragTo(30, 10);
    EXPECT_FALSE(clicks->isPressed());
    EXPECT_FALSE(clicks->inTapSquare());
    dragTo(28, 10);
    EXPECT_FALSE(clicks->isPressed());
    up(28, 10);
    EXPECT_TRUE(clicks->got.empty());
    EXPECT_EQ(clicks->getPressedPointer(), -1);

    // Back on the actor the release clicks even after the square was dropped.
    harness().advanceClock(1000 * kMs);
    ASSERT_TRUE(down(15, 10));
    dragTo(30, 10);
    dragTo(18, 10);
    EXPECT_TRUE(clicks->isPressed());
    up(18, 10);
    EXPECT_EQ(clicks->got, (std::vector<std::string>{"click 18.0,10.0 n1"}));

    // A release off the actor exactly 14 units away is outside the square; 13 is inside.
    struct Case {
        float upX;
        bool clicks;
    };
    // The press is at 15, so releasing at 29 is 14 away and at 28 is 13 away. Both points are off
    // the actor, which leaves the square alone to decide.
    for (Case c : {Case{29, false}, Case{28, true}}) {
        clicks->got.clear();
        harness().advanceClock(1000 * kMs);
        ASSERT_TRUE(down(15, 10));
        up(c.upX, 10);
        EXPECT_EQ(clicks->got.size(), c.clicks ? 1u : 0u) << c.upX;
    }
}

TEST_F(ListenerTest, ClickTapSeriesCountsWithinTheInterval) {
    auto clicks = make<Clicks>();
    actor->addListener(clicks);
    // Press and release happen at the same clock reading, so the advances between calls are the
    // exact gaps between taps.
    auto tap = [&] {
        down(5, 5);
        up(5, 5);
    };
    tap();
    harness().advanceClock(400 * kMs);  // exactly the interval still counts
    tap();
    harness().advanceClock(401 * kMs);
    tap();
    EXPECT_EQ(clicks->got,
              (std::vector<std::string>{"click 5.0,5.0 n1", "click 5.0,5.0 n2", "click 5.0,5.0 n1"}));
    // The interval is in seconds. The gap of 900 ms that follows would have restarted the count
    // under the earlier interval of 400 ms, but now continues it to 2.
    clicks->setTapCountInterval(1.0f);
    harness().advanceClock(900 * kMs);
    tap();
    EXPECT_EQ(clicks->got.back(), "click 5.0,5.0 n2");
}

TEST_F(ListenerTest, ClickVisualPressedLingersAfterAQuickTap) {
    auto clicks = make<Clicks>();
    actor->addListener(clicks);
    down(5, 5);
    up(5, 5);
    EXPECT_FALSE(clicks->isPressed());
    EXPECT_TRUE(clicks->isVisualPressed());
    // The look lasts while less than 100 ms have passed: still on at 99, off once the next
    // millisecond makes it exactly 100.
    harness().advanceClock(99 * kMs);
    EXPECT_TRUE(clicks->isVisualPressed());
    harness().advanceClock(1 * kMs);
    EXPECT_FALSE(clicks->isVisualPressed());
    // Setting it by hand turns the look on with no press at all, and clearing it ends the look at
    // once, without the clock moving.
    clicks->setVisualPressed(true);
    EXPECT_TRUE(clicks->isVisualPressed());
    clicks->setVisualPressed(false);
    EXPECT_FALSE(clicks->isVisualPressed());
}

TEST_F(ListenerTest, ClickSecondFingersAndButtonFilter) {
    auto clicks = make<Clicks>();
    actor->addListener(clicks);
    // The filter (button 0) applies to pointer 0 only.
    EXPECT_FALSE(down(5, 5, 0, 1));
    ASSERT_TRUE(down(5, 5, 1, 1));
    EXPECT_EQ(clicks->getPressedPointer(), 1);
    EXPECT_EQ(clicks->getPressedButton(), 1);
    // A second finger is refused while the first is held over the actor...
    EXPECT_FALSE(down(6, 6, 2, 0));
    // ...and takes over once the first has left.
    dragTo(60, 5, 1);
    ASSERT_FALSE(clicks->isPressed());
    ASSERT_TRUE(down(6, 6, 2, 0));
    EXPECT_EQ(clicks->getPressedPointer(), 2);
    up(60, 5, 1, 1);  // the old pointer's release is ignored
    EXPECT_TRUE(clicks->isPressed());
    up(6, 6, 2, 0);
    EXPECT_EQ(clicks->got, (std::vector<std::string>{"click 6.0,6.0 n1"}));

    // A button of -1 accepts any button, so button 2 on pointer 0 gets through.
    auto any = make<Clicks>(-1);
    auto other = make<Actor>();
    other->setBounds(40, 10, 10, 10);
    stage->addActor(other);
    other->addListener(any);
    // Centre of the second actor in stage units. The down() helper converts from the first actor's
    // coordinates, so the stage is called directly here.
    math::Vector2 v(45, 15);
    stage->stageToScreenCoordinates(v);
    EXPECT_TRUE(stage->touchDown(num::round(v.x), num::round(v.y), 0, 2));
}

TEST_F(ListenerTest, ClickCancelAndCancelledTouchFocusGiveNoClick) {
    auto clicks = make<Clicks>();
    actor->addListener(clicks);
    clicks->cancel();  // no press: nothing
    EXPECT_FALSE(clicks->isCancelled());

    down(5, 5);
    clicks->cancel();
    EXPECT_FALSE(clicks->isPressed());
    // The release after cancel() still reaches the listener: it gives no click but clears the
    // cancelled flag, leaving the listener ready for the next press.
    up(5, 5);
    EXPECT_TRUE(clicks->got.empty());
    EXPECT_FALSE(clicks->isCancelled());

    // The stage cancels the touch focus: the touch-up it sends is no click, and the real
    // release reaches nobody.
    harness().advanceClock(1000 * kMs);
    down(5, 5);
    stage->cancelTouchFocus();
    EXPECT_FALSE(clicks->isPressed());
    EXPECT_EQ(clicks->getPressedPointer(), -1);
    up(5, 5);
    EXPECT_TRUE(clicks->got.empty());
    // Hover follows the mouse's enter and exit only.
    InputEvent enter;
    enter.setType(InputEvent::Type::enter);
    enter.setPointer(0);
    enter.setListenerActor(actor.get());
    clicks->handle(enter);
    EXPECT_FALSE(clicks->isOver());
    enter.setPointer(-1);
    clicks->handle(enter);
    EXPECT_TRUE(clicks->isOver());
}

TEST_F(ListenerTest, DragStartsBeyondTheSquareAndStops) {
    auto drags = make<Drags>();
    actor->addListener(drags);

    // Never beyond the square (strictly greater is needed): nothing but freeing the pointer.
    ASSERT_TRUE(down(5, 5));
    // Both moves end exactly 14 from the press at (5, 5), one along each axis, which is not yet
    // beyond the square.
    dragTo(19, 5);
    dragTo(5, 19);
    up(19, 5);
    EXPECT_TRUE(drags->got.empty());
    EXPECT_FALSE(drags->isDragging());

    ASSERT_TRUE(down(5, 5));
    EXPECT_FALSE(down(6, 6, 1));  // one pointer at a time
    // The stage position of the press: actor x 10 plus local 5.
    EXPECT_FLOAT_EQ(drags->getStageTouchDownX(), 15);
    // 15 units from the press, so the drag starts. This one event gives both a start and a first
    // drag, whose delta is zero because movement is counted from the start point and not from the
    // press.
    dragTo(20, 5);
    EXPECT_TRUE(drags->isDragging());
    dragTo(23, 9);
    // Measured from the drag's start at (20, 5) to (23, 9): offsets 3 and 4 give 5. From the press
    // at (5, 5) it would be more than 18.
    EXPECT_FLOAT_EQ(drags->getDragDistance(), 5);
    up(40, 9);
    EXPECT_EQ(drags->got, (std::vector<std::string>{"start 20.0,5.0", "drag 20.0,5.0 d0.0,0.0",
                                                    "drag 23.0,9.0 d3.0,4.0", "stop 40.0,9.0"}));
    EXPECT_FALSE(drags->isDragging());

    // Cancelling in dragStart suppresses the drag and the stop.
    drags->got.clear();
    drags->cancelInStart = true;
    ASSERT_TRUE(down(5, 5));
    dragTo(25, 5);
    // Still 22 units from the press, so this move would log a second start if the cancelled press
    // were still being followed.
    dragTo(27, 5);
    up(27, 5);
    EXPECT_EQ(drags->got, (std::vector<std::string>{"start 25.0,5.0"}));
}

class GestureTest : public ListenerTest {
protected:
    void SetUp() override {
        // The base must run first, since it creates the actor the listener is attached to.
        ListenerTest::SetUp();
        gestures = make<Gestures>();
        gestures->expectedActor = actor.get();
        actor->addListener(gestures);
    }
    Ref<Gestures> gestures;
};

TEST_F(GestureTest, TapsInLocalCoordinatesAndSeries) {
    down(4, 6);
    up(4, 6);
    harness().advanceClock(200 * kMs);
    down(5, 6);
    up(5, 6);
    // The tap is logged ahead of the touch-up of the same release, since the detector sees the
    // event first. The second tap, 200 ms later and one unit away, continues the series.
    EXPECT_EQ(gestures->got, (std::vector<std::string>{"down 4.0,6.0 p0", "tap 4.0,6.0 n1", "up 4.0,6.0",
                                                       "down 5.0,6.0 p0", "tap 5.0,6.0 n2", "up 5.0,6.0"}));
    EXPECT_EQ(gestures->getTouchDownTarget(), actor.get());
}

TEST_F(GestureTest, LongPressGetsTheActorBeforeAnyRelease) {
    down(7, 8);
    harness().advanceClock(1200 * kMs);
    // Advancing the clock makes the long press due, but it is delivered through the timer and the
    // harness step, not in this call. The loop wakes the timer and steps until the second entry
    // arrives. The limit of 500 rounds keeps a missing callback from hanging the test; the
    // assertion below then fails.
    for (int i = 0; i < 500 && gestures->got.size() < 2; i++) {
        data::Timer::wake();
        harness().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(gestures->got, (std::vector<std::string>{"down 7.0,8.0 p0", "longPress actor 7.0,8.0"}));
    up(7, 8);
    EXPECT_EQ(gestures->got.back(), "up 7.0,8.0");  // no tap after a long press
}

TEST_F(GestureTest, PanDeltasFollowTheActorsRotation) {
    actor->setRotation(90);
    // Local (x, y) sits at stage (10 - y, 10 + x) under a 90 degree rotation about the corner.
    down(5, 5);
    dragTo(5, -25);  // 30 units right on the stage: beyond the square of 20
    dragTo(5, -30);
    up(5, -30);
    ASSERT_GE(gestures->got.size(), 4u);
    // The order is down, pan, pan, panStop, so index 3 is the stop. What follows it is left open.
    EXPECT_EQ(gestures->got[3], "panStop");
    ASSERT_EQ(gestures->pans.size(), 2u);
    // On the stage the finger goes from (5, 15) to (35, 15) to (40, 15), so the deltas are 30 and
    // 5 to the right. Turned back by 90 degrees they point down the local y axis. Being
    // directions, they must not pick up the actor's position. The tolerance allows for float
    // rounding in the rotation.
    const std::array<float, 4> expected[] = {{5, -25, 0, -30}, {5, -30, 0, -5}};
    for (size_t i = 0; i < 2; i++)
        for (size_t k = 0; k < 4; k++) EXPECT_NEAR(gestures->pans[i][k], expected[i][k], 1e-4f) << i << "," << k;
}

TEST_F(GestureTest, FlingThroughTheInputHasLocalVelocity) {
    using platform::input::TouchPhase;
    // The processor Ref points at a stage the fixture owns through a unique_ptr, so it has to be
    // cleared before TearDown destroys the stage. That is done ahead of the assertions, since a
    // failed ASSERT leaves the test early.
    harness().input().setInputProcessor(Ref<backend::InputProcessor>(stage.get()));
    // One step per touch puts each event in a frame of its own, which gives the detector time
    // differences to compute a velocity from.
    auto touch = [&](TouchPhase phase, float x, float y) {
        auto [sx, sy] = screen(x, y);
        harness().touch(phase, sx, sy);
        harness().step();
    };
    touch(TouchPhase::Began, 2, 5);
    touch(TouchPhase::Moved, 10, 5);
    touch(TouchPhase::Moved, 18, 5);
    touch(TouchPhase::Moved, 26, 5);
    touch(TouchPhase::Ended, 26, 5);
    harness().input().setInputProcessor(nullptr);
    ASSERT_GE(gestures->got.size(), 2u);
    // The detector flings inside the touch-up, before the listener's own touchUp.
    EXPECT_EQ(gestures->got[gestures->got.size() - 2], "fling");
    EXPECT_EQ(gestures->got.back(), "up 26.0,5.0");
    // 8 units in 1/60 s is about 480 units per second, so the bound leaves plenty of room.
    EXPECT_GT(gestures->velocityX, 100.0f);  // 8 units per frame of 1/60 s
    EXPECT_NEAR(gestures->velocityY, 0.0f, 1e-3f);
}

TEST_F(GestureTest, ZoomInStageUnitsPinchInLocalPoints) {
    actor->setScale(2);
    // Local (x, y) sits at stage (10 + 2x, 10 + 2y).
    down(1, 1, 0);
    down(5, 1, 1);
    dragTo(7, 1, 1);
    std::vector<std::string> tail(gestures->got.end() - 2, gestures->got.end());
    // The fingers sit at stage (12, 12) and (20, 12), 8 apart; the move takes the second to (24,
    // 12), 12 apart. In local units that would be 4 and 6. Pinch is logged before zoom, and only
    // these last two entries are compared.
    EXPECT_EQ(tail, (std::vector<std::string>{"pinch 1.0,1.0 5.0,1.0 1.0,1.0 7.0,1.0", "zoom 8.0 12.0"}));
}

TEST_F(GestureTest, CancelledFocusResetsTheDetectorAndOtherEventsAreIgnored) {
    down(5, 5);
    stage->cancelTouchFocus();
    up(5, 5);
    // The cancelled touch gives neither a tap nor an up, and the later release adds nothing.
    EXPECT_EQ(gestures->got, (std::vector<std::string>{"down 5.0,5.0 p0"}));

    for (InputEvent::Type type : {InputEvent::Type::mouseMoved, InputEvent::Type::enter, InputEvent::Type::exit,
                                  InputEvent::Type::scrolled, InputEvent::Type::keyDown}) {
        InputEvent event;
        event.setType(type);
        event.setListenerActor(actor.get());
        // False means the listener does not claim the event. The type's name is printed on
        // failure, as the loop would otherwise hide which one it was.
        EXPECT_FALSE(gestures->handle(event)) << InputEvent::typeNames.name(type).toUtf8();
    }
}

}  // namespace
}  // namespace ruv::scene2d::utils
