// The while action: the second action repeats whole cycles while the first runs, and
// the pair ends at the end of the cycle in progress.
#include "app/ui/WhileAction.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/Actions.h"

#include <gtest/gtest.h>

namespace test_while_action {

using velmoria::ui::WhileAction;
using ruv::Ref;
using ruv::make;

namespace {

// A cycle of a fixed length that counts its ends and restarts.
class Cycle : public ruv::scene2d::Action {
public:
    explicit Cycle(float duration) : duration(duration) {}
    bool act(float delta) override {
        if (done) return true;
        time += delta;
        if (time < duration) return false;
        done = true;
        ends++;
        return true;
    }
    void restart() override {
        time = 0;
        done = false;
        restarts++;
    }
    float duration, time = 0;
    bool done = false;
    int ends = 0, restarts = 0;
};

struct Played {
    int frames = 0;
    float seconds = 0;
};
// Acts the actor until its actions are done (at most limit frames).
Played runToEnd(ruv::scene2d::Actor& actor, float delta, int limit = 1000) {
    Played run;
    while (actor.hasActions() && run.frames < limit) {
        actor.act(delta);
        run.frames++;
        run.seconds += delta;
    }
    return run;
}

TEST(WhileAction, ThreeSecondsWithAPointFourRepeatEndAfterTheEighthCycle) {
    auto actor = make<ruv::scene2d::Actor>();
    auto cycle = make<Cycle>(0.4f);
    actor->addAction(make<WhileAction>(ruv::scene2d::actions::Actions::delay(3.0f), cycle));
    Played run = runToEnd(*actor, 1.0f / 60);
    EXPECT_FALSE(actor->hasActions());
    EXPECT_EQ(cycle->ends, 8);
    EXPECT_EQ(cycle->restarts, 7);
    // About 3.2 s, a little later for the frame time dropped at each restart.
    EXPECT_GE(run.seconds, 3.2f - 1e-4f);
    EXPECT_LE(run.seconds, 3.2f + 8.0f / 60);
}

TEST(WhileAction, EndsAtTheEndOfTheCycleInProgress) {
    struct Case {
        const char* name;
        float whileSeconds, repeatSeconds;
        int frames, cycles, restarts;
    };
    // Quarter-second frames keep the sums exact.
    const Case cases[] = {
        {"both end in one frame: no restart then", 1.0f, 0.5f, 4, 2, 1},
        {"the first ends mid-cycle", 0.75f, 0.5f, 4, 2, 1},
        {"the first is shorter than one cycle", 0.25f, 1.0f, 4, 1, 0},
        {"the first takes no time", 0.0f, 0.5f, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto actor = make<ruv::scene2d::Actor>();
        auto first = make<Cycle>(c.whileSeconds);
        auto cycle = make<Cycle>(c.repeatSeconds);
        actor->addAction(make<WhileAction>(first, cycle));
        Played run = runToEnd(*actor, 0.25f);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(cycle->ends, c.cycles);
        EXPECT_EQ(cycle->restarts, c.restarts);
        EXPECT_EQ(first->restarts, 0);
    }
}

TEST(WhileAction, RestartStartsBothOver) {
    auto actor = make<ruv::scene2d::Actor>();
    auto first = make<Cycle>(0.5f);
    auto cycle = make<Cycle>(0.5f);
    auto action = make<WhileAction>(first, cycle);
    actor->addAction(action);
    EXPECT_EQ(runToEnd(*actor, 0.25f).frames, 2);
    action->restart();
    EXPECT_EQ(first->restarts, 1);
    EXPECT_EQ(cycle->restarts, 1);
    actor->addAction(action);
    EXPECT_EQ(runToEnd(*actor, 0.25f).frames, 2);
    EXPECT_EQ(action->getWhileAction().get(), first.get());
    EXPECT_EQ(action->getRepeatAction().get(), cycle.get());
}

}  // namespace

}  // namespace test_while_action
