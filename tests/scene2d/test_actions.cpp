// Timed, composite and instant actions and their factory, run on plain actors.

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/Layout.h"
#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/Pools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_actions {

using namespace ruv;
using namespace ruv::scene2d;
using namespace ruv::scene2d::actions;
using ruv::graphics::Color;
using ruv::math::Interpolation;

namespace {

// Idle instances in the shared pool of T. The pools outlive a single test, so an earlier test may
// have left instances behind; callers take a reading first and check the difference.
template <class T>
int32_t freeCount() {
    return ruv::utils::Pools::get<T>()->getFree();
}

// The callback holds the counter by reference, so the int must outlive every action that may still
// run it.
Ref<backend::Runnable> counting(int& runs) {
    return backend::Runnable::of([&runs] { runs++; });
}

// A timed action on a fresh actor: after each delta, the value read and whether the
// actor still runs the action.
struct TimedCase {
    std::string name;
    // Runs before the action is added, so what it sets is what the action later reads as its start
    // value.
    std::function<void(Actor&)> prepare;
    std::function<Ref<Action>()> makeAction;
    // Folds the result into one float. Cases with two values give them different weights or signs,
    // or add them, so that one comparison covers both.
    std::function<float(Actor&)> read;
    std::vector<float> deltas;
    // expected[i] is read after deltas[i], so both lists need the same length.
    std::vector<float> expected;
    // Counted from 1: the frame in whose act() the action completes and leaves the actor.
    int framesToFinish;
};

// Each row gets its own actor and action, so no state passes between rows. The value and the
// presence of the action are both checked after every frame, which pins the frame of completion as
// well as the path to it.
TEST(TemporalActions, ValuesFrameByFrame) {
    // Worked rows: aligned top right at (50, 60), a 10 by 4 actor has its corner at (40, 56), read
    // as 40 * 1000 + 56. Rotating 300 by 120 passes 360 at the half, read as 0, and ends at 420,
    // read as 60. The overshoot row is given 5.1 s for a 0.3 s move and must still stop on the end
    // value itself.
    const std::vector<TimedCase> cases = {
        {"moveTo quarters", [](Actor&) {}, [] { return Actions::moveTo(100, 40, 1); },
         [](Actor& a) { return a.getX(); }, {0.25f, 0.25f, 0.25f, 0.25f}, {25, 50, 75, 100}, 4},
        {"moveTo y", [](Actor&) {}, [] { return Actions::moveTo(100, 40, 1); },
         [](Actor& a) { return a.getY(); }, {0.5f, 0.5f}, {20, 40}, 2},
        {"moveTo no duration", [](Actor&) {}, [] { return Actions::moveTo(10, 20); },
         [](Actor& a) { return a.getX() + a.getY(); }, {0.0f}, {30}, 1},
        {"overshoot lands exactly", [](Actor& a) { a.setX(3); }, [] { return Actions::moveTo(0.3f, 0, 0.3f); },
         [](Actor& a) { return a.getX(); }, {0.1f, 5.0f}, {3 + (0.3f - 3) * (0.1f / 0.3f), 0.3f}, 2},
        {"moveToAligned top right", [](Actor& a) { a.setSize(10, 4); },
         [] { return Actions::moveToAligned(50, 60, 18); },
         [](Actor& a) { return a.getX() * 1000 + a.getY(); }, {0.1f}, {40 * 1000 + 56}, 1},
        {"moveBy", [](Actor& a) { a.setX(1); }, [] { return Actions::moveBy(10, 0, 1); },
         [](Actor& a) { return a.getX(); }, {0.5f, 0.7f}, {6, 11}, 2},
        {"pow2In eases", [](Actor&) {}, [] { return Actions::moveTo(100, 0, 1, &Interpolation::pow2In); },
         [](Actor& a) { return a.getX(); }, {0.5f, 0.5f}, {100 * Interpolation::pow2In.apply(0.5f), 100}, 2},
        {"sizeTo", [](Actor& a) { a.setSize(10, 10); }, [] { return Actions::sizeTo(20, 30, 2); },
         [](Actor& a) { return a.getWidth() + a.getHeight(); }, {1, 1}, {15 + 20, 50}, 2},
        {"sizeBy", [](Actor& a) { a.setSize(10, 10); }, [] { return Actions::sizeBy(4, -4, 1); },
         [](Actor& a) { return a.getWidth() - a.getHeight(); }, {0.5f, 0.5f}, {4, 8}, 2},
        {"scaleTo", [](Actor&) {}, [] { return Actions::scaleTo(3, 5, 1); },
         [](Actor& a) { return a.getScaleX() * 10 + a.getScaleY(); }, {0.5f, 0.5f}, {20 + 3, 35}, 2},
        {"scaleBy", [](Actor&) {}, [] { return Actions::scaleBy(1, 2, 1); },
         [](Actor& a) { return a.getScaleX() * 10 + a.getScaleY(); }, {0.5f, 0.5f}, {15 + 2, 23}, 2},
        {"rotateBy wraps", [](Actor& a) { a.setRotation(300); }, [] { return Actions::rotateBy(120, 1); },
         [](Actor& a) { return a.getRotation(); }, {0.5f, 0.5f}, {0, 60}, 2},
        {"rotateTo linear turns back", [](Actor& a) { a.setRotation(350); }, [] { return Actions::rotateTo(10, 1); },
         [](Actor& a) { return a.getRotation(); }, {0.5f, 0.5f}, {180, 10}, 2},
        {"rotateTo shortest", [](Actor& a) { a.setRotation(350); },
         [] {
             // The concrete type is needed for the setter. The short way from 350 to 10 is 20
             // degrees through 0, so half time reads 0, where the plain rotation in the row above
             // passes 180.
             Ref<RotateToAction> r = Actions::rotateTo(10, 1);
             r->setUseShortestDirection(true);
             return r;
         },
         [](Actor& a) { return a.getRotation(); }, {0.25f, 0.25f, 0.5f},
         {math::MathUtils::lerpAngleDeg(350, 10, 0.25f), 0, 10}, 3},
        {"alpha", [](Actor& a) { a.getColor().a = 0.5f; }, [] { return Actions::alpha(1, 1); },
         [](Actor& a) { return a.getColor().a; }, {0.5f, 0.5f}, {0.75f, 1}, 2},
        {"alpha reversed ends at start", [](Actor& a) { a.getColor().a = 0.5f; },
         [] {
             // Reversed, the progress runs from 1 down to 0: after a quarter of the time three
             // quarters of the change still shows, 0.5 + 0.5 * 0.75 = 0.875, and the end is the
             // starting 0.5.
             Ref<AlphaAction> r = Actions::alpha(1, 1);
             r->setReverse(true);
             return r;
         },
         [](Actor& a) { return a.getColor().a; }, {0.25f, 0.75f}, {0.5f + 0.5f * 0.75f, 0.5f}, 2},
        {"fadeOut", [](Actor&) {}, [] { return Actions::fadeOut(0.5f); }, [](Actor& a) { return a.getColor().a; },
         {0.25f, 0.25f}, {0.5f, 0}, 2},
        {"color clamps and ends exactly", [](Actor& a) { a.setColor(0, 0, 0, 1); },
         [] { return Actions::color(Color(1, 0.5f, 0, 0), 1); },
         [](Actor& a) { return a.getColor().r + a.getColor().g * 10 + a.getColor().a * 100; }, {0.5f, 0.5f},
         {0.5f + 2.5f + 50, 1 + 5 + 0}, 2},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Actor> actor = make<Actor>();
        c.prepare(*actor);
        actor->addAction(c.makeAction());
        for (size_t i = 0; i < c.deltas.size(); i++) {
            actor->act(c.deltas[i]);
            EXPECT_FLOAT_EQ(c.expected[i], c.read(*actor)) << "after frame " << i + 1;
            // With framesToFinish 4 the actor must hold the action after frames 1 to 3 and be free
            // of it after frame 4, so finishing a frame early or late fails.
            EXPECT_EQ(static_cast<int>(i) + 1 < c.framesToFinish, actor->hasActions()) << "after frame " << i + 1;
        }
    }
}

// Drives the action by hand through setTarget() and act(), without adding it to an actor, so its
// state can be read after completion and no actor detaches it in between.
TEST(TemporalActions, FinishResetAndRestart) {
    Ref<Actor> actor = make<Actor>();
    Ref<MoveToAction> move = Actions::moveTo(10, 0, 1, &Interpolation::fade);
    move->setReverse(true);
    move->setTarget(actor.get());
    // Reverse is switched off again before the first act, so the move ends at 10 and not back at
    // its start.
    move->setReverse(false);
    move->finish();
    EXPECT_TRUE(move->act(0));  // begins first, then completes at the end value
    EXPECT_FLOAT_EQ(10, actor->getX());
    EXPECT_TRUE(move->isComplete());
    // Acting a completed action reports completion again, whatever the delta.
    EXPECT_TRUE(move->act(1));

    // A restarted absolute action reads its start anew.
    actor->setX(30);
    move->restart();
    EXPECT_FALSE(move->act(0.5f));
    // The start is the 30 set just before, not the 0 of the first run; the end stays 10.
    EXPECT_FLOAT_EQ(30 + (10 - 30) * Interpolation::fade.apply(0.5f), actor->getX());

    // Gives reverse and alignment values other than their defaults, so the checks below show that
    // reset() puts them back.
    move->setReverse(true);
    move->setAlignment(18);
    move->reset();
    EXPECT_EQ(nullptr, move->getInterpolation());
    EXPECT_FALSE(move->isReverse());
    EXPECT_EQ(MoveToAction::kBottomLeft, move->getAlignment());
    EXPECT_FLOAT_EQ(1, move->getDuration());  // kept
    EXPECT_FLOAT_EQ(0, move->getTime());
    EXPECT_EQ(nullptr, move->getTarget());
}


// Follows one pooled action through its whole cycle: obtained by the factory, attached, removed,
// reset in the pool and handed out again. The test's own reference lets it look at the object
// while it lies in the pool.
TEST(ActionPools, ObtainDetachAndReuse) {
    Ref<MoveByAction> first = Actions::action<MoveByAction>();
    Ref<MoveByAction> second = Actions::action<MoveByAction>();
    // Nothing was freed between the two calls, so the pool must hand out two separate objects.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(nullptr, first->getPool().get());

    Ref<Actor> actor = make<Actor>();
    first->setDuration(2);
    first->setInterpolation(&Interpolation::smooth);
    first->setReverse(true);
    actor->addAction(first);
    EXPECT_EQ(actor.get(), first->getTarget());
    // Read while both actions are out of the pool, so the removal below must add exactly one.
    const int32_t before = freeCount<MoveByAction>();
    actor->removeAction(first);
    EXPECT_EQ(before + 1, freeCount<MoveByAction>());
    // Reset on the way in: links and easing gone, duration kept.
    EXPECT_EQ(nullptr, first->getPool().get());
    EXPECT_EQ(nullptr, first->getActor());
    EXPECT_EQ(nullptr, first->getTarget());
    EXPECT_EQ(nullptr, first->getInterpolation());
    EXPECT_FALSE(first->isReverse());
    EXPECT_FLOAT_EQ(2, first->getDuration());

    // The most recently freed comes out first.
    Ref<MoveByAction> again = Actions::moveBy(1, 1);
    EXPECT_EQ(first.get(), again.get());
    // The pooled object still carried a duration of 2; the factory sets the duration itself, so
    // the old one does not show through.
    EXPECT_FLOAT_EQ(0, again->getDuration());
}

TEST(ActionPools, FinishedNestedActionsAllGoBack) {
    Ref<Actor> actor = make<Actor>();
    // Nested from the inside out: the fade sits in the delay, the delay in the sequence. Finishing
    // the sequence must therefore hand back children at two depths.
    Ref<Action> sequence = Actions::sequence(Actions::moveBy(5, 0), Actions::delay(0.1f, Actions::fadeOut(0)));
    // The counts are read after building, when the four actions have already left their pools;
    // each must then grow by one.
    const int32_t moves = freeCount<MoveByAction>();
    const int32_t alphas = freeCount<AlphaAction>();
    const int32_t sequences = freeCount<SequenceAction>();
    const int32_t delays = freeCount<DelayAction>();
    actor->addAction(sequence);
    // Leaves the actor as the holder of the sequence, as in normal use.
    sequence = nullptr;
    // The sequence takes one child a frame: the first frame completes the move, the second brings
    // the delay to 0.05, the third to 0.1, where the delay passes on to the fade, which has no
    // duration and ends at once.
    actor->act(0.05f);
    actor->act(0.05f);
    EXPECT_TRUE(actor->hasActions());
    actor->act(0.05f);
    EXPECT_FALSE(actor->hasActions());
    EXPECT_EQ(moves + 1, freeCount<MoveByAction>());
    EXPECT_EQ(alphas + 1, freeCount<AlphaAction>());
    EXPECT_EQ(sequences + 1, freeCount<SequenceAction>());
    EXPECT_EQ(delays + 1, freeCount<DelayAction>());
    // The pooled sequence was reset: no children left behind.
    Ref<SequenceAction> reused = Actions::sequence();
    EXPECT_EQ(0, reused->getActions().size);
    EXPECT_EQ(u"Sequence()", reused->toString());
}

TEST(ActionPools, TargetingChangesAnotherActor) {
    Ref<Actor> a = make<Actor>();
    Ref<Actor> b = make<Actor>();
    // The action is run by a but writes to b: a supplies the time, b the colour.
    a->addAction(Actions::targeting(b.get(), Actions::alpha(0, 1)));
    a->act(0.5f);
    EXPECT_FLOAT_EQ(1, a->getColor().a);
    EXPECT_FLOAT_EQ(0.5f, b->getColor().a);
}

// The acting actor does not own the actor its action changes: once that one is
// deleted, the action (and a sequence holding it) ends instead of reaching it.
TEST(ActionPools, ActionEndsWhenItsOtherTargetIsDeleted) {
    Ref<Actor> a = make<Actor>();
    Ref<Actor> b = make<Actor>();
    a->addAction(Actions::targeting(b.get(), Actions::moveBy(10, 0, 1)));
    a->addAction(Actions::sequence(Actions::targeting(b.get(), Actions::rotateBy(90, 1)), Actions::moveBy(5, 0)));
    a->act(0.5f);
    EXPECT_FLOAT_EQ(5, b->getX());
    // This was the last reference to b, so the actor is deleted here while two actions still have
    // it as their target.
    b = nullptr;
    a->act(0.25f);
    EXPECT_EQ(0, a->getActions().size);
    // The sequence ended as a whole. Had it gone on to its second child, which has no target of
    // its own, a would have moved by 5.
    EXPECT_FLOAT_EQ(0, a->getX());
}

TEST(CompositeActions, SequenceFadesOutThenIn) {
    Ref<Actor> actor = make<Actor>();
    // The fade-in takes its start alpha when it begins, which is the 0 the fade-out left, so its
    // half time reads 0.5.
    actor->addAction(Actions::sequence(Actions::fadeOut(0.5f), Actions::fadeIn(0.5f)));
    const float deltas[] = {0.25f, 0.25f, 0.25f, 0.25f};
    const float alphas[] = {0.5f, 0, 0.5f, 1};  // the fade-in starts on the frame after
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(actor->hasActions()) << i;
        actor->act(deltas[i]);
        EXPECT_FLOAT_EQ(alphas[i], actor->getColor().a) << i;
    }
    EXPECT_FALSE(actor->hasActions());
}

TEST(CompositeActions, RunnableRunsTheFrameAfterTheFade) {
    Ref<Actor> actor = make<Actor>();
    int runs = 0;
    actor->addAction(Actions::sequence(Actions::fadeOut(1), Actions::run(counting(runs))));
    actor->act(1);
    EXPECT_EQ(0, runs);
    // Completing the fade used up the previous frame; the runnable is the next child and gets its
    // turn in this one, however small the delta.
    actor->act(0.01f);
    EXPECT_EQ(1, runs);
    EXPECT_FALSE(actor->hasActions());
}

TEST(CompositeActions, DelayPassesTheOvershootOn) {
    Ref<Actor> actor = make<Actor>();
    Ref<DelayAction> delay = Actions::delay(1, Actions::moveBy(10, 0, 0.5f));
    actor->addAction(delay);
    actor->act(0.6f);
    EXPECT_FLOAT_EQ(0, actor->getX());
    actor->act(0.6f);
    // The delay has had 1.2 s of its 1 s. The extra 0.2 s goes to the move in the same frame: 10 *
    // 0.2 / 0.5 = 4.
    EXPECT_FLOAT_EQ(10 * (0.2f / 0.5f), actor->getX());
    actor->act(0.3f);
    EXPECT_FLOAT_EQ(10, actor->getX());
    EXPECT_FALSE(actor->hasActions());
}

TEST(CompositeActions, RepeatCounts) {
    struct Case {
        int32_t count;
        int frames;  // frames of 1 s acted
        float x;
        bool done;
    };
    // Each full run moves the actor by 1, so x counts the runs. A count of 0 completes on the
    // first act without running the child, and FOREVER is still going after 50.
    const Case cases[] = {{3, 3, 3, true}, {3, 2, 2, false}, {0, 1, 0, true}, {RepeatAction::FOREVER, 50, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Ref<Actor> actor = make<Actor>();
        actor->addAction(Actions::repeat(c.count, Actions::moveBy(1, 0, 1)));
        for (int i = 0; i < c.frames; i++) actor->act(1);
        EXPECT_FLOAT_EQ(c.x, actor->getX());
        EXPECT_EQ(!c.done, actor->hasActions());
    }
}

TEST(CompositeActions, RepeatFinishEndsAfterTheCurrentRun) {
    Ref<Actor> actor = make<Actor>();
    Ref<RepeatAction> forever = Actions::forever(Actions::moveBy(1, 0, 1));
    actor->addAction(forever);
    actor->act(1);
    actor->act(0.5f);
    // Called at x = 1.5, halfway through the second run. That run is played out to 2 and no third
    // one starts.
    forever->finish();
    EXPECT_TRUE(actor->hasActions());
    actor->act(0.5f);
    EXPECT_FALSE(actor->hasActions());
    EXPECT_FLOAT_EQ(2, actor->getX());
}

TEST(CompositeActions, ParallelEndsWithItsLongestChild) {
    Ref<Actor> actor = make<Actor>();
    actor->addAction(Actions::parallel(Actions::moveBy(10, 0, 1), Actions::moveBy(0, 10, 2)));
    actor->act(1);
    EXPECT_FLOAT_EQ(10, actor->getX());
    EXPECT_FLOAT_EQ(5, actor->getY());
    EXPECT_TRUE(actor->hasActions());
    actor->act(1);
    EXPECT_FLOAT_EQ(10, actor->getX());  // a finished child is acted again, changing nothing
    EXPECT_FLOAT_EQ(10, actor->getY());
    EXPECT_FALSE(actor->hasActions());
}

TEST(CompositeActions, ParallelTargetedElsewhereRunsChildrenOnItsActor) {
    Ref<Actor> a = make<Actor>();
    Ref<Actor> b = make<Actor>();
    Ref<ParallelAction> group = Actions::parallel(Actions::moveBy(4, 0));
    // A target set before the action is added is kept; addAction() does not replace it with the
    // acting actor.
    group->setTarget(b.get());
    a->addAction(group);
    EXPECT_EQ(b.get(), group->getTarget());
    a->act(0);
    // The children take the actor that runs the group, not the group's target, so a moves and b
    // stays.
    EXPECT_FLOAT_EQ(4, a->getX());
    EXPECT_FLOAT_EQ(0, b->getX());
}

TEST(CompositeActions, TimeScaleRunsTheChildFaster) {
    Ref<Actor> actor = make<Actor>();
    actor->addAction(Actions::timeScale(2, Actions::moveBy(10, 0, 1)));
    actor->act(0.25f);
    // A delta of 0.25 reaches the child as 0.5, half of its 1 s, so the 10 unit move stands at 5.
    EXPECT_FLOAT_EQ(5, actor->getX());
    actor->act(0.25f);
    EXPECT_FALSE(actor->hasActions());
    // With no child there is nothing to wait for, so the action completes at once.
    EXPECT_TRUE(Actions::timeScale(2, nullptr)->act(1));
}

TEST(CompositeActions, AfterWaitsForTheActionsBeforeIt) {
    Ref<Actor> actor = make<Actor>();
    actor->addAction(Actions::moveBy(10, 0, 2));
    // The order of adding matters: the move must already be on the actor for the fade to wait for
    // it.
    actor->addAction(Actions::after(Actions::fadeOut(2)));
    actor->act(1.5f);
    EXPECT_FLOAT_EQ(1, actor->getColor().a);
    // The move completes and leaves; the actor steps back, so the fade starts in this frame.
    actor->act(1);
    // The fade gets the whole frame of 1 s out of its 2, not just the 0.5 s left over from the
    // move.
    EXPECT_FLOAT_EQ(0.5f, actor->getColor().a);
    EXPECT_EQ(1, actor->getActions().size);
    actor->act(1);
    EXPECT_FLOAT_EQ(0, actor->getColor().a);
    EXPECT_FALSE(actor->hasActions());
}

TEST(CompositeActions, RestartRunsASequenceAgain) {
    Ref<Actor> actor = make<Actor>();
    int runs = 0;
    // Unpooled throughout: pooled children would go back to their pools on the detach.
    Ref<MoveToAction> move = make<MoveToAction>();
    move->setPosition(5, 0);
    move->setDuration(1);
    Ref<RunnableAction> run = make<RunnableAction>();
    run->setRunnable(counting(runs));
    Ref<SequenceAction> sequence = make<SequenceAction>(move, run);
    actor->addAction(sequence);
    actor->act(1);
    // The move completed in the frame before; this frame of no length gives the runnable its turn.
    actor->act(0);
    EXPECT_EQ(1, runs);
    EXPECT_FALSE(actor->hasActions());  // unpooled: kept whole
    ASSERT_EQ(2, sequence->getActions().size);
    // Back to 0 so that the second run shows: a move to 5 starting at 5 would change nothing.
    actor->setX(0);
    sequence->restart();
    actor->addAction(sequence);
    actor->act(0.5f);
    EXPECT_FLOAT_EQ(2.5f, actor->getX());
    actor->act(0.5f);
    actor->act(0);
    EXPECT_EQ(2, runs);
}

TEST(CompositeActions, ClearingTheActorFromARunnableStopsTheSequence) {
    Ref<Actor> actor = make<Actor>();
    int later = 0;
    // The callback keeps a plain pointer. A Ref would close a ring from the actor through its
    // action and the callback back to the actor.
    Actor* raw = actor.get();
    Ref<Action> sequence = Actions::sequence(Actions::run(backend::Runnable::of([raw] { raw->clearActions(); })),
                                             Actions::run(counting(later)), Actions::moveBy(1, 0));
    // Read after building, so the sequence, both runnables and the move are already out of their
    // pools.
    const int32_t sequences = freeCount<SequenceAction>();
    const int32_t runnables = freeCount<RunnableAction>();
    const int32_t moves = freeCount<MoveByAction>();
    actor->addAction(sequence);
    sequence = nullptr;
    actor->act(0);
    EXPECT_FALSE(actor->hasActions());
    // One more frame, to show that the remaining children do not run later either.
    actor->act(0);
    EXPECT_EQ(0, later);
    EXPECT_FLOAT_EQ(0, actor->getX());
    // The running sequence and runnable held their pools back: discarded, not reused.
    EXPECT_EQ(sequences, freeCount<SequenceAction>());
    // One of the two: the second runnable, which had not run. The first was inside its own act
    // when the actor was cleared.
    EXPECT_EQ(runnables + 1, freeCount<RunnableAction>());
    EXPECT_EQ(moves + 1, freeCount<MoveByAction>());
}

TEST(CompositeActions, ParallelRemovedByItsChildStopsAtOnce) {
    Ref<Actor> actor = make<Actor>();
    Ref<ParallelAction> group = Actions::parallel();
    // The group has to exist before a child can refer to it, so it is made empty and filled
    // afterwards.
    group->addAction(Actions::removeAction(group));
    group->addAction(Actions::moveBy(3, 0));
    actor->addAction(group);
    actor->act(0);
    EXPECT_FALSE(actor->hasActions());
    // The move has no duration and would have completed in this same act, so an x of 0 shows that
    // the group stopped right after its first child.
    EXPECT_FLOAT_EQ(0, actor->getX());
}

TEST(CompositeActions, TextForms) {
    // The general rule: the class name less "Action", so a runnable action prints Runnable.
    EXPECT_EQ(u"Sequence(MoveTo, Delay(Runnable))",
              Actions::sequence(Actions::moveTo(1, 1), Actions::delay(1, Actions::run(nullptr)))->toString());
    EXPECT_EQ(u"Parallel()", Actions::parallel()->toString());
    EXPECT_EQ(u"Delay", Actions::delay(1)->toString());
    // The text names the class behind the factory call: forever() makes a repeat and fadeIn() an
    // alpha action.
    EXPECT_EQ(u"Repeat(Alpha)", Actions::forever(Actions::fadeIn(1))->toString());
}

// The least a layout action accepts: an actor that also has the Layout interface. The other
// members are empty or return 0; setLayoutEnabled() records its value so a test can see that the
// action reached it.
class LayoutActor : public Actor, public scene2d::utils::Layout {
public:
    void layout() override {}
    void invalidate() override {}
    void invalidateHierarchy() override {}
    void validate() override {}
    void pack() override {}
    void setFillParent(bool) override {}
    void setLayoutEnabled(bool value) override { enabled = value; }
    float getMinWidth() override { return 0; }
    float getMinHeight() override { return 0; }
    float getPrefWidth() override { return 0; }
    float getPrefHeight() override { return 0; }
    float getMaxWidth() override { return 0; }
    float getMaxHeight() override { return 0; }
    bool enabled = true;
};

// Receives no event in these tests; what counts is whether it stands in an actor's listener lists.
class CountingListener : public EventListener {
public:
    bool handle(Event&) override { return false; }
};

TEST(InstantActions, EachDoesItsOneThing) {
    Ref<Group> parent = make<Group>();
    Ref<LayoutActor> actor = make<LayoutActor>();
    parent->addActor(actor);
    Ref<EventListener> listener = make<CountingListener>();

    actor->addAction(Actions::sequence(Actions::hide(), Actions::touchable(Touchable::childrenOnly),
                                       Actions::layout(false), Actions::addListener(listener, true),
                                       Actions::addListener(listener, false)));
    // One frame for each of the five children, as the sequence takes one a frame.
    for (int i = 0; i < 5; i++) actor->act(0);
    EXPECT_FALSE(actor->isVisible());
    EXPECT_EQ(Touchable::childrenOnly, actor->getTouchable());
    EXPECT_FALSE(actor->enabled);
    // The same listener stands in both lists, each entry added by its own action; the capture flag
    // picks the list.
    EXPECT_EQ(1, actor->getCaptureListeners().size);
    EXPECT_EQ(1, actor->getListeners().size);

    actor->addAction(Actions::removeListener(listener, true));
    actor->addAction(Actions::show());
    // These two are separate actions on the actor, not a sequence, so one frame runs both.
    actor->act(0);
    EXPECT_EQ(0, actor->getCaptureListeners().size);
    EXPECT_EQ(1, actor->getListeners().size);
    EXPECT_TRUE(actor->isVisible());

    // Added actions belong to the target from then on; removed ones leave it.
    Ref<Actor> other = make<Actor>();
    // Keeps a reference, both to check whose action it is and to name it for the removal further
    // down.
    Ref<Action> spin = Actions::rotateBy(90, 1);
    actor->addAction(Actions::addAction(spin, other.get()));
    actor->act(0);
    EXPECT_EQ(1, other->getActions().size);
    EXPECT_EQ(other.get(), spin->getActor());
    actor->addAction(Actions::removeAction(spin, other.get()));
    actor->act(0);
    EXPECT_FALSE(other->hasActions());

    actor->addAction(Actions::removeActor());
    // The actor leaves its parent during its own act; the test's reference keeps it alive for the
    // checks below.
    actor->act(0);
    EXPECT_EQ(nullptr, actor->getParent());
    EXPECT_EQ(0, parent->getChildren().size);
    EXPECT_FALSE(actor->hasActions());
}

TEST(InstantActions, RemoveActorOfAnotherActorRunsOnce) {
    Ref<Group> parent = make<Group>();
    Ref<Actor> doomed = make<Actor>();
    Ref<Actor> runner = make<Actor>();
    parent->addActor(doomed);
    // Made directly and not through the factory: without a pool it is not reset when it leaves the
    // runner, so its target is still set for the later calls.
    Ref<RemoveActorAction> remove = make<RemoveActorAction>();
    remove->setTarget(doomed.get());
    runner->addAction(remove);
    runner->act(0);
    EXPECT_EQ(nullptr, doomed->getParent());
    // Puts the actor back, so that a second removal would be noticed.
    parent->addActor(doomed);
    EXPECT_TRUE(remove->act(0));  // done already: nothing again
    EXPECT_EQ(parent.get(), doomed->getParent());
    remove->restart();
    remove->act(0);
    EXPECT_EQ(nullptr, doomed->getParent());
}

TEST(InstantActions, LayoutNeedsALayoutTarget) {
    Ref<Actor> plain = make<Actor>();
    plain->setName(u"plain one");
    try {
        // The check comes when the action gets its target, so the error is thrown while adding and
        // not in a later frame.
        plain->addAction(Actions::layout(true));
        FAIL() << "a plain actor took a layout action";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(u"Actor must implement layout: plain one", e.getMessage());
    }
    // The refused action must not stay in the actor's list.
    EXPECT_FALSE(plain->hasActions());
    Ref<LayoutAction> layout = make<LayoutAction>();
    // Null passes the check, since an action without a target is a valid state.
    layout->setTarget(nullptr);
    EXPECT_EQ(nullptr, layout->getTarget());
}

TEST(InstantActions, RunnableRunsOnceAndSurvivesClearingItsActor) {
    int runs = 0;
    Ref<Actor> actor = make<Actor>();
    Ref<RunnableAction> action = Actions::run(counting(runs));
    // A runnable action needs neither actor nor target to run.
    EXPECT_TRUE(action->act(0));
    EXPECT_TRUE(action->act(0));
    EXPECT_EQ(1, runs);
    action->restart();
    action->act(0);
    EXPECT_EQ(2, runs);

    // The only reference is the actor's: clearing it from the callback must not free
    // the action under its own run().
    Actor* raw = actor.get();
    actor->addAction(Actions::run(backend::Runnable::of([raw] { raw->clearActions(); })));
    actor->act(0);
    EXPECT_FALSE(actor->hasActions());

    // A failing callback still gets its pool back.
    Ref<RunnableAction> failing = Actions::run(backend::Runnable::of([] { throw StateError(String(u"boom")); }));
    // The pool is read before the call because the action lets go of it while its callback runs.
    // If it were not put back after the exception, the action could not return to the pool.
    Ref<ruv::utils::AnyPool> pool = failing->getPool();
    EXPECT_THROW(failing->act(0), StateError);
    EXPECT_EQ(pool.get(), failing->getPool().get());
}

// Removes itself from its actor halfway through.
class SelfRemoving : public TemporalAction {
public:
    SelfRemoving() : TemporalAction(1) {}
    int updates = 0;

protected:
    void update(float percent) override {
        updates++;
        // With a duration of 1 and frames of 0.25 s, the second update has percent 0.5 and removes
        // the action while its act() is still on the stack.
        if (percent >= 0.5f) actor->removeAction(Ref<Action>(this));
    }
};

TEST(TemporalActions, RemovedDuringItsOwnActIsDiscarded) {
    Ref<ruv::utils::Pool<SelfRemoving>> pool = ruv::utils::Pools::get<SelfRemoving>();
    Ref<Actor> actor = make<Actor>();
    Ref<SelfRemoving> action = pool->obtain();
    // Obtained straight from the pool, so the link back has to be set by hand.
    action->setPool(pool);
    actor->addAction(action);
    actor->act(0.25f);
    actor->act(0.25f);
    EXPECT_FALSE(actor->hasActions());
    // No other code uses this type's pool, so the count can be checked against 0 without an
    // earlier reading.
    EXPECT_EQ(0, pool->getFree());  // held back while running: not reused
    EXPECT_EQ(pool.get(), action->getPool().get());
    EXPECT_EQ(nullptr, action->getActor());
    // One update at 0.25 and one at 0.5; the removal brings no further call.
    EXPECT_EQ(2, action->updates);
    // Dropping the last reference while it runs is safe too.
    Ref<Actor> other = make<Actor>();
    // The actor holds the sole reference, so removing the action in its first update drops that
    // one.
    other->addAction(make<SelfRemoving>());
    action = nullptr;
    other->act(0.5f);
    EXPECT_FALSE(other->hasActions());
}

TEST(InstantActions, NoTargetIsAnErrorNotACrash) {
    EXPECT_THROW(make<VisibleAction>()->act(0), NullPointerError);
    EXPECT_THROW(make<MoveByAction>()->act(0), NullPointerError);
    // An alpha action given its own colour needs no actor.
    Color color(1, 1, 1, 1);
    Ref<AlphaAction> fade = make<AlphaAction>();
    // The action works on the caller's colour through a pointer, so the colour must live as long
    // as the action uses it.
    fade->setColor(&color);
    EXPECT_TRUE(fade->act(0));
    // A new alpha action has no duration and an end value of 0, so a single act completes it
    // there.
    EXPECT_FLOAT_EQ(0, color.a);
    EXPECT_THROW(Actions::parallel()->addAction(nullptr), ArgumentError);
    EXPECT_THROW(Actions::targeting(nullptr, nullptr), ArgumentError);
}

}  // namespace

}  // namespace test_actions
