// Dragging with a finger: taps and double taps on the fake clock, the one-finger
// drag listener with its spring-back, moving along a path, and the puzzle pieces'
// drag, two-finger turn and double-tap turn on a fake grid.
#include "app/ui/drag/DragActorListener.h"
#include "app/ui/drag/DragAndRotateActorListener.h"
#include "app/ui/drag/MoveAlongAction.h"
#include "app/ui/drag/Touch.h"
#include "engine/math/Bezier.h"
#include "engine/scene2d/actions/Actions.h"
#include "tests/ui_scroll/ui_scroll_test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace test_drag_listeners {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::Actor;
using ruv::test::ColorActor;
using velmoria::test::advanceMillis;
using velmoria::ui::DragActorListener;
using velmoria::ui::DragAndRotateActorListener;
using velmoria::ui::MoveAlongAction;
using velmoria::ui::Point;
using velmoria::ui::Touch;

constexpr float kFrame = 1.0f / 60;

TEST(Touch, TapsAndDoubleTapsNeedOneActorAndAreStrictlyFaster) {
    auto a = make<ColorActor>();
    auto b = make<ColorActor>();
    struct Case {
        Actor* first;
        Actor* second;
        int64_t apart;
        bool tap, doubleTap;
    };
    const Case cases[] = {
        {a.get(), a.get(), 0, true, true},       {a.get(), a.get(), 299, true, true},
        {a.get(), a.get(), 300, false, true},    {a.get(), a.get(), -299, true, true},
        {a.get(), a.get(), 599, false, true},    {a.get(), a.get(), 600, false, false},
        {a.get(), a.get(), -600, false, false},  {a.get(), b.get(), 10, false, false},
        {nullptr, nullptr, 10, false, false},    {a.get(), nullptr, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        auto first = make<Touch>(Ref<Actor>(c.first), 5000);
        auto second = make<Touch>(Ref<Actor>(c.second), 5000 + c.apart);
        EXPECT_EQ(Touch::isTap(first.get(), second.get()), c.tap);
        EXPECT_EQ(Touch::isTap(second.get(), first.get()), c.tap);
        EXPECT_EQ(Touch::isDoubleTap(first.get(), second.get()), c.doubleTap);
    }
    EXPECT_FALSE(Touch::isTap(nullptr, make<Touch>(a, 1).get()));
}

TEST(Touch, TimesFollowTheMonotonicClock) {
    velmoria::test::scrollHarness();
    int64_t before = Touch::now();
    advanceMillis(299);
    EXPECT_EQ(Touch::now() - before, 299);
}

// Records the callbacks of a drag.
class Recorder : public DragActorListener::DragActorCallback {
public:
    void onDropped(float x, float y) override { log.push_back("dropped " + at(x, y)); }
    void onStarted(float x, float y) override { log.push_back("started " + at(x, y)); }
    void onMoveBackStart(float x, float y) override { log.push_back("back " + at(x, y)); }
    void onMoveBackEnded(float x, float y) override { log.push_back("home " + at(x, y)); }
    static std::string at(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
    std::vector<std::string> log;
};

class DragTest : public velmoria::test::StageTest {};

TEST_F(DragTest, TheFirstFingerDragsAndASecondFingerIsIgnored) {
    auto actor = addActor<ColorActor>(5, 5, 10, 10);
    auto recorder = make<Recorder>();
    actor->addListener(make<DragActorListener>(actor.get(), false, recorder));

    ASSERT_TRUE(touchDown(7, 7, 0));
    touchDragged(17, 12, 0);
    EXPECT_FLOAT_EQ(actor->getX(), 15);
    EXPECT_FLOAT_EQ(actor->getY(), 10);

    // A second finger on the actor: refused, no move, no callbacks.
    touchDown(20, 15, 1);
    touchDragged(30, 25, 1);
    touchUp(30, 25, 1);
    EXPECT_FLOAT_EQ(actor->getX(), 15);
    EXPECT_FLOAT_EQ(actor->getY(), 10);

    touchUp(17, 12, 0);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"started 5,5", "dropped 15,10"}));

    // The secondary mouse button never starts a drag.
    recorder->log.clear();
    touchDown(17, 12, 0, 1);
    touchDragged(27, 22, 0);
    EXPECT_FLOAT_EQ(actor->getX(), 15);
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(DragTest, ADoubledActorMovesByTheFingerTravelInItsOwnUnits) {
    auto actor = addActor<ColorActor>(5, 5, 10, 10);
    actor->setScale(2);
    actor->addListener(make<DragActorListener>(actor.get()));
    ASSERT_TRUE(touchDown(7, 7));
    touchDragged(11, 9);
    // 4 stage units right are 2 of the actor's own; times its scale, 4 again.
    EXPECT_FLOAT_EQ(actor->getX(), 9);
    EXPECT_FLOAT_EQ(actor->getY(), 7);
    touchUp(11, 9);
}

TEST_F(DragTest, BounceBackEndsExactlyAtTheStartAfterHalfASecond) {
    auto actor = addActor<ColorActor>(5, 5, 10, 10);
    auto recorder = make<Recorder>();
    actor->addListener(make<DragActorListener>(actor.get(), true, recorder));
    ASSERT_TRUE(touchDown(7, 7));
    touchDragged(37, 27);
    touchUp(37, 27);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"started 5,5", "dropped 35,25", "back 5,5"}));

    // 0.5 s in 0.1 s frames: still under way before the last, at home after it.
    for (int frame = 0; frame < 4; frame++) stage->act(0.1f);
    EXPECT_EQ(recorder->log.size(), 3u);
    EXPECT_NE(actor->getX(), 5.0f);
    stage->act(0.1f);
    stage->act(0.0f);  // the callback runs on the step after the move ends
    EXPECT_EQ(actor->getX(), 5.0f);
    EXPECT_EQ(actor->getY(), 5.0f);
    EXPECT_EQ(recorder->log.back(), "home 5,5");
    EXPECT_FALSE(actor->hasActions());
}

TEST(MoveAlongAction, PathPointsAreOffsetsFromTheStartAndRotationFollowsTheDirection) {
    std::vector<ruv::math::Vector2> points{{0, 0}, {30, 40}};
    auto line = std::make_shared<ruv::math::Bezier<ruv::math::Vector2>>(std::span<ruv::math::Vector2>(points));
    auto actor = make<ColorActor>();
    actor->setPosition(100, 50);
    auto action = make<MoveAlongAction>(line, 1.0f);
    action->setRotate(true);
    actor->addAction(action);

    actor->act(0.0f);  // first step: starts where the path's first point says, (0, 0)
    EXPECT_FLOAT_EQ(actor->getX(), 100);
    EXPECT_FLOAT_EQ(actor->getY(), 50);
    actor->act(0.5f);
    EXPECT_FLOAT_EQ(actor->getX(), 115);
    EXPECT_FLOAT_EQ(actor->getY(), 70);
    EXPECT_NEAR(actor->getRotation(), 53.1301f, 1e-3f);
    actor->act(0.5f);
    EXPECT_FLOAT_EQ(actor->getX(), 130);
    EXPECT_FLOAT_EQ(actor->getY(), 90);
    EXPECT_FALSE(actor->hasActions());
}

// ---- the puzzle pieces on a fake grid ----

// A grid whose pieces are its children; every piece's cell is at (40, 0).
class FakeGrid : public ruv::scene2d::Group, public velmoria::ui::IPieceGrid {
public:
    Actor* pieceAtPoint(float x, float y) override {
        // Topmost first.
        for (int32_t i = getChildren().size - 1; i >= 0; i--) {
            Actor* child = getChild(i);
            ruv::math::Vector2 local(x, y);
            child->parentToLocalCoordinates(local);
            if (local.x >= 0 && local.y >= 0 && local.x < child->getWidth() && local.y < child->getHeight())
                return child;
        }
        return nullptr;
    }
    Ref<Point> getPieceGridPositionInPixels(Actor&) override { return make<Point>(40, 0); }
};

// A settle action that logs what it was asked and ends after a fixed time.
class FakeSettle : public velmoria::ui::InterruptiblePieceAction {
public:
    FakeSettle(std::vector<std::string>* log, std::string name, float duration)
        : log(log), name(std::move(name)), duration(duration) {}
    bool act(float delta) override {
        if (interrupted) return true;
        time += delta;
        if (time < duration) return false;
        log->push_back(name + " done");
        return true;
    }
    void interrupt() override {
        interrupted = true;
        log->push_back(name + " interrupted");
    }
    std::vector<std::string>* log;
    std::string name;
    float duration, time = 0;
    bool interrupted = false;
};

class FakeSettleActions : public velmoria::ui::IPieceSettleActions {
public:
    explicit FakeSettleActions(std::vector<std::string>* log) : log(log) {}
    Ref<velmoria::ui::InterruptiblePieceAction> rotateAndMovePieceInPosition(
        Actor&, float start, const Point& target, const Ref<velmoria::ui::IOnRotationFinished>&) override {
        log->push_back("move from " + std::to_string(int(start)) + " to " + std::to_string(int(target.x)) + "," +
                       std::to_string(int(target.y)));
        return make<FakeSettle>(log, "move", 0.3f);
    }
    Ref<ruv::scene2d::Action> rotatePieceToClosestAngle(Actor&, float start,
                                                        const Ref<velmoria::ui::IOnRotationFinished>&) override {
        log->push_back("turn from " + std::to_string(int(start)));
        return make<FakeSettle>(log, "turn", 0.3f);
    }
    // Settles at the next right angle in the direction of the turn.
    float getAngleInRotationDirection(float start, float rotation) override {
        return rotation >= start ? std::ceil(rotation / 90) * 90 : std::floor(rotation / 90) * 90;
    }
    std::vector<std::string>* log;
};

// The game's side: selecting the piece under the finger and logging the hooks.
class PuzzleListener : public DragAndRotateActorListener {
public:
    PuzzleListener(FakeGrid* grid, std::vector<std::string>* log)
        : DragAndRotateActorListener(nullptr, make<FakeSettleActions>(log)), grid(grid), log(log) {
        setParentActor(grid);
    }
    void selected(float x, float y) override { setDraggedActor(Ref<Actor>(grid->pieceAtPoint(x, y))); }
    void dropped(float, float, Actor*) override { log->push_back("dropped"); }
    void rotated(float rotation, Actor*) override { log->push_back("rotated " + std::to_string(int(rotation))); }
    FakeGrid* grid;
    std::vector<std::string>* log;
};

class PuzzleTest : public velmoria::test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        grid = addActor<FakeGrid>(0, 0, 64, 48);
        other = addActor<ColorActor>(40, 30, 10, 10, nullptr, grid.get());
        piece = addActor<ColorActor>(10, 10, 20, 20, nullptr, grid.get());
        listener = make<PuzzleListener>(grid.get(), &log);
        grid->addListener(listener);
    }
    void runFrames(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) stage->act(kFrame);
    }
    Ref<FakeGrid> grid;
    Ref<ColorActor> other, piece;
    Ref<PuzzleListener> listener;
    std::vector<std::string> log;
};

TEST_F(PuzzleTest, OneFingerDragsTheSelectedPieceRaisedAndEnlarged) {
    ASSERT_TRUE(touchDown(15, 15));
    EXPECT_EQ(listener->getDraggedActor(), piece.get());
    EXPECT_FLOAT_EQ(piece->getScaleX(), 1.2f);
    EXPECT_EQ(piece->getZIndex(), 1);  // 25 is past the last place: the top
    touchDragged(25, 20);
    // The travel is taken in the enlarged piece's own units.
    EXPECT_NEAR(piece->getX(), 10 + 10 / 1.2f, 1e-4f);
    EXPECT_NEAR(piece->getY(), 10 + 5 / 1.2f, 1e-4f);
    touchUp(25, 20);
    EXPECT_TRUE(log.empty());  // dropped waits for the grid's step
    stage->act(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"dropped"}));
}

TEST_F(PuzzleTest, TwoFingersTurnThePieceAndLiftingBothSettlesItBeforeTheDrop) {
    ASSERT_TRUE(touchDown(12, 12, 0));
    touchDown(28, 12, 1);  // the fingers' line points along x: 0 degrees
    EXPECT_EQ(listener->getFingerCount(), 2u);
    touchDragged(12, 28, 1);  // now straight up: 90 degrees
    EXPECT_NEAR(piece->getRotation(), 90, 1e-3f);
    // A third finger changes nothing in the turn.
    touchDown(20, 20, 2);
    touchDragged(25, 14, 2);
    EXPECT_NEAR(piece->getRotation(), 90, 1e-3f);
    touchUp(25, 14, 2);
    touchDragged(4, 12, 1);  // on round to 180
    EXPECT_NEAR(piece->getRotation(), 180, 1e-3f);
    // The third finger's move reports the unchanged turn again.
    EXPECT_EQ(log, (std::vector<std::string>{"rotated 90", "rotated 90", "rotated 180"}));
    log.clear();

    // Both lifted at once: the first starts a move under the other finger, the
    // second interrupts it for the cell's place, and the drop comes after.
    touchUp(12, 12, 0);
    EXPECT_FALSE(listener->isPieceAnimationDone());
    touchUp(4, 12, 1);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[1], "rotated 180");
    EXPECT_EQ(log[2], "move interrupted");
    EXPECT_EQ(log[3], "move from 0 to 40,0");
    runFrames(0.5f);
    EXPECT_EQ(log.back(), "dropped");
    EXPECT_EQ(log[log.size() - 2], "move done");
}

TEST_F(PuzzleTest, LiftingTheSecondFingerTurnsToTheClosestAngle) {
    ASSERT_TRUE(touchDown(12, 12, 0));
    touchDown(28, 12, 1);
    touchDragged(12, 28, 1);
    log.clear();
    touchUp(12, 28, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"turn from 0", "rotated 90"}));
    EXPECT_TRUE(listener->isPieceAnimationDone());
    touchUp(12, 12, 0);
}

TEST_F(PuzzleTest, ADoubleTapTurnsThePieceByAQuarterAndTapsTooFarApartDoNot) {
    struct Case {
        int64_t gapMillis;
        bool turns;
    };
    for (const Case& c : {Case{200, true}, Case{700, false}}) {
        SCOPED_TRACE(c.gapMillis);
        piece->setRotation(0);
        log.clear();
        touchDown(15, 15);
        advanceMillis(50);
        touchUp(15, 15);
        advanceMillis(c.gapMillis);
        touchDown(15, 15);
        advanceMillis(50);
        touchUp(15, 15);
        EXPECT_EQ(listener->isRotatedWithDoubleTap(), c.turns);
        runFrames(0.4f);
        if (c.turns) {
            EXPECT_FLOAT_EQ(piece->getRotation(), -90);
            EXPECT_NE(std::find(log.begin(), log.end(), "rotated -90"), log.end());
        } else {
            EXPECT_FLOAT_EQ(piece->getRotation(), 0);
        }
        advanceMillis(1000);
    }
}

TEST_F(PuzzleTest, WhileTheGameAnimatesInputMovesNothing) {
    listener->setPerformingAction(true);
    ASSERT_TRUE(touchDown(15, 15));
    touchDragged(30, 30);
    touchUp(30, 30);
    EXPECT_FLOAT_EQ(piece->getX(), 10);
    EXPECT_FLOAT_EQ(piece->getScaleX(), 1);
    EXPECT_EQ(listener->getFingerCount(), 0u);
}

}  // namespace

}  // namespace test_drag_listeners
