// The detectives' moves frame by frame over a fake game: a tap during a jump changes
// nothing, a jump on a platform near its end falls back to the ground, a ramp needs a
// swipe within three seconds, the climb needs the swipe too; the flying detective sinks
// a fixed step per frame, never rises to 520 and leaving below 50 ends the game.
#include "app/framework/random/VelmoriaRandom.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "games/attention/actors/Detective.h"
#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/PositionHelper.h"

#include <gtest/gtest.h>

namespace attention_detectives_test {

using namespace velmoria::games::attention;
using ruv::make;
using ruv::Ref;
using Row = AttentionGameDifficultyDefinition;

// Stands in for both the game and the ground under the position helper. Requests to end the game
// are only counted and do not set finished, so an actor keeps running after asking.
struct FakeGame : AttentionGameHooks, AbstractPositionHelper::Ground {
    bool paused = false, finished = false, enabled = true;
    int noHealth = 0;
    // Left edge of the platform as the helper sees it; empty means there is no platform.
    std::optional<float> platformEdge;
    std::vector<const GameObjectDefinition*> done;
    velmoria::framework::VelmoriaRandom random{1};
    bool isPaused() const override { return paused; }
    bool isGameStarted() const override { return true; }
    bool isGameFinished() const override { return finished; }
    const std::vector<const GameObjectDefinition*>& getDoneItems() const override { return done; }
    bool isSceneEnabled() const override { return enabled; }
    void setScreenEnabled(bool e) override { enabled = e; }
    void finishGameWithNoHealth() override { ++noHealth; }
    velmoria::framework::VelmoriaRandom& getRandom() override { return random; }
    std::optional<float> getPlatformLeftEdge() const override { return platformEdge; }
};

constexpr float FRAME = 1.f / 60;
constexpr float LANE = 100;

// Steps whole frames, rounding to the nearest so that a product just under a whole number does not
// lose one: 0.55 s gives 33 calls, 3.1 s gives 186.
void run(ruv::scene2d::Actor& actor, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) actor.act(FRAME);
}

// Member order matters: the helper refers to the game and the detective is given the addresses of
// both, so they are built first and destroyed last. Copying a fixture would leave those addresses
// pointing at the old one.
struct Fixture {
    FakeGame game;
    PositionHelper helper{game};
    Ref<Detective> detective;
    explicit Fixture(const Row& row) {
        detective = make<Detective>(Detective::Setup{&game, &helper, &row, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, LANE, false});
    }
};

TEST(AttentionDetective, TapsJumpOnceAndLandWhereTheyStarted) {
    for (const Row* row : {&Row::EASY, &Row::HARD}) {
        SCOPED_TRACE(row->name().toUtf8());
        Fixture f(*row);
        Detective& d = *f.detective;
        EXPECT_EQ(d.getX(), Detective::DETECTIVE_POSITION_X);
        EXPECT_EQ(d.getWidth(), row->getDetectiveWidth());
        d.jump();
        run(d, 0.5f);
        EXPECT_NEAR(d.getY(), LANE + Detective::JUMP_HEIGHT, 0.5);
        // This call comes at the peak, 30 frames in. A jump restarted here would still be in the
        // air 0.55 s later, so having landed by then shows it was ignored.
        d.jump();  // ignored in the air
        run(d, 0.55f);
        EXPECT_FALSE(d.isJumping());
        EXPECT_NEAR(d.getY(), LANE, 0.01);
        EXPECT_NEAR(d.getRotation(), 0, 0.01);
    }
}

TEST(AttentionDetective, ClimbingAndRampsNeedAFreshSwipe) {
    Fixture f(Row::HARD);
    Detective& d = *f.detective;
    // Without a swipe neither a platform nor a ramp does anything.
    d.goUpstairs();
    // Neither call may be remembered either: two seconds later he still stands at exactly the lane
    // height.
    d.bigJump();
    run(d, 2);
    EXPECT_FALSE(d.isOnPlatform());
    EXPECT_FALSE(d.isJumping());
    EXPECT_EQ(d.getY(), LANE);
    // A swipe lasts three seconds.
    d.setGoingUpstairsAction();
    // 186 frames run just past the three seconds, so the unused swipe has expired by itself and a
    // new one is needed below.
    run(d, 3.1f);
    EXPECT_FALSE(d.isGoingUpstairsActionCalled());
    d.setGoingUpstairsAction();
    run(d, 1);
    d.bigJump();
    EXPECT_TRUE(d.isJumping());
    run(d, 0.1f + 0.8f);
    EXPECT_NEAR(d.getY(), LANE + Detective::BIG_JUMP_HEIGHT, 0.5);
    run(d, 0.08f + 0.7f);
    EXPECT_FALSE(d.isJumping());
    // The swipe was 60 + 54 + 47 = 161 frames ago, short of the 180 that make three seconds. The
    // flag is therefore cleared by the ramp jump and not by time running out.
    EXPECT_FALSE(d.isGoingUpstairsActionCalled());
    EXPECT_NEAR(d.getY(), LANE, 0.01);
    EXPECT_NEAR(d.getRotation(), 0, 0.01);
}

// Each case climbs onto a platform first, then moves its edge and jumps. The limit lies between
// the two middle cases: an edge at -49 still carries him, one at -50 no longer does.
TEST(AttentionDetective, AJumpOnAPlatformLandsOnItOrFallsToTheGround) {
    struct Case {
        std::optional<float> edge;
        float landsAt;
        bool onPlatform;
    };
    const float top = LANE + Detective::STAIRS_ACTION_Y;
    for (const Case c : {Case{100.f, top, true}, Case{-49.f, top, true}, Case{-50.f, LANE, false},
                         Case{std::nullopt, LANE, false}}) {
        SCOPED_TRACE(c.edge.value_or(-999));
        Fixture f(Row::MEDIUM);
        Detective& d = *f.detective;
        // The climb gets an edge well inside the limit, so every case starts from the same place
        // on top; the case's own edge is put in only afterwards.
        f.game.platformEdge = 300;
        d.setGoingUpstairsAction();
        d.goUpstairs();
        run(d, 0.7f);
        // Stops here if the climb failed, since the landing checks would mean nothing from the
        // ground.
        ASSERT_TRUE(d.isOnPlatform());
        ASSERT_NEAR(d.getY(), top, 0.01);
        f.game.platformEdge = c.edge;
        d.jump();
        // Longer than the jump from the lane needs, which leaves time for the deeper fall from the
        // platform to the ground.
        run(d, 1.3f);
        EXPECT_FALSE(d.isJumping());
        EXPECT_NEAR(d.getY(), c.landsAt, 0.01);
        EXPECT_EQ(d.isOnPlatform(), c.onPlatform);
    }
}

TEST(AttentionDetective, NothingMovesWhilePausedOrFinished) {
    Fixture f(Row::EASY);
    // The jump is requested while the game still runs, so it is pending when the pause begins. No
    // frame passes between the two states, and an exact lane height at the end shows that neither
    // let it advance.
    f.detective->jump();
    f.game.paused = true;
    run(*f.detective, 1);
    f.game.paused = false;
    f.game.finished = true;
    run(*f.detective, 1);
    EXPECT_EQ(f.detective->getY(), LANE);
}

TEST(AttentionBonusDetective, SinksPerFrameRisesBelowTheTopAndEndsBelowTheSky) {
    FakeGame game;
    auto d = make<BonusDetective>(game, nullptr, nullptr, nullptr);
    // Making him holds the scene until the first touch.
    EXPECT_FALSE(game.isSceneEnabled());
    d->setBounds(30, 300, 160, 80);
    // A full second with the scene disabled must not sink him at all.
    run(*d, 1);
    EXPECT_EQ(d->getY(), 300);
    // Takes the place of the first touch that releases the scene.
    game.enabled = true;
    for (int i = 0; i < 10; ++i) d->act(FRAME);
    // The drop depends on the number of frames, not on their length: ten calls give ten whole
    // steps.
    EXPECT_EQ(d->getY(), 300 - 10 * BonusDetective::FALLING_VALUE_Y);
    // Rising never reaches 520.
    for (int i = 0; i < 20; ++i) {
        // Rises are repeated faster than he can sink back, pressing him against the upper limit,
        // which is checked after each one. Staying up there must not count as leaving the sky.
        d->elevate();
        run(*d, 0.1f);
        EXPECT_LT(d->getY(), BonusDetective::OUT_OF_SCENE_THRESHOLD_TOP);
    }
    EXPECT_EQ(game.noHealth, 0);
    // Sinking below 50 ends the game.
    while (d->getY() >= BonusDetective::OUT_OF_SCENE_THRESHOLD_BOTTOM) d->act(FRAME);
    // The loop stops as soon as he is below the threshold, so one more frame lets him notice it.
    // The fake game does not stop him, hence a count of at least one.
    d->act(FRAME);
    EXPECT_GE(game.noHealth, 1);
}

}  // namespace attention_detectives_test
