// Actors: event delivery through capture, target and bubble phases, listener lists
// changed during delivery, coordinate conversions against affine matrices, hit
// tests, change notifications, the action loop, sibling order, text forms and the
// "Actor: ..." error rewrap.
#include "engine/math/Affine2.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Action.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/Event.h"
#include "engine/scene2d/FocusListener.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/utils/Align.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/scene2d/scene_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_actor {

using namespace ruv;
using namespace ruv::scene2d;
using ruv::test::listenerOf;
using ruv::utils::Align;

namespace {

// root > parent > child, each with one capture and one normal listener that log.
struct Tree {
    Ref<Group> root = make<Group>();
    Ref<Group> parent = make<Group>();
    Ref<Actor> child = make<Actor>();
    // Filled by the listeners in the order they are called, so comparing it with a list checks
    // both who heard the event and when.
    std::vector<std::string> log;

    // The names have to be set before the loop below, because logger copies each actor's name when
    // the listener is built, not when it runs.
    Tree() {
        root->setName(u"root");
        parent->setName(u"parent");
        child->setName(u"child");
        root->addActor(parent);
        parent->addActor(child);
        // The casts give the braced list one element type; without them the Group and Actor
        // pointers would not deduce to a common type for the loop.
        for (Actor* a : {static_cast<Actor*>(root.get()), static_cast<Actor*>(parent.get()), child.get()}) {
            a->addCaptureListener(logger(a, true));
            a->addListener(logger(a, false));
        }
    }
    // The listener keeps a pointer to this Tree, so the Tree must stay where it is and outlive any
    // fire on its actors. Returning false leaves the event unhandled, so a handled flag in a test
    // comes from another listener of that test.
    Ref<EventListener> logger(Actor* a, bool capture) {
        std::string name = a->getName().toUtf8() + (capture ? " capture" : "");
        return listenerOf([this, name, a, capture](Event& e) {
            EXPECT_EQ(e.getListenerActor(), a);
            EXPECT_EQ(e.isCapture(), capture);
            log.push_back(name);
            return false;
        });
    }
};

TEST(ActorEvents, PhasesRunCaptureDownThenTargetThenBubbleUp) {
    Tree t;
    Event event;
    // The result of fire reports cancelling, not handling: no listener cancels here, so it is
    // false even though six listeners ran.
    EXPECT_FALSE(t.child->fire(event));
    EXPECT_EQ(t.log, (std::vector<std::string>{"root capture", "parent capture", "child capture", "child", "parent",
                                               "root"}));
    EXPECT_EQ(event.getTarget(), t.child.get());
    EXPECT_FALSE(event.isHandled());
}

TEST(ActorEvents, WithoutBubblingNoAscendantHearsTheNormalPhase) {
    Tree t;
    Event event;
    // Turning bubbling off affects the way up and nothing else. The ascendants' capture listeners
    // are still called on the way down to the target.
    event.setBubbles(false);
    t.child->fire(event);
    EXPECT_EQ(t.log, (std::vector<std::string>{"root capture", "parent capture", "child capture", "child"}));
}

TEST(ActorEvents, StopInRootCaptureEndsDeliveryAfterRootsCaptureList) {
    Tree t;
    // Index 0 puts the stopper ahead of the logger that Tree already added to the root, so "root
    // capture" in the log shows that a stop lets the current list finish.
    t.root->getCaptureListeners().insert(0, listenerOf([&](Event& e) {
        t.log.push_back("stopper");
        e.stop();
        return true;
    }));
    Event event;
    // Stopping and returning true do not change the result of fire, which stays false because the
    // event was not cancelled.
    EXPECT_FALSE(t.child->fire(event));
    // The root's other capture listener still runs; nobody else does.
    EXPECT_EQ(t.log, (std::vector<std::string>{"stopper", "root capture"}));
    EXPECT_TRUE(event.isHandled());
    EXPECT_TRUE(event.isStopped());
}

TEST(ActorEvents, CancelMakesFireReturnTrueAndStopsAndHandles) {
    Tree t;
    // Appended behind the Tree's logger, so "child" is already logged when the cancel happens. The
    // listener returns false, so the handled flag checked below comes from cancel itself.
    t.child->addListener(listenerOf([](Event& e) {
        e.cancel();
        return false;
    }));
    Event event;
    EXPECT_TRUE(t.child->fire(event));
    EXPECT_TRUE(event.isStopped());
    EXPECT_TRUE(event.isHandled());
    // The target's own list still finished; bubbling did not happen.
    EXPECT_EQ(t.log, (std::vector<std::string>{"root capture", "parent capture", "child capture", "child"}));
}

TEST(ActorEvents, FreshAndResetEventsHaveOnlyBubblesSet) {
    InputEvent event;
    event.setPointer(3);
    event.setButton(2);
    event.cancel();
    // Any non-null value will do, since the test looks at nothing but whether reset puts null
    // back.
    event.setRelatedActor(reinterpret_cast<Actor*>(&event));
    event.reset();
    EXPECT_TRUE(event.getBubbles());
    EXPECT_FALSE(event.isHandled() || event.isStopped() || event.isCancelled() || event.isCapture());
    EXPECT_EQ(event.getButton(), -1);
    EXPECT_EQ(event.getRelatedActor(), nullptr);
    // The pointer index is the field that outlives reset: 3 stays, while the button goes from 2
    // back to -1.
    EXPECT_EQ(event.getPointer(), 3);
    EXPECT_FALSE(event.isTouchFocusCancel());
    // A touch focus cancel has no flag of its own; it is recognised by a marker stage coordinate.
    // Setting Y alone is enough to turn the query true.
    event.setStageY(InputEvent::kCancelCoordinate);
    EXPECT_TRUE(event.isTouchFocusCancel());
    // No setType call was made, so this also pins down the type that an event starts with.
    EXPECT_EQ(event.toString(), String(u"touchDown"));
}

TEST(ActorEvents, NotifyWithoutTargetIsRefused) {
    Actor actor;
    actor.addListener(listenerOf([](Event&) { return true; }));
    Event event;
    try {
        // Calls notify directly because fire would set the target first and the refusal could not
        // be reached. The listener above makes sure the actor's list is not empty.
        actor.notify(event, false);
        // Reached when nothing was thrown. An exception of another type passes the handler below
        // and fails the test as well.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"The event target cannot be null."));
    }
}

TEST(ActorListeners, ChangesDuringDeliveryApplyAfterIt) {
    auto actor = make<Actor>();
    std::vector<std::string> log;
    // Declared ahead of its value because the lambda of a captures it by reference. Both must be
    // assigned before the first fire.
    Ref<EventListener> b;
    Ref<EventListener> late = listenerOf([&](Event&) {
        log.push_back("late");
        return false;
    });
    // The lambda refers to its own handle, a, which is filled by the time the listener runs. All
    // captures are references to locals, so these listeners are usable within this test body and
    // not beyond it.
    Ref<EventListener> a = listenerOf([&](Event&) {
        log.push_back("a");
        actor->removeListener(a);
        actor->removeListener(b);
        actor->addListener(late);
        return false;
    });
    b = listenerOf([&](Event&) {
        log.push_back("b");
        return true;
    });
    actor->addListener(a);
    actor->addListener(b);

    Event first;
    // Walk over [a, b]: a asks to remove both and to add late, b is still called and returns true,
    // which marks the event handled. When the walk ends the pending changes leave [late].
    actor->fire(first);
    // b was removed during the walk but stays in place until it ends; late waits.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(first.isHandled());
    // An ASSERT, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(actor->getListeners().size, 1);
    EXPECT_EQ(actor->getListeners().get(0), late);

    log.clear();
    Event second;
    actor->fire(second);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(ActorListeners, AListenerMayDropItsActorAndItsAscendants) {
    auto root = make<Group>();
    auto middle = make<Group>();
    auto leaf = make<Actor>();
    root->addActor(middle);
    middle->addActor(leaf);
    int bubbled = 0;
    middle->addListener(listenerOf([&](Event&) {
        bubbled++;
        return false;
    }));
    // The lambda takes a plain pointer: a counted reference held by the leaf's own listener would
    // keep the leaf alive in a cycle, and the test needs the tree to be its last owner.
    Actor* raw = leaf.get();
    leaf->addListener(listenerOf([raw](Event&) {
        raw->getParent()->remove();  // middle leaves the tree with the leaf in it
        // The running listener is in this list too, so its reference there goes away while it is
        // still executing. Delivery has to hold it until the return below.
        raw->getListeners().clear();
        return true;
    }));
    Group* middleRaw = middle.get();
    // From here the root holds middle and middle holds leaf. The listener's remove call then drops
    // the last reference of the tree to both while fire is still under way.
    leaf = nullptr;
    middle = nullptr;  // only the tree held them
    Event event;
    raw->fire(event);  // keeps notifying the ascendants it collected (ASan watches)
    // The middle group hears the event although it was detached before the bubble phase, because
    // the ascendants are collected before any listener runs.
    EXPECT_EQ(bubbled, 1);
    EXPECT_FALSE(root->hasChildren());
    (void)middleRaw;
}

TEST(ActorListeners, AddAndRemoveResults) {
    Actor actor;
    auto l = listenerOf([](Event&) { return false; });
    EXPECT_TRUE(actor.addListener(l));
    // The two kinds of add differ on a duplicate: the normal list answers false, while the capture
    // list answers true and still keeps one entry, as the size check shows.
    EXPECT_FALSE(actor.addListener(l));
    EXPECT_TRUE(actor.addCaptureListener(l));
    EXPECT_TRUE(actor.addCaptureListener(l));
    EXPECT_EQ(actor.getCaptureListeners().size, 1);
    EXPECT_TRUE(actor.removeListener(l));
    // Removing a listener that is no longer in the list is not an error; it just answers false.
    EXPECT_FALSE(actor.removeListener(l));
    EXPECT_TRUE(actor.removeCaptureListener(l));
    // Wrapping the calls in std::function gives four different lambdas one type, so a single loop
    // can check that each of them refuses null with the same message.
    for (auto call : std::vector<std::function<void()>>{[&] { actor.addListener(nullptr); },
                                                        [&] { actor.removeListener(nullptr); },
                                                        [&] { actor.addCaptureListener(nullptr); },
                                                        [&] { actor.removeCaptureListener(nullptr); }}) {
        try {
            call();
            ADD_FAILURE();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), String(u"listener cannot be null."));
        }
    }
}

TEST(ActorListeners, InputListenerKeysSkipCoordinatesAndLoneTouchesNeedNoStage) {
    struct Keys : InputListener {
        std::vector<std::string> calls;
        // Opens the static scratch vector that the input listener code shares, so the test can see
        // whether handling an event has written to it.
        static math::Vector2& coords() { return tmpCoords; }
        bool keyDown(InputEvent&, int32_t keycode) override {
            calls.push_back("down " + std::to_string(keycode));
            return true;
        }
        bool keyTyped(InputEvent&, char16_t c) override {
            calls.push_back(std::string("typed ") + static_cast<char>(c));
            return false;
        }
        bool touchDown(InputEvent&, float x, float y, int32_t, int32_t) override {
            calls.push_back("touch " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
            return true;
        }
    };
    auto actor = make<Actor>();
    actor->setPosition(100, 200);
    auto keys = make<Keys>();
    actor->addListener(keys);
    // Seeds the scratch vector with values no event here would produce. If a key event converted
    // coordinates, the 7, 7 checks below would fail.
    Keys::coords().set(7, 7);

    InputEvent down;
    down.setType(InputEvent::Type::keyDown);
    down.setKeyCode(31);
    actor->fire(down);
    // The handled flag follows the callback's return value: keyDown returns true and keyTyped
    // returns false, so the second event ends up unhandled.
    EXPECT_TRUE(down.isHandled());
    InputEvent typed;
    typed.setType(InputEvent::Type::keyTyped);
    typed.setCharacter(u'q');
    actor->fire(typed);
    EXPECT_FALSE(typed.isHandled());
    EXPECT_EQ(Keys::coords().x, 7);
    EXPECT_EQ(Keys::coords().y, 7);

    // A touch-down fired by hand outside any stage: handled, no touch focus to register.
    InputEvent touch;
    touch.setType(InputEvent::Type::touchDown);
    // The callback gets local coordinates. With the actor at (100, 200), stage point (103, 205)
    // arrives as 103 - 100 = 3 and 205 - 200 = 5, logged as "touch 3,5".
    touch.setStageX(103);
    touch.setStageY(205);
    actor->fire(touch);
    EXPECT_TRUE(touch.isHandled());
    EXPECT_EQ(keys->calls, (std::vector<std::string>{"down 31", "typed q", "touch 3,5"}));
}

TEST(ActorListeners, ChangeAndFocusListenersPickTheirEvents) {
    struct Changes : ChangeListener {
        int calls = 0;
        Actor* seen = nullptr;
        void changed(ChangeEvent&, Actor* a) override {
            calls++;
            seen = a;
        }
    };
    struct Focus : FocusListener {
        std::vector<std::string> log;
        void keyboardFocusChanged(FocusEvent&, Actor*, bool focused) override {
            log.push_back(focused ? "keyboard+" : "keyboard-");
        }
        void scrollFocusChanged(FocusEvent&, Actor*, bool focused) override {
            log.push_back(focused ? "scroll+" : "scroll-");
        }
    };
    auto actor = make<Actor>();
    auto changes = make<Changes>();
    auto focus = make<Focus>();
    actor->addListener(changes);
    actor->addListener(focus);

    ChangeListener::ChangeEvent change;
    // The changed callback returns nothing, so hearing a change event neither handles nor cancels
    // it.
    EXPECT_FALSE(actor->fire(change));
    EXPECT_FALSE(change.isHandled());
    EXPECT_EQ(changes->calls, 1);
    EXPECT_EQ(changes->seen, actor.get());

    FocusListener::FocusEvent scroll;
    scroll.setType(FocusListener::FocusEvent::Type::scroll);
    // The focused flag is what turns the log entry into "scroll+" rather than "scroll-".
    scroll.setFocused(true);
    actor->fire(scroll);
    // A base Event matches neither listener. The checks below show the change count still at 1 and
    // the focus log still with its single scroll entry.
    Event plain;
    actor->fire(plain);
    EXPECT_EQ(changes->calls, 1);
    EXPECT_EQ(focus->log, std::vector<std::string>{"scroll+"});
    EXPECT_FALSE(scroll.isHandled());
}

// The parent-to-stage transform the conversions must agree with.
math::Affine2 localToParent(const Actor& a) {
    math::Affine2 m;
    // Read from the last call back: a point is first moved so the origin is at zero, then scaled,
    // turned, and moved to position plus origin. With position (3, 7), origin (2, 5) and 90
    // degrees, point (3, 5) becomes (1, 0), then (0, 1), then (5, 13).
    m.setToTrnRotScl(a.getX() + a.getOriginX(), a.getY() + a.getOriginY(), a.getRotation(), a.getScaleX(),
                     a.getScaleY());
    m.translate(-a.getOriginX(), -a.getOriginY());
    return m;
}

struct Pose {
    // Position and origin are in the parent's and the actor's own units; rotation is in degrees,
    // counterclockwise.
    float x, y, originX, originY, rotation, scaleX, scaleY;
};

TEST(ActorCoordinates, ConversionsMatchAffineProducts) {
    // The poses cover identity, a plain shift, scaling without turning, turning without scaling,
    // both together, a mirrored X axis and more than two full turns. No scale is zero, because the
    // way back from the stage needs an inverse.
    const Pose poses[] = {
        {0, 0, 0, 0, 0, 1, 1},         {10, -4, 0, 0, 0, 1, 1},     {3, 7, 2, 5, 0, 2, 0.5f},
        {3, 7, 2, 5, 90, 1, 1},        {-20, 15, 4, 4, 33, 1.5f, 3}, {100, 50, 10, 0, -145, -1, 2},
        {0.5f, 0.25f, 8, 8, 720.5f, 0.75f, 0.75f},
    };
    // Every pose is used as parent and as child, so 7 * 7 = 49 combinations are checked.
    for (const Pose& outer : poses) {
        for (const Pose& inner : poses) {
            auto group = make<Group>();
            auto actor = make<Actor>();
            group->addActor(actor);
            auto apply = [](Actor& a, const Pose& p) {
                a.setPosition(p.x, p.y);
                a.setOrigin(p.originX, p.originY);
                a.setRotation(p.rotation);
                a.setScale(p.scaleX, p.scaleY);
            };
            apply(*group, outer);
            apply(*actor, inner);

            math::Affine2 toStage = localToParent(*group);
            // The order matters: the group's matrix stands on the left, so the actor's own step is
            // applied to the point first and the group's step second.
            toStage.mul(localToParent(*actor));
            math::Vector2 expected(3.5f, -2);
            toStage.applyTo(expected);

            math::Vector2 v(3.5f, -2);
            actor->localToStageCoordinates(v);
            // The tolerance grows with the result because float error does. For an expected value
            // of 100 it allows 0.002 * 101 = 0.202.
            EXPECT_NEAR(v.x, expected.x, 2e-3f * (1 + std::abs(expected.x)));
            EXPECT_NEAR(v.y, expected.y, 2e-3f * (1 + std::abs(expected.y)));

            // And back.
            actor->stageToLocalCoordinates(v);
            EXPECT_NEAR(v.x, 3.5f, 2e-3f);
            EXPECT_NEAR(v.y, -2.0f, 2e-3f);

            // The group's own step only.
            math::Vector2 p(1, 2), q(1, 2);
            group->localToParentCoordinates(p);
            localToParent(*group).applyTo(q);
            EXPECT_NEAR(p.x, q.x, 2e-3f * (1 + std::abs(q.x)));
            EXPECT_NEAR(p.y, q.y, 2e-3f * (1 + std::abs(q.y)));
        }
    }
}

TEST(ActorCoordinates, AscendantAndActorForms) {
    auto root = make<Group>();
    auto a = make<Group>();
    auto b = make<Actor>();
    auto other = make<Actor>();
    root->addActor(a);
    a->addActor(b);
    root->addActor(other);
    root->setPosition(5, 5);
    a->setPosition(10, 20);
    a->setRotation(90);
    b->setPosition(1, 2);
    other->setPosition(-3, 4);

    // Up to a: only b's own step.
    math::Vector2 v(0, 0);
    b->localToAscendantCoordinates(a.get(), v);
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, 2);
    // The first step is taken even when the ascendant is the actor itself.
    v.set(0, 0);
    // Walking up from b does not meet b again, so the walk runs to the top: (0, 0) becomes (1, 2)
    // in a, (-2, 1) + (10, 20) = (8, 21) in root, and (13, 26) with the root's shift.
    b->localToAscendantCoordinates(b.get(), v);
    EXPECT_NEAR(v.x, 5 + 10 - 2, 1e-4f);  // through a (turned) and root: stage coordinates
    EXPECT_NEAR(v.y, 5 + 20 + 1, 1e-4f);

    // b's origin in other's coordinates: rotate (1, 2) by 90 about a, shift.
    v.set(0, 0);
    // Goes through the shared root: b's origin is (8, 21) there, and taking away other's position
    // (-3, 4) gives (11, 17). The root's own shift cancels out.
    b->localToActorCoordinates(other.get(), v);
    EXPECT_NEAR(v.x, (10 - 2) - (-3), 1e-4f);
    EXPECT_NEAR(v.y, (20 + 1) - 4, 1e-4f);

    // Group to descendant.
    v.set(8, 21);
    // The point is in a's own coordinates, so a's position and rotation play no part. Only b's
    // step is undone: (8 - 1, 21 - 2) = (7, 19).
    a->localToDescendantCoordinates(b.get(), v);
    EXPECT_NEAR(v.x, 7, 1e-4f);
    EXPECT_NEAR(v.y, 19, 1e-4f);
    try {
        // The temporary actor lives until the end of this statement, which is long enough for the
        // call. It has no name, so the message shows its class name.
        a->localToDescendantCoordinates(make<Actor>().get(), v);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"Child is not a descendant: Actor"));
    }
    // An actor of another branch walks up to the root and fails there.
    EXPECT_THROW(a->localToDescendantCoordinates(other.get(), v), ArgumentError);
}

TEST(ActorHit, EdgesVisibilityAndTouchability) {
    Actor actor;
    actor.setSize(10, 5);
    // The lower edges belong to the actor and the upper ones do not: with width 10, x = 0 and 9.99
    // hit but x = 10 misses.
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{0, 0, true}, {9.99f, 4.99f, true}, {10, 1, false}, {1, 5, false}, {-0.01f, 1, false}};
    for (auto c : cases) EXPECT_EQ(actor.hit(c.x, c.y, true) != nullptr, c.hit) << c.x << "," << c.y;

    // For an actor without children, childrenOnly acts like disabled. Both matter only when the
    // last argument asks for touchable actors; with false the touch setting is ignored.
    for (Touchable t : {Touchable::disabled, Touchable::childrenOnly}) {
        actor.setTouchable(t);
        EXPECT_EQ(actor.hit(1, 1, true), nullptr);
        EXPECT_EQ(actor.hit(1, 1, false), &actor);
    }
    // Puts touchability back first, so that the misses below can come from nothing but the
    // visibility.
    actor.setTouchable(Touchable::enabled);
    actor.setVisible(false);
    EXPECT_EQ(actor.hit(1, 1, false), nullptr);
    EXPECT_EQ(actor.hit(1, 1, true), nullptr);
}

// Counts the change hooks in order.
class HookActor : public Actor {
public:
    // One letter per hook call: p for position, s for size, c for scale, r for rotation. The
    // string shows order and repeats as well as which hooks ran.
    std::string calls;
    void positionChanged() override { calls += "p"; }
    void sizeChanged() override { calls += "s"; }
    void scaleChanged() override { calls += "c"; }
    void rotationChanged() override { calls += "r"; }
};

TEST(ActorTransform, HooksRunOnlyOnRealChanges) {
    // Each step lists the letters it must add. The origin steps expect an empty string because
    // moving the origin runs none of the four hooks.
    struct Step {
        std::function<void(HookActor&)> change;
        const char* calls;
    } steps[] = {
        {[](HookActor& a) { a.setPosition(0, 0); }, ""},
        {[](HookActor& a) { a.setBounds(1, 2, 3, 4); }, "ps"},
        {[](HookActor& a) { a.setBounds(1, 2, 3, 4); }, ""},
        {[](HookActor& a) { a.setBounds(1, 2, 5, 4); }, "s"},
        {[](HookActor& a) { a.setX(1); }, ""},
        {[](HookActor& a) { a.setX(2); }, "p"},
        {[](HookActor& a) { a.moveBy(0, 0); }, ""},
        {[](HookActor& a) { a.moveBy(0, 1); }, "p"},
        {[](HookActor& a) { a.sizeBy(0); }, ""},
        {[](HookActor& a) { a.sizeBy(1); }, "s"},
        {[](HookActor& a) { a.setSize(6, 5); }, ""},
        {[](HookActor& a) { a.setOrigin(3, 3); }, ""},
        {[](HookActor& a) { a.setOrigin(Align::center); }, ""},
        {[](HookActor& a) { a.setScale(1); }, ""},
        {[](HookActor& a) { a.setScale(1, 2); }, "c"},
        {[](HookActor& a) { a.scaleBy(0, 0); }, ""},
        {[](HookActor& a) { a.scaleBy(1); }, "c"},
        {[](HookActor& a) { a.setRotation(0); }, ""},
        {[](HookActor& a) { a.rotateBy(0); }, ""},
        {[](HookActor& a) { a.rotateBy(10); }, "r"},
    };
    // All steps share this actor, so each depends on the ones before and must not be reordered.
    // For example, the size goes 3x4, 5x4, then 6x5 through sizeBy(1), which is why setSize(6, 5)
    // then counts as no change.
    HookActor actor;
    int i = 0;
    for (auto& step : steps) {
        // Cleared for each step, so that letters from an earlier step do not leak into the
        // comparison.
        actor.calls.clear();
        step.change(actor);
        EXPECT_EQ(actor.calls, step.calls) << "step " << i;
        i++;
    }
}

TEST(ActorTransform, RotationAndAlignment) {
    Actor a;
    // rotateBy wraps the sum into less than one turn and keeps its sign: 370 becomes 10 and,
    // below, -390 becomes -30. setRotation stores the angle as given, so 370 stays 370.
    a.rotateBy(370);
    EXPECT_FLOAT_EQ(a.getRotation(), 10);
    a.setRotation(0);
    a.rotateBy(-390);
    EXPECT_FLOAT_EQ(a.getRotation(), -30);
    a.setRotation(370);
    EXPECT_FLOAT_EQ(a.getRotation(), 370);

    a.setBounds(10, 20, 4, 6);
    EXPECT_FLOAT_EQ(a.getX(Align::left | Align::right), 14);  // right wins
    // With neither left nor right set, X falls to the centre: 10 + 4 / 2 = 12. The Y form does the
    // same for the vertical bits: 20 + 6 / 2 = 23.
    EXPECT_FLOAT_EQ(a.getX(0), 12);
    EXPECT_FLOAT_EQ(a.getY(Align::top | Align::bottom), 26);
    EXPECT_FLOAT_EQ(a.getY(Align::center), 23);
    a.setOrigin(Align::left | Align::right);  // left wins here
    EXPECT_FLOAT_EQ(a.getOriginX(), 0);
    // No vertical bit was passed, so the origin's Y is half the height: 6 / 2 = 3.
    EXPECT_FLOAT_EQ(a.getOriginY(), 3);
    a.setOrigin(Align::topRight);
    EXPECT_FLOAT_EQ(a.getOriginX(), 4);
    EXPECT_FLOAT_EQ(a.getOriginY(), 6);

    // The aligned point is what lands on the given position. For the top right corner of a 4x6
    // actor at (0, 0), the stored lower left corner is (-4, -6).
    a.setPosition(0, 0, Align::topRight);
    EXPECT_FLOAT_EQ(a.getX(), -4);
    EXPECT_FLOAT_EQ(a.getY(), -6);
    a.setPosition(0, 0, Align::center);
    EXPECT_FLOAT_EQ(a.getX(), -2);
    EXPECT_FLOAT_EQ(a.getY(), -3);
    // Right alignment takes the width off: 10 - 4 = 6. Bottom alignment on the next line is the
    // stored edge itself, so Y stays 10.
    a.setX(10, Align::right);
    a.setY(10, Align::bottom);
    EXPECT_FLOAT_EQ(a.getX(), 6);
    EXPECT_FLOAT_EQ(a.getY(), 10);
}

// Runs a function per act() and reports done as told.
class FnAction : public Action {
public:
    // May be left empty. The action then reports done on its first run, which is how the pool test
    // gets an action that finishes at once.
    std::function<bool(float)> body;
    int runs = 0;
    bool act(float delta) override {
        // Counted before the body runs, so a run whose body throws is included.
        runs++;
        return body ? body(delta) : true;
    }
};

// A type of its own gives the pool test a pool that no other test here puts actions into, and a
// class name to check in the text form.
class BlinkAction : public FnAction {};

TEST(ActorActions, FinishedActionsLeaveAndSlidersWaitAFrame) {
    auto actor = make<Actor>();
    auto a = make<FnAction>(), b = make<FnAction>(), c = make<FnAction>();
    a->body = [](float) { return false; };
    b->body = [&](float) {
        // Removes an action at a lower index during the walk, which shifts both b and c down by
        // one while b is still running.
        actor->removeAction(a);
        return true;
    };
    c->body = [](float) { return false; };
    actor->addAction(a);
    actor->addAction(b);
    actor->addAction(c);
    // An action without a target takes the actor it is added to.
    EXPECT_EQ(b->getTarget(), actor.get());

    // The walk runs a at index 0 and b at index 1. Removing a and then the finished b moves c from
    // index 2 to 0, which the walk has already passed, so c gets its first run in the next act.
    actor->act(0.5f);
    EXPECT_EQ(a->runs, 1);
    EXPECT_EQ(b->runs, 1);
    EXPECT_EQ(c->runs, 0);  // slid into a visited index
    ASSERT_EQ(actor->getActions().size, 1);
    EXPECT_EQ(actor->getActions().get(0), c);
    EXPECT_EQ(a->getActor(), nullptr);
    EXPECT_EQ(b->getActor(), nullptr);
    EXPECT_EQ(b->getTarget(), actor.get());  // unpooled: keeps its target

    actor->act(0.5f);
    EXPECT_EQ(c->runs, 1);
}

TEST(ActorActions, AnActionMayDropItsActorAndItself) {
    auto group = make<Group>();
    auto actor = make<Actor>();
    group->addActor(actor);
    auto action = make<FnAction>();
    Actor* raw = actor.get();
    action->body = [raw](float) {
        // The actor's list holds the last reference to this action, so the running body loses its
        // owner here, and the actor loses its own on the next line. The act loop must keep both
        // alive until it returns.
        raw->clearActions();
        raw->remove();
        return true;
    };
    actor->addAction(action);
    FnAction* watch = action.get();
    // Dropping the local handles is what makes the test meaningful; with them in place nothing
    // would be freed during the act below.
    action = nullptr;
    actor = nullptr;  // the group holds the last reference
    group->act(1);    // must not touch freed memory (ASan)
    EXPECT_FALSE(group->hasChildren());
    (void)watch;
}

TEST(ActorActions, PooledActionsGoBackOnceAndTargetsStay) {
    auto pool = ruv::utils::Pools::get<BlinkAction>();
    // The pool is shared across the program, so it is emptied first to make the free counts below
    // start from zero.
    pool->clear();
    auto action = ruv::utils::Pools::obtain<BlinkAction>();
    // The pool set here is where the action goes when it is detached from its actor.
    action->setPool(pool);
    auto actor = make<Actor>(), other = make<Actor>();
    // Set before addAction, which must leave a target that is already there alone.
    action->setTarget(other.get());
    actor->addAction(action);
    EXPECT_EQ(action->getTarget(), other.get());
    // The empty body finishes at once, so the action is detached and returned to the pool. That
    // clears its pool, actor and target, unlike an unpooled action, which keeps its target.
    actor->act(1);
    EXPECT_EQ(pool->getFree(), 1);
    EXPECT_EQ(action->getPool(), nullptr);
    EXPECT_EQ(action->getActor(), nullptr);
    EXPECT_EQ(action->getTarget(), nullptr);
    // The pool reference is already null, so this detach has nowhere to return the action to.
    // Otherwise the same object would be in the pool twice and could be handed out to two users.
    action->setActor(nullptr);  // a second detach frees nothing
    EXPECT_EQ(pool->getFree(), 1);
    pool->clear();

    // The text form drops a trailing "Action" from the class name: BlinkAction gives "Blink" and
    // FnAction gives "Fn". Nudge has no such ending and is printed whole.
    EXPECT_EQ(action->toString(), String(u"Blink"));
    EXPECT_EQ(make<FnAction>()->toString(), String(u"Fn"));
    struct Nudge : FnAction {};
    EXPECT_EQ(make<Nudge>()->toString(), String(u"Nudge"));
}

TEST(ActorActions, ClearDetachesFromLastToFirst) {
    std::string order;
    struct Tracked : FnAction {
        std::string* order;
        char id;
        void setActor(Actor* a) override {
            // Adding calls setActor with the actor and detaching calls it with null, so testing
            // for null records the detach order alone. The base call must follow, or the action
            // would not be attached or released.
            if (!a) *order += id;
            FnAction::setActor(a);
        }
    };
    auto actor = make<Actor>();
    for (char id : {'a', 'b', 'c'}) {
        auto t = make<Tracked>();
        // Has to be set before the action can be detached, because setActor writes through this
        // pointer.
        t->order = &order;
        t->id = id;
        actor->addAction(t);
    }
    actor->clearActions();
    EXPECT_EQ(order, "cba");
    EXPECT_FALSE(actor->hasActions());
}

TEST(ActorErrors, ActionAndListenerFailuresAreRewrapped) {
    auto actor = make<Actor>();
    std::u16string longName(200, u'n');
    actor->setName(String(longName));
    auto action = make<FnAction>();
    // The return type is written out because a body that just throws would be deduced as void,
    // which does not fit a function returning bool.
    action->body = [](float) -> bool { throw StateError(String(u"boom")); };
    actor->addAction(action);
    try {
        actor->act(1);
        FAIL();
    } catch (const RuntimeError& e) {
        // The actor's text is cut to 128 characters in the message, so 72 of the 200 are dropped.
        EXPECT_EQ(e.getMessage(), u"Actor: " + String(std::u16string(128, u'n')));
        try {
            // The original exception travels as the cause. Rethrowing it is the way to check its
            // type and message.
            std::rethrow_exception(e.getCause());
        } catch (const StateError& cause) {
            EXPECT_EQ(cause.getMessage(), String(u"boom"));
        }
    }

    // A listener failure passes through each notify: wrapped once per level.
    auto parent = make<Group>();
    parent->setName(u"parent");
    auto child = make<Actor>();
    parent->addActor(child);
    child->addListener(listenerOf([](Event&) -> bool { throw StateError(String(u"inner")); }));
    int firesOk = 0;
    parent->addListener(listenerOf([&](Event&) {
        firesOk++;
        return false;
    }));
    Event event;
    try {
        // The child's listener throws before the bubble phase, so the parent's counter is still 0
        // after this call.
        child->fire(event);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.getMessage(), String(u"Actor: Actor"));
    }
    // The ascendant list went back to its pool: firing again works.
    child->getListeners().clear();
    Event again;
    child->fire(again);
    // The single count comes from the second fire, which shows both that the first one ended at
    // the child and that later delivery is unharmed.
    EXPECT_EQ(firesOk, 1);
}

TEST(ActorTree, ZIndexAndAscendants) {
    auto g = make<Group>();
    Ref<Actor> kids[3] = {make<Actor>(), make<Actor>(), make<Actor>()};
    for (auto& k : kids) g->addActor(k);
    // An index past the end is cut to the last place: 5 becomes 2 among three children. The result
    // tells whether the actor moved, so asking for 2 again gives false.
    EXPECT_TRUE(kids[1]->setZIndex(5));
    EXPECT_EQ(kids[1]->getZIndex(), 2);
    EXPECT_FALSE(kids[1]->setZIndex(2));  // already last
    kids[1]->toBack();
    EXPECT_EQ(kids[1]->getZIndex(), 0);
    EXPECT_THROW(kids[0]->setZIndex(-1), ArgumentError);
    auto lone = make<Group>();
    auto only = make<Actor>();
    lone->addActor(only);
    // An only child has nowhere to move, and an actor without a parent has no order at all. Both
    // answer false instead of throwing, and the parentless one reports index -1.
    EXPECT_FALSE(only->setZIndex(0));
    EXPECT_FALSE(make<Actor>()->setZIndex(0));
    EXPECT_EQ(make<Actor>()->getZIndex(), -1);

    auto outer = make<Group>();
    outer->addActor(g);
    EXPECT_TRUE(kids[0]->isDescendantOf(outer.get()));
    // An actor counts as its own descendant, so code that needs a strict relation has to compare
    // the two pointers itself.
    EXPECT_TRUE(kids[0]->isDescendantOf(kids[0].get()));
    EXPECT_FALSE(outer->isDescendantOf(kids[0].get()));
    EXPECT_TRUE(outer->isAscendantOf(kids[0].get()));
    EXPECT_THROW(outer->isAscendantOf(nullptr), ArgumentError);
    // The search begins with the actor itself. A plain Actor is no Group, so its parent g is
    // found, while g asked the same question returns itself; with no match up to the root the
    // result is null.
    EXPECT_EQ(kids[0]->firstAscendant<Group>(), g.get());
    EXPECT_EQ(kids[0]->firstAscendant(Class::of<Group>()), g.get());
    EXPECT_EQ(g->firstAscendant<Group>(), g.get());
    EXPECT_EQ(kids[0]->firstAscendant<HookActor>(), nullptr);

    EXPECT_TRUE(kids[0]->ascendantsVisible());
    // Hides the actor's grandparent, not its parent, so the check below needs the walk to go all
    // the way up.
    outer->setVisible(false);
    EXPECT_FALSE(kids[0]->ascendantsVisible());
}

struct Outer {
    // Nested inside another class to check that the text form keeps the enclosing name and joins
    // the two with a dollar sign.
    class Inner : public Actor {};
};

TEST(ActorText, NameElseSimpleClassName) {
    EXPECT_EQ(make<Actor>()->toString(), String(u"Actor"));
    EXPECT_EQ(make<Outer::Inner>()->toString(), String(u"Outer$Inner"));
    EXPECT_EQ(make<HookActor>()->toString(), String(u"HookActor"));
    auto named = make<HookActor>();
    // A set name replaces the class name entirely. The same text ends up in the "Actor: ..." error
    // messages, which is why the unnamed child above gives "Actor: Actor".
    named->setName(u"hero");
    EXPECT_EQ(named->toString(), String(u"hero"));
}

}  // namespace

}  // namespace test_actor
