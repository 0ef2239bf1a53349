// The stage: touch routing and touch focus (its cancel included), enter and exit,
// keyboard and scroll focus with vetoes, unfocusing on removal, the act clock, and
// real draws through the sprite batch read back as pixels (group transforms, alpha,
// an invisible root, the debug pass).
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Action.h"
#include "engine/scene2d/FocusListener.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ScissorStack.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/scene2d/scene_test_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_stage {

using namespace ruv;
using namespace ruv::scene2d;
using namespace ruv::test;

namespace {

using Log = std::vector<std::string>;

// Listeners made here write to the log that the fixture provides, under the name they were given.
// Comparing the log checks who was called and in what order.
class StageTest : public SceneTest {
protected:
    // Returns the listener so that a test can read its last coordinates and cancel count, or
    // change what it accepts. With acceptTouch false it still hears the touch-down but takes no
    // touch focus.
    Ref<LogListener> listen(Actor& actor, const char* name, bool acceptTouch = true) {
        auto l = make<LogListener>(&log, name, acceptTouch);
        actor.addListener(l);
        return l;
    }
};

TEST_F(StageTest, ScreenAndStageCoordinatesMirrorY) {
    math::Vector2 v(0, 0);
    // Screen y grows downwards and stage y upwards, so the stage origin maps to screen y = height,
    // and screen y 8 maps to height - 8.
    stage->stageToScreenCoordinates(v);
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, static_cast<float>(screenHeight()));
    v.set(10, 8);
    stage->screenToStageCoordinates(v);
    EXPECT_FLOAT_EQ(v.x, 10);
    EXPECT_FLOAT_EQ(v.y, static_cast<float>(screenHeight() - 8));
    EXPECT_FLOAT_EQ(stage->getWidth(), static_cast<float>(screenWidth()));
    EXPECT_TRUE(stage->isInsideViewport(0, 0));
    EXPECT_TRUE(stage->isInsideViewport(screenWidth() - 1, screenHeight() - 1));
    // The bounds are half open: 0 is inside, width and height are the first values outside.
    EXPECT_FALSE(stage->isInsideViewport(screenWidth(), 0));
    EXPECT_FALSE(stage->isInsideViewport(0, screenHeight()));
}

TEST_F(StageTest, ConstructionRefusesMissingPartsAndDefaultsToTheScreen) {
    // Turns the outcome into a string, so a missing throw fails the comparison with a readable
    // text. Inside the lambda the parameter hides the make function, so make() runs the callable
    // that was passed in.
    auto messageOf = [](auto make) {
        try {
            make();
        } catch (const ArgumentError& e) {
            return e.getMessage().toUtf8();
        }
        return std::string("(nothing thrown)");
    };
    // When both parts are missing the viewport is reported, so it is checked before the batch.
    EXPECT_EQ(messageOf([] { make<Stage>(Ref<viewport::Viewport>()); }), "viewport cannot be null.");
    EXPECT_EQ(messageOf([] { make<Stage>(Ref<viewport::Viewport>(), Ref<g2d::Batch>()); }),
              "viewport cannot be null.");
    EXPECT_EQ(messageOf([&] { make<Stage>(Ref<viewport::Viewport>(stage->getViewport()), Ref<g2d::Batch>()); }),
              "batch cannot be null.");
    auto plain = make<Stage>();
    EXPECT_FLOAT_EQ(plain->getWidth(), static_cast<float>(screenWidth()));
    EXPECT_FLOAT_EQ(plain->getHeight(), static_cast<float>(screenHeight()));
    EXPECT_EQ(plain->getRoot()->getStage(), plain.get());
    plain->dispose();
}

TEST_F(StageTest, TouchDownGoesToTheHitActorThroughAllPhases) {
    auto group = addActor<Group>(10, 10, 30, 30, u"g");
    auto button = addActor(5, 5, 10, 10, u"b", group.get());
    listen(*stage->getRoot(), "root");
    // Added as a capture listener, it is called on the way down to the target, before the button
    // itself. It refuses the touch, so it leaves no focus record.
    auto g = make<LogListener>(&log, "g", false);
    group->addCaptureListener(g);
    listen(*button, "b");
    // The button's stage corner is (10 + 5, 10 + 5), so it covers 15..25 on both axes and (20, 20)
    // hits it. The event then bubbles from the button up to the root.
    EXPECT_TRUE(touchDown(20, 20));
    EXPECT_EQ(log, (Log{"g:touchDown capture", "b:touchDown", "root:touchDown"}));
    EXPECT_TRUE(stage->isPointerTouched(0));
    // The accepting listeners hold touch focus.
    EXPECT_EQ(stage->getTouchFocuses().size, 2);
    EXPECT_TRUE(button->isTouchFocusListener());
    EXPECT_TRUE(button->isTouchFocusTarget());
}

TEST_F(StageTest, TouchDownOutsideTheViewportOrOverNothing) {
    listen(*stage->getRoot(), "root");
    // Refused before the pointer is marked as touched, so a press that starts outside leaves no
    // state behind.
    EXPECT_FALSE(stage->touchDown(screenWidth() + 5, 3, 0, 0));
    EXPECT_FALSE(stage->isPointerTouched(0));
    EXPECT_FALSE(stage->touchUp(screenWidth() + 5, 3, 0, 0));
    EXPECT_TRUE(log.empty());

    // Over empty space: the root hears it while it is touchable.
    EXPECT_TRUE(touchDown(30, 30));
    EXPECT_EQ(log, Log{"root:touchDown"});
    touchUp(30, 30);
    log.clear();
    // With childrenOnly the root is no longer a hit itself. Empty space then has no target, and no
    // event is sent at all.
    stage->getRoot()->setTouchable(Touchable::childrenOnly);
    EXPECT_FALSE(touchDown(30, 30, 1));
    EXPECT_TRUE(log.empty());

    // Pointer 20 and pointer -1 both lie outside the stage's pointer range and throw, instead of
    // being ignored.
    EXPECT_THROW(stage->touchDown(1, 1, 20, 0), IndexError);
    EXPECT_THROW(stage->touchDragged(1, 1, -1), IndexError);
}

TEST_F(StageTest, TouchFocusFollowsThePointerInListenerCoordinates) {
    auto actor = addActor(10, 10, 10, 10, u"a");
    auto accepting = listen(*actor, "a");
    auto refusing = make<LogListener>(&log, "r", false);
    actor->addListener(refusing);
    ASSERT_TRUE(touchDown(12, 13));
    // Listeners get coordinates relative to their actor: (12, 13) less the actor's corner (10, 10)
    // is (2, 3). The drag to (40, 30) gives (30, 20) by the same sum, though it is outside the
    // bounds.
    EXPECT_FLOAT_EQ(accepting->lastX, 2);
    EXPECT_FLOAT_EQ(accepting->lastY, 3);
    log.clear();

    EXPECT_TRUE(touchDragged(40, 30));  // far outside the actor
    EXPECT_FLOAT_EQ(accepting->lastX, 30);
    EXPECT_FLOAT_EQ(accepting->lastY, 20);
    // The focus record remembers the button that went down. A release of button 1 does not match
    // button 0, so the record stays for the real release.
    EXPECT_FALSE(touchUp(40, 30, 0, 1));  // another button: no release
    EXPECT_EQ(stage->getTouchFocuses().size, 1);
    EXPECT_TRUE(touchUp(41, 30));
    EXPECT_EQ(log, (Log{"a:touchDragged", "a:touchUp"}));
    EXPECT_EQ(stage->getTouchFocuses().size, 0);
    // The touch-up removed the record, so the drag has no receiver and counts as unhandled.
    EXPECT_FALSE(touchDragged(41, 30));
}

TEST_F(StageTest, CancellingTouchFocusSendsOneCancelPerRecord) {
    auto a = addActor(10, 10, 10, 10, u"a");
    auto b = addActor(30, 10, 10, 10, u"b");
    auto la = listen(*a, "a");
    auto lb = listen(*b, "b");
    touchDown(12, 12, 0);
    touchDown(32, 12, 1);
    touchDragged(13, 12, 0);
    log.clear();

    // One record survives cancellation of everything else.
    stage->cancelTouchFocusExcept(lb.get(), b.get());
    EXPECT_EQ(log, Log{"a:touchUp"});
    EXPECT_EQ(la->cancels, 1);
    // Pointer 0 is physically still down, but its record went with the cancel, so the real release
    // finds nobody.
    EXPECT_FALSE(touchUp(13, 12, 0));  // nothing left for pointer 0

    log.clear();
    stage->cancelTouchFocus();
    EXPECT_EQ(lb->cancels, 1);
    EXPECT_EQ(log, Log{"b:touchUp"});
    EXPECT_FALSE(touchUp(32, 12, 1));
}

TEST_F(StageTest, AListenerCancellingFromInsideADragIsSafe) {
    auto b = addActor(10, 10, 10, 10, u"b");
    struct Taker : LogListener {
        using LogListener::LogListener;
        // Logs the drag first and then cancels every other focus, so the list of records shrinks
        // while the stage is still walking through it to deliver this drag.
        void touchDragged(InputEvent& event, float x, float y, int32_t pointer) override {
            LogListener::touchDragged(event, x, y, pointer);
            event.getStage()->cancelTouchFocusExcept(this, event.getListenerActor());
        }
    };
    auto taker = make<Taker>(&log, "take");
    // Its touch focus is recorded ahead of b's for the same reason, so during the drag the cancel
    // strikes a record the stage has not reached yet.
    stage->getRoot()->addCaptureListener(taker);  // hears b's touch-down first
    auto lb = listen(*b, "b");
    touchDown(12, 12);
    log.clear();
    EXPECT_TRUE(touchDragged(14, 12));
    // The taker took over; b got its cancel and no drag after it.
    EXPECT_EQ(lb->cancels, 1);
    EXPECT_TRUE(touchUp(14, 12));
    EXPECT_EQ(log, (Log{"take:touchDragged", "b:touchUp", "take:touchUp"}));
}

TEST_F(StageTest, UnfocusOfAGroupClearsDescendantFocusButOnlyItsOwnTouchFocus) {
    auto g = addActor<Group>(0, 0, 60, 40, u"g");
    auto inner = addActor<Group>(0, 0, 60, 40, u"inner", g.get());
    auto leaf = addActor(10, 10, 10, 10, u"leaf", inner.get());
    auto lg = listen(*g, "g");
    auto leafListener = listen(*leaf, "leaf");
    touchDown(12, 12);
    stage->setKeyboardFocus(leaf.get());
    stage->setScrollFocus(leaf.get());
    log.clear();

    // Keyboard and scroll focus go because the leaf sits somewhere below g. Touch focus is matched
    // on the actor itself, so g's record is cancelled and the leaf's stays.
    stage->unfocus(g.get());
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr);
    EXPECT_EQ(stage->getScrollFocus(), nullptr);
    EXPECT_EQ(lg->cancels, 1);
    EXPECT_EQ(leafListener->cancels, 0);
    EXPECT_EQ(stage->getTouchFocuses().size, 1);

    // Removing with unfocus on drops the leaf's own touch focus.
    stage->setKeyboardFocus(leaf.get());
    // Removal clears the leaf's keyboard focus and its remaining touch record, so a detached actor
    // no longer receives input from the stage.
    EXPECT_TRUE(leaf->remove());
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr);
    EXPECT_EQ(leafListener->cancels, 1);
    EXPECT_EQ(leaf->getStage(), nullptr);
}

TEST_F(StageTest, FocusChangesAndVetoes) {
    auto a = addActor(0, 0, 5, 5, u"a");
    auto b = addActor(10, 0, 5, 5, u"b");
    // Logs "+" for a gain and "-" for a loss, with the related actor in brackets: the one focus
    // goes to on a loss, the one it comes from on a gain. The flags let it cancel either event.
    struct Focus : FocusListener {
        Log* log;
        std::string name;
        bool vetoLoss = false, vetoGain = false;
        void keyboardFocusChanged(FocusEvent& event, Actor* actor, bool focused) override {
            log->push_back(name + (focused ? "+" : "-") + "(" +
                           (event.getRelatedActor() ? event.getRelatedActor()->getName().toUtf8() : "none") + ")");
            EXPECT_EQ(actor, event.getTarget());
            if ((focused && vetoGain) || (!focused && vetoLoss)) event.cancel();
        }
    };
    auto fa = make<Focus>(), fb = make<Focus>();
    fa->log = fb->log = &log;
    fa->name = "a";
    fb->name = "b";
    a->addListener(fa);
    b->addListener(fb);

    EXPECT_TRUE(stage->setKeyboardFocus(a.get()));
    // Returns true although nothing changes, since the actor does hold the focus afterwards.
    EXPECT_TRUE(stage->setKeyboardFocus(a.get()));  // same: nothing fired
    EXPECT_EQ(log, Log{"a+(none)"});
    EXPECT_TRUE(a->hasKeyboardFocus());

    log.clear();
    fa->vetoLoss = true;
    // The loss is offered to a first. Once that is cancelled, b is never asked, which is why the
    // log has a single entry.
    EXPECT_FALSE(stage->setKeyboardFocus(b.get()));
    EXPECT_EQ(stage->getKeyboardFocus(), a.get());
    EXPECT_EQ(log, Log{"a-(b)"});

    log.clear();
    fa->vetoLoss = false;
    fb->vetoGain = true;
    // Here a accepted the loss and b then refused the gain. The focus returns to a without a
    // second event, so a listener that saw its loss cannot rely on hearing that it was undone.
    EXPECT_FALSE(stage->setKeyboardFocus(b.get()));
    EXPECT_EQ(stage->getKeyboardFocus(), a.get());  // back to the old one, untold
    EXPECT_EQ(log, (Log{"a-(b)", "b+(a)"}));

    // Keys go to the focus, else to the root.
    log.clear();
    auto keys = listen(*a, "ka");
    auto rootKeys = listen(*stage->getRoot(), "root");
    // The key bubbles: a accepting it does not keep it from the root's listener.
    EXPECT_TRUE(stage->keyDown(42));
    EXPECT_FALSE(stage->keyTyped(u'x'));
    EXPECT_EQ(log, (Log{"ka:keyDown", "root:keyDown", "ka:keyTyped", "root:keyTyped"}));
    fb->vetoGain = false;
    stage->unfocusAll();
    log.clear();
    // With both listeners declining, keyUp reports false. The log still shows the call, so the
    // result tells whether the key was handled, not whether it was heard.
    keys->acceptKeys = false;
    rootKeys->acceptKeys = false;
    EXPECT_FALSE(stage->keyUp(42));
    EXPECT_EQ(log, Log{"root:keyUp"});
}

TEST_F(StageTest, ScrollsGoToTheScrollFocusAtTheLastMousePosition) {
    auto a = addActor(10, 10, 10, 10, u"a");
    listen(*a, "a");
    listen(*stage->getRoot(), "root");
    EXPECT_TRUE(stage->scrolled(0, 1));
    EXPECT_EQ(log, Log{"root:scrolled"});
    log.clear();
    stage->setScrollFocus(a.get());
    // A scroll carries no position of its own, so the stage uses the one left by the last pointer
    // movement.
    touchDragged(15, 16);  // moves the mouse position
    EXPECT_TRUE(stage->scrolled(0, 1));
    EXPECT_EQ(log, (Log{"a:scrolled", "root:scrolled"}));

    // Mouse moves go to the actor under the mouse, else the root; outside, nowhere.
    log.clear();
    EXPECT_FALSE(stage->mouseMoved(screenX(15), screenY(15)));
    EXPECT_FALSE(stage->mouseMoved(screenX(50), screenY(40)));
    EXPECT_FALSE(stage->mouseMoved(screenWidth() + 1, 0));
    // The first two entries belong to one move, heard by a and then bubbling to the root. The
    // third is the move over empty space, and the last call, outside the viewport, adds nothing.
    EXPECT_EQ(log, (Log{"a:mouseMoved", "root:mouseMoved", "root:mouseMoved"}));
}

TEST_F(StageTest, EnterAndExitFollowTouchedPointersEachAct) {
    auto a = addActor(10, 10, 10, 10, u"a");
    auto b = addActor(40, 10, 10, 10, u"b");
    // Writes the other actor of each crossing, so the log shows where the pointer came from or
    // went to. The enter line carries the pointer number too.
    struct Hover : InputListener {
        Log* log;
        std::string name;
        void enter(InputEvent& e, float, float, int32_t pointer, Actor* from) override {
            log->push_back(name + " enter from " + (from ? from->getName().toUtf8() : "none") + " p" +
                           std::to_string(pointer));
            (void)e;
        }
        void exit(InputEvent&, float, float, int32_t, Actor* to) override {
            log->push_back(name + " exit to " + (to ? to->getName().toUtf8() : "none"));
        }
    };
    for (auto& [actor, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        auto h = make<Hover>();
        h->log = &log;
        h->name = name;
        actor->addListener(h);
    }
    touchDown(12, 12, 2);
    // The first act notices that the pointer is over a. The second finds the same actor and sends
    // nothing, hence one log entry for two calls.
    stage->act(0);
    stage->act(0);
    EXPECT_EQ(log, Log{"a enter from none p2"});
    EXPECT_EQ(stage->getPointerOverActor(2), a.get());

    // The finger stays; b slides under it.
    log.clear();
    // b was added after a and lies above it. At 5..15 on both axes it covers the resting point
    // (12, 12), so it becomes the hit. The exit is sent before the enter.
    b->setPosition(5, 5);
    stage->act(0);
    EXPECT_EQ(log, (Log{"a exit to b", "b enter from a p2"}));

    // Lifting: exit at the actor it was over, related to itself.
    log.clear();
    touchUp(12, 12, 2);
    stage->act(0);
    EXPECT_EQ(log, Log{"b exit to b"});
    EXPECT_EQ(stage->getPointerOverActor(2), nullptr);
}

TEST_F(StageTest, EnterAndExitCarryStagePositionsUnderAMovedRoot) {
    stage->getRoot()->setPosition(10, 0);
    auto a = addActor(10, 10, 10, 10, u"a");  // stage x 20..30
    std::vector<float> xs;
    a->addListener(listenerOf([&](Event& e) {
        auto& input = dynamic_cast<InputEvent&>(e);
        xs.push_back(input.getStageX());
        // Refusing the event means no touch focus is taken, so the touch-up does not reach this
        // listener and three positions are recorded, not four.
        return false;
    }));
    touchDown(25, 12);
    stage->act(0);
    touchUp(25, 12);
    stage->act(0);
    // touch-down, enter, exit: all at the stage position, not the root's.
    EXPECT_EQ(xs, (std::vector<float>{25, 25, 25}));
}

TEST_F(StageTest, WarmDispatchAllocatesNothing) {
    auto g = addActor<Group>(5, 5, 40, 30, u"g");
    auto a = addActor(5, 5, 10, 10, u"a", g.get());
    struct Quiet : InputListener {
        // Accepting creates a focus record for each of the two listeners, so the round also covers
        // handing out and returning those records.
        bool touchDown(InputEvent&, float, float, int32_t, int32_t) override { return true; }
    };
    a->addListener(make<Quiet>());
    g->addCaptureListener(make<Quiet>());
    auto round = [&] {
        touchDown(12, 12);
        touchDragged(14, 13);
        touchUp(14, 13);
        stage->keyDown(3);
        stage->act(0.01f);
    };
    // The first rounds let pools and arrays grow to the size a round needs. What the counted third
    // round allocates would then be a cost of every frame.
    round();
    round();
    AllocScope scope;
    round();
    EXPECT_EQ(scope.count(), 0);
}

TEST_F(StageTest, ActClampsTheGraphicsDeltaAndRunsTheTree) {
    std::vector<float> deltas;
    struct Clock : Action {
        std::vector<float>* deltas;
        bool act(float delta) override {
            deltas->push_back(delta);
            // False means not finished, so the action stays on the actor and also hears the second
            // act.
            return false;
        }
    };
    auto clock = make<Clock>();
    clock->deltas = &deltas;
    auto actor = addActor(0, 0, 1, 1);
    actor->addAction(clock);
    stage->act(0.1f);
    // The step that follows adds the other 16666667 nanoseconds, so the frame comes to 100000000
    // in all, a delta of 0.1 seconds.
    sceneHarness().advanceClock(100000000 - 16666667);
    sceneHarness().step();
    ASSERT_NEAR(backend::Ruv::graphics->getDeltaTime(), 0.1f, 1e-6f);
    // Without an argument the stage takes the graphics delta and caps it at 1/30 second: 0.1
    // becomes 0.033333335. The explicit act(0.1f) above is passed on uncapped.
    stage->act();
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_FLOAT_EQ(deltas[0], 0.1f);
    EXPECT_EQ(deltas[1], 0.033333335f);
}

TEST_F(StageTest, ListenerErrorsLeaveTheInputCallWrapped) {
    auto a = addActor(10, 10, 10, 10, u"bad");
    a->addListener(listenerOf([](Event&) -> bool { throw StateError(String(u"nope")); }));
    try {
        touchDown(12, 12);
        FAIL();
    } catch (const RuntimeError& e) {
        // The listener's StateError arrives wrapped in an error that names the actor, so the log
        // of a failure shows where in the tree it happened.
        EXPECT_EQ(e.getMessage(), String(u"Actor: bad"));
    }
    // The pooled event went back and the stage keeps working.
    a->clearListeners();
    touchUp(12, 12);
    auto l = listen(*a, "a");
    EXPECT_TRUE(touchDown(12, 12, 1));
}

TEST_F(StageTest, RootReplacementAndDispose) {
    auto newRoot = make<Group>();
    auto holder = make<Group>();
    holder->addActor(newRoot);
    auto child = addActor(0, 0, 1, 1, u"c", newRoot.get());
    // Takes the new root out of its former parent and puts its whole subtree on the stage, the
    // child added beforehand included.
    stage->setRoot(newRoot);
    EXPECT_EQ(stage->getRoot(), newRoot.get());
    EXPECT_EQ(newRoot->getParent(), nullptr);
    EXPECT_FALSE(holder->hasChildren());
    EXPECT_EQ(child->getStage(), stage.get());
    stage->setKeyboardFocus(child.get());
    // Drops the focus and empties the root, so actors the test still holds no longer point at the
    // stage.
    stage->dispose();
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr);
    EXPECT_FALSE(newRoot->hasChildren());
    EXPECT_EQ(child->getStage(), nullptr);
}

TEST_F(StageTest, AReplacedRootLeavesTheStageWithItsWholeTree) {
    // The extra reference keeps the old root, and through it the group and leaf, alive once the
    // stage has let go of it.
    Ref<Group> oldRoot(stage->getRoot());
    auto group = addActor<Group>(0, 0, 4, 4, u"g");
    auto leaf = addActor(0, 0, 1, 1, u"leaf", group.get());
    stage->setKeyboardFocus(leaf.get());
    stage->setRoot(make<Group>());
    EXPECT_EQ(oldRoot->getStage(), nullptr);
    EXPECT_EQ(group->getStage(), nullptr);
    EXPECT_EQ(leaf->getStage(), nullptr);
    // Setting the same root again keeps it on the stage.
    stage->setRoot(Ref<Group>(stage->getRoot()));
    EXPECT_EQ(stage->getRoot()->getStage(), stage.get());

    // Once the stage is gone, the old tree's focus checks must not reach it.
    stage->dispose();
    stage = nullptr;
    // With no stage to ask, the answer is false. The leaf held the keyboard focus before the
    // replacement, so a stale stage pointer would show up here.
    EXPECT_FALSE(leaf->hasKeyboardFocus());
    EXPECT_FALSE(leaf->hasScrollFocus());
}

// Real draws: one stage unit is two back-buffer pixels on the test device.
class StageDrawTest : public SceneTest {
protected:
    // The harness is set up first because clearing needs the GL context. Starting from black makes
    // each coloured pixel the work of the test's own draw.
    void SetUp() override {
        SceneTest::SetUp();
        clearScreen();
    }
    // Colours are packed as red, green, blue, alpha from the top byte down; both are opaque.
    static constexpr uint32_t kBlack = 0x000000ffu, kRed = 0xff0000ffu;
};

TEST_F(StageDrawTest, ColouredActorsLandWhereTheTransformsPutThem) {
    // A red square at (4, 6) of a group at (20, 10) turned 90 degrees about its corner:
    // local (x, y) lands at (20 - y, 10 + x), so the square covers x 10..14, y 14..18.
    auto g = addActor<Group>(20, 10, 30, 30);
    g->setRotation(90);
    auto square = addActor<ColorActor>(4, 6, 4, 4, nullptr, g.get());
    square->setColor(1, 0, 0, 1);
    stage->draw();
    EXPECT_EQ(square->draws, 1);
    // The drawn place agrees with the actor's own conversion.
    math::Vector2 centre(2, 2);
    square->localToStageCoordinates(centre);
    EXPECT_NEAR(centre.x, 12, 1e-4f);
    EXPECT_NEAR(centre.y, 16, 1e-4f);
    EXPECT_EQ(pixelAt(12, 16), kRed);
    // A quarter unit inside the edge is the middle of the outermost pixel, so these probes catch
    // an error of one pixel without reading on a boundary.
    EXPECT_EQ(pixelAt(10.25f, 14.25f), kRed);
    EXPECT_EQ(pixelAt(13.75f, 17.75f), kRed);
    EXPECT_EQ(pixelAt(9.5f, 16), kBlack);
    EXPECT_EQ(pixelAt(14.5f, 16), kBlack);
    EXPECT_EQ(pixelAt(12, 13.5f), kBlack);
    EXPECT_EQ(pixelAt(26, 18), kBlack);  // where it would be unturned

    // The same with the group's transform off: rotation ignored, position shifted.
    clearScreen();
    g->setTransform(false);
    stage->draw();
    // The square now sits at (20 + 4, 10 + 6), covering x 24..28 and y 16..20, with its centre at
    // (26, 18).
    EXPECT_EQ(pixelAt(26, 18), kRed);
    EXPECT_EQ(pixelAt(12, 16), kBlack);
}

TEST_F(StageDrawTest, TransformsNestThroughGroupsThatOnlyShift) {
    // outer (scale 2) > middle (transform off, at 5, 0) > inner (transform on, at 1, 1) > square:
    // the inner group's matrix is built from its shifted position and the outer matrix.
    auto outer = addActor<Group>(0, 0, 30, 20);
    outer->setScale(2);
    auto middle = addActor<Group>(5, 0, 20, 20, nullptr, outer.get());
    middle->setTransform(false);
    auto inner = addActor<Group>(1, 1, 10, 10, nullptr, middle.get());
    auto square = addActor<ColorActor>(0, 0, 2, 2, nullptr, inner.get());
    square->setColor(1, 0, 0, 1);
    stage->draw();
    // Stage rectangle: (6, 1) * 2 = (12, 2), size 4.
    math::Vector2 corner(0, 0);
    // Checks the conversion against the same numbers as the pixels, so drawing and coordinate
    // conversion cannot drift apart unnoticed.
    square->localToStageCoordinates(corner);
    EXPECT_NEAR(corner.x, 12, 1e-4f);
    EXPECT_NEAR(corner.y, 2, 1e-4f);
    EXPECT_EQ(pixelAt(12.25f, 2.25f), kRed);
    EXPECT_EQ(pixelAt(15.75f, 5.75f), kRed);
    // The last pixel column left of the edge at 12. The next two probes do the same just past the
    // right edge at 16 and the top edge at 6.
    EXPECT_EQ(pixelAt(11.75f, 4), kBlack);
    EXPECT_EQ(pixelAt(16.25f, 4), kBlack);
    EXPECT_EQ(pixelAt(14, 6.25f), kBlack);
}

TEST_F(StageDrawTest, AlphaMultipliesDownTheTreeAndAnInvisibleRootDrawsNothing) {
    auto g = addActor<Group>(0, 0, 64, 48);
    g->getColor().a = 0.5f;
    auto square = addActor<ColorActor>(2, 2, 6, 6, nullptr, g.get());
    square->setColor(1, 1, 1, 1);
    stage->draw();
    const uint32_t half = pixelAt(4, 4);
    // The top byte is red. White at an opacity of 1 times 0.5 over black gives about 255 / 2, and
    // the tolerance of 2 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);

    clearScreen();
    stage->getRoot()->setVisible(false);
    // Turned on so that the debug pass gets its chance as well; with the root invisible neither
    // pass may paint.
    Stage::debug = true;
    stage->draw();
    // Still 1 from the first draw, so the subtree was skipped and not merely painted unseen.
    EXPECT_EQ(square->draws, 1);
    EXPECT_EQ(pixelAt(4, 4), kBlack);
}

// Fills far beyond its bounds, clipped to them.
class ClipActor : public ColorActor {
public:
    void draw(g2d::Batch& batch, float parentAlpha) override {
        // Sends out what earlier actors left in the batch, which would otherwise be cut to this
        // actor's clip.
        batch.flush();
        // A refused clip has pushed nothing, so the method must leave before it reaches clipEnd,
        // whose pop needs a matching push.
        if (!clipBegin()) return;
        batch.setColor(getColor());
        batch.draw(g2d::TextureRegion(whiteTexture()), -100, -100, 300, 300);
        batch.setColor(1, 1, 1, parentAlpha);
        // The quad has to reach GL while the clip is in force. After clipEnd it would cover the
        // screen.
        batch.flush();
        clipEnd();
        clipped++;
    }
    int clipped = 0;
};

TEST_F(StageDrawTest, ClippingKeepsDrawingInsideTheActorThroughTransforms) {
    auto plain = addActor<ClipActor>(10, 10, 10, 8);
    plain->setColor(1, 0, 0, 1);
    auto g = addActor<Group>(20, 0, 10, 10);
    g->setScale(2);
    // The group's scale gives (20 + 5 * 2, 0 + 15 * 2) = (30, 30) and a side of 10, so the clip
    // has to follow the transform and not the actor's own numbers.
    auto scaled = addActor<ClipActor>(5, 15, 5, 5, nullptr, g.get());  // stage x 30..40, y 30..40
    scaled->setColor(1, 0, 0, 1);
    stage->draw();
    EXPECT_EQ(plain->clipped, 1);
    EXPECT_EQ(scaled->clipped, 1);
    // Each successful clipBegin was matched by a clipEnd. An entry left over would clip everything
    // drawn later.
    EXPECT_EQ(scene2d::utils::ScissorStack::size(), 0);
    struct Probe {
        float x, y;
        bool red;
    } probes[] = {{15, 14, true},  {10.25f, 10.25f, true}, {19.75f, 17.75f, true}, {9.5f, 14, false},
                  {20.5f, 14, false}, {15, 18.5f, false},  {35, 35, true},         {30.25f, 39.75f, true},
                  {29.5f, 35, false}, {40.5f, 35, false},  {35, 29.5f, false},     {5, 40, false}};
    for (auto& p : probes) EXPECT_EQ(pixelAt(p.x, p.y) == kRed, p.red) << p.x << "," << p.y;

    // Nothing to clip to: refused, nothing pushed.
    EXPECT_FALSE(plain->clipBegin(0, 0, 0, 5));
    EXPECT_FALSE(make<Actor>()->clipBegin(0, 0, 5, 5));
    EXPECT_EQ(scene2d::utils::ScissorStack::size(), 0);
}

TEST_F(StageDrawTest, DebugPassOutlinesActors) {
    auto a = addActor(10, 10, 20, 20);
    a->setDebug(true);
    stage->getDebugColor().set(1, 0, 0, 1);
    // Nothing here sets the static flag directly; setDebug on the actor turned it on, and the
    // stage needs it to run the debug pass.
    ASSERT_TRUE(Stage::debug);
    stage->draw();
    // The outline runs along the edges, the inside stays clear.
    // A line on a pixel boundary may fill the row on either side.
    auto edgeRed = [&](float x, float y) { return pixelAt(x, y - 0.25f) == kRed || pixelAt(x, y + 0.25f) == kRed; };
    EXPECT_TRUE(edgeRed(20, 10));
    EXPECT_TRUE(edgeRed(20, 30));
    EXPECT_EQ(pixelAt(20, 20), kBlack);

    // Debug under the mouse with nothing under the pointer draws nothing.
    clearScreen();
    stage->setDebugUnderMouse(true);
    a->setPosition(40, 30);
    stage->draw();
    // The actor was drawn with an outline before and has been moved, so this looks along its new
    // bottom edge. Under-mouse debugging shows nothing for an actor away from the pointer.
    EXPECT_FALSE(edgeRed(50, 30));
}

TEST_F(StageTest, DebugTableUnderThePointerFindsTheNearestTable) {
    // Both a group in the tree and a target for table debugging, so the stage can find it while
    // climbing from the actor under the pointer. It records each mode it is given.
    struct FakeTable : Group, TableDebugTarget {
        std::vector<TableDebug> modes;
        void applyTableDebug(TableDebug mode) override {
            modes.push_back(mode);
            setDebug(mode != TableDebug::none);
        }
    };
    // The input's pointer rests at screen (0, 0): stage (0, height), the top-left corner.
    const float top = static_cast<float>(screenHeight());
    ASSERT_EQ(backend::Ruv::input->getX(), 0);
    ASSERT_EQ(backend::Ruv::input->getY(), 0);
    // Reaches from top - 10 to top + 2. The pointer sits at y = top, so the extra two units put it
    // inside the table and its cell instead of on their upper edge.
    auto table = addActor<FakeTable>(0, top - 10, 20, 12);
    auto cell = addActor(0, 0, 5, 12, u"cell", table.get());
    auto other = addActor(30, 0, 5, 5, u"other");
    other->setDebug(true);

    stage->setDebugTableUnderMouse(TableDebug::cell);
    EXPECT_TRUE(Stage::debug);
    stage->draw();
    // The actor under the pointer is the cell; the search goes up through its parents and stops at
    // the table, which gets the mode once.
    EXPECT_EQ(table->modes, std::vector<TableDebug>{TableDebug::cell});
    EXPECT_TRUE(table->getDebug());
    EXPECT_FALSE(other->getDebug());  // everything outside the table is switched off

    // Plain under-mouse debugging marks the actor itself; with debugAll its subtree.
    stage->setDebugTableUnderMouse(false);
    // Switching the mode off clears the flag at once, before another draw.
    EXPECT_FALSE(table->getDebug());
    stage->setDebugUnderMouse(true);
    // With this on, the parent of the actor under the pointer is marked, and setDebugAll carries
    // the mark down to the cell as well.
    stage->setDebugParentUnderMouse(true);
    stage->setDebugAll(true);
    stage->draw();
    EXPECT_TRUE(table->getDebug());  // the parent of the cell under the pointer
    EXPECT_TRUE(cell->getDebug());
    EXPECT_FALSE(other->getDebug());
    // Marking by the plain under-mouse modes sets the debug flag directly and does not go through
    // applyTableDebug, so the one recorded mode is still the first.
    EXPECT_EQ(table->modes.size(), 1u);
}

}  // namespace

}  // namespace test_stage
