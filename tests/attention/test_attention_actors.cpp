// Scrolling objects frame by frame against a fixed detective: each reacts to
// its first contact only, obstacles leave at once, items fade first, and
// nothing moves while the game is paused, not yet started or finished.
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Group.h"
#include "games/attention/actors/GameObjects.h"
#include "games/attention/scene/DetectiveContact.h"

#include <gtest/gtest.h>

#include <string>

namespace attention_actors_test {

using namespace velmoria::games::attention;
using O = GameObjectDefinition;
using ruv::Ref;

// One object plays all three interfaces, so a test drives an actor through the public flags and
// reads every reaction back from a single log.
struct FakeScene : AttentionGameStatus, CollisionListener, OnSceneEventListener {
    bool paused = false, started = true, finished = false;
    std::vector<const O*> done;
    // He covers x 50 to 180 and y 215 to 395, and the frame counts and heights in the cases below
    // are derived from these edges.
    DetectiveContact::Rect detective{50, 215, 130, 180};
    // Each reaction is appended in order with a trailing space. Exact comparison with "pick:KEY "
    // therefore also fails when the same contact is reported twice.
    std::string events;

    bool isPaused() const override { return paused; }
    bool isGameStarted() const override { return started; }
    bool isGameFinished() const override { return finished; }
    const std::vector<const O*>& getDoneItems() const override { return done; }
    bool doesCollideWithDetectiveFavored(float x, float y, float w, float h) override {
        return DetectiveContact::favored(detective, x, y, w, h);
    }
    bool doesCollideWithDetectiveStrict(float x, float y, float w, float h) override {
        return DetectiveContact::strict(detective, x, y, w, h);
    }
    void onPickedUp(AbstractItem& item) override {
        events += "pick:" + item.getObjectDefinition().name().toUtf8() + " ";
    }
    void onHit(AbstractObstacle& o) override { events += "hit:" + o.getObjectDefinition().name().toUtf8() + " "; }
    void onRampHit() override { events += "ramp "; }
    void onPlatformHit() override {}
    void onPlatformCreated() override {}
    void onPlatformLeave() override {}
};

template <class T>
Ref<T> spawn(FakeScene& scene, const O& row, float x, float y, float speed = 300) {
    // The setup takes the addresses of the scene and the row, so the scene has to be declared
    // before the object and outlive it.
    AbstractGameObject::Setup s{&scene, &row, ruv::make<ruv::g2d::TextureRegion>(), nullptr, x, y, &scene, &scene,
                                1024,   speed};
    return ruv::make<T>(s);
}

// Runs frames of 1/60 s; returns the frame count after which the object left
// its group.
int play(ruv::scene2d::Group& group, ruv::scene2d::Actor& actor, int frames) {
    // The actor is stepped directly, not through its group. The caller must hold its own
    // reference, because the parent is still read after the actor has left the group.
    for (int i = 0; i < frames; ++i) {
        actor.act(1.f / 60);
        if (actor.getParent() != &group) return i + 1;
    }
    return -1;
}

TEST(AttentionObjects, EachKindReactsToItsFirstContactOnly) {
    struct Case {
        const char* what;
        Ref<AbstractGameObject> (*make)(FakeScene&, float y);
        float y;
        std::string events;
        int leavesAfterFrame;  // at 60 frames per second
    };
    // At 300 px/s an object moves 5 px a frame. From x 400 the key meets his right edge at 180
    // after 220 / 5 = 44 frames, and the bomb is 40 px deep at x 140 after 260 / 5 = 52. The trap
    // starts at y 190, 25 below his feet, and must still pass without a hit.
    const std::vector<Case> cases{
        {"evidence on the ground",
         [](FakeScene& s, float y) -> Ref<AbstractGameObject> { return spawn<Item>(s, O::KEY, 400, y); }, 215,
         "pick:KEY ", 44 + 6},  // contact at x 180, then a 0.1 s fade
        {"evidence above his head",
         [](FakeScene& s, float y) -> Ref<AbstractGameObject> { return spawn<Item>(s, O::KEY, 400, y); }, 445, "",
         90},  // gone at x -50
        {"bomb on the ground",
         [](FakeScene& s, float y) -> Ref<AbstractGameObject> { return spawn<Obstacle>(s, O::BOMB, 400, y); }, 215,
         "hit:BOMB ", 52},  // 40 into him, removed at once
        {"a trap he only brushes",
         [](FakeScene& s, float y) -> Ref<AbstractGameObject> { return spawn<Obstacle>(s, O::TRAP, 400, y); },
         215 - 45 + 20, "", 92},  // gone at x -width
        {"ramp", [](FakeScene& s, float y) -> Ref<AbstractGameObject> { return spawn<Ramp>(s, O::RAMP, 400, y); }, 215,
         "ramp ", 108},  // scrolls on until x -140
    };
    for (const Case& c : cases) {
        FakeScene scene;
        auto group = ruv::make<ruv::scene2d::Group>();
        auto object = c.make(scene, c.y);
        // Without a parent, play would take the object as gone after its first frame.
        group->addActor(object);
        // From x 400 at 300 px/s.
        const int left = play(*group, *object, 240);
        // The used flag has to agree with the log: an object that passes without a reaction stays
        // unused until it leaves.
        EXPECT_EQ(scene.events, c.events) << c.what;
        EXPECT_EQ(object->isUsed(), !c.events.empty()) << c.what;
        ASSERT_GT(left, 0) << c.what << " never left";
        // Two frames of slack absorb rounding in the summed steps and whether a limit counts when
        // reached or when passed.
        EXPECT_NEAR(left, c.leavesAfterFrame, 2) << c.what;
    }
}

TEST(AttentionObjects, NothingMovesUnlessTheGameRuns) {
    const std::vector<std::pair<const char*, void (*)(FakeScene&)>> states{
        {"paused", [](FakeScene& s) { s.paused = true; }},
        {"not started", [](FakeScene& s) { s.started = false; }},
        {"finished", [](FakeScene& s) { s.finished = true; }},
    };
    for (const auto& [what, set] : states) {
        FakeScene scene;
        set(scene);
        // At x 100 the bomb already lies inside his 50 to 180, so contact is there from the first
        // frame and only the state set above holds the hit back. Two seconds at this speed would
        // otherwise carry it 600 px.
        auto bomb = spawn<Obstacle>(scene, O::BOMB, 100, 215);
        for (int i = 0; i < 120; ++i) bomb->act(1.f / 60);
        EXPECT_EQ(bomb->getX(), 100) << what;
        EXPECT_EQ(scene.events, "") << what << ": a finished game takes no more hits";
    }
}

}  // namespace attention_actors_test
