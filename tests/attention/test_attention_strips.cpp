// The ground and backdrop strips frame by frame over a fake game: they stand still in a
// rotation frame, a requested platform is born as the fourth tile with one draw of the
// game's generator, the scene hears of a platform's end at the row's threshold and of a
// platform contact at most every 0.3 s and only while its edge is right of 70. The jail
// animation completes the game once, a second after its last frame.
#include "app/framework/random/VelmoriaRandom.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Group.h"
#include "games/attention/scene/Board.h"
#include "games/attention/scene/Foreground.h"

#include <gtest/gtest.h>

#include <cmath>

namespace attention_strips_test {

using namespace velmoria::games::attention;
using ruv::make;
using ruv::Ref;
using Row = AttentionGameDifficultyDefinition;

struct FakeGame : AttentionGameHooks, CollisionListener, OnSceneEventListener {
    explicit FakeGame(int64_t seed) : random(make<velmoria::framework::VelmoriaRandom>(seed)) {}
    bool paused = false, finished = false, enabled = true, contact = false;
    Ref<velmoria::framework::VelmoriaRandom> random;
    std::vector<const GameObjectDefinition*> done;
    int created = 0, leaves = 0;
    std::vector<float> hitEdges;  // the platform's left edge at each contact report
    AbstractForeground* ground = nullptr;

    bool isPaused() const override { return paused; }
    bool isGameStarted() const override { return true; }
    bool isGameFinished() const override { return finished; }
    const std::vector<const GameObjectDefinition*>& getDoneItems() const override { return done; }
    bool isSceneEnabled() const override { return enabled; }
    void setScreenEnabled(bool e) override { enabled = e; }
    void finishGameWithNoHealth() override {}
    velmoria::framework::VelmoriaRandom& getRandom() override { return *random; }
    bool doesCollideWithDetectiveFavored(float, float, float, float) override { return contact; }
    bool doesCollideWithDetectiveStrict(float, float, float, float) override { return contact; }
    void onPickedUp(AbstractItem&) override {}
    void onHit(AbstractObstacle&) override {}
    void onRampHit() override {}
    void onPlatformHit() override { hitEdges.push_back(*ground->getPlatformLeftEdge()); }
    void onPlatformCreated() override { ++created; }
    void onPlatformLeave() override { ++leaves; }
};

constexpr float FRAME = 1.f / 60;

Ref<Foreground> ground(FakeGame& game, const Row& row, int pictures) {
    std::vector<Region> platforms;
    for (int i = 0; i < pictures; ++i) platforms.push_back(make<ruv::g2d::TextureRegion>());
    auto g = make<Foreground>(game, game, game, row, make<ruv::g2d::TextureRegion>(), platforms, 1024, 60,
                              static_cast<int>(row.getForegroundSpeed()));
    game.ground = g.get();
    return g;
}

TEST(AttentionStrips, TilesStandStillInTheFrameThatRotatesThem) {
    FakeGame game(1);
    auto g = ground(game, Row::MEDIUM, 2);
    auto sky = make<MovingImage>(game, make<ruv::g2d::TextureRegion>(), 1024, 768, 0, true, 150);
    int groundRotations = 0, skyRotations = 0;
    float groundTravel = 0, skyTravel = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = g->getForegroundPieces()[1]->getBounds().x;
        const float skyBefore = sky->getBounds()[1].x;
        g->act(FRAME);
        sky->act(FRAME);
        const float after = g->getForegroundPieces()[1]->getBounds().x;
        const float skyAfter = sky->getBounds()[1].x;
        if (after > before) {
            // Rotated: the second tile now holds what was the third, unmoved.
            ++groundRotations;
            EXPECT_NEAR(after, before + 512, 0.01);
        } else {
            groundTravel += before - after;
        }
        if (skyAfter > skyBefore) ++skyRotations;
        else skyTravel += skyBefore - skyAfter;
        // The four tiles always lie edge to edge from one tile left of the scene.
        for (int i = 1; i < 4; ++i)
            EXPECT_NEAR(g->getForegroundPieces()[static_cast<size_t>(i)]->getBounds().x,
                        g->getForegroundPieces()[static_cast<size_t>(i - 1)]->getBounds().x + 512, 0.01);
    }
    EXPECT_GT(groundRotations, 0);
    EXPECT_GT(skyRotations, 0);
    EXPECT_NEAR(groundTravel, (600 - groundRotations) * 300 * FRAME, 0.05);
    EXPECT_NEAR(skyTravel, (600 - skyRotations) * 150 * FRAME, 0.05);
    EXPECT_EQ(g->getForegroundsAppended(), groundRotations);
    EXPECT_EQ(game.created, 0);
}

TEST(AttentionStrips, PlatformsAreBornAtRotationWithOneDrawAndEndAtTheRowsThreshold) {
    struct Case {
        const Row* row;
        int pictures;
        float leave;
    };
    for (const Case c : {Case{&Row::EASY, 2, 220}, Case{&Row::MEDIUM, 2, 245}, Case{&Row::HARD, 1, 245}}) {
        SCOPED_TRACE(c.row->name().toUtf8());
        FakeGame game(7);
        velmoria::framework::VelmoriaRandom twin(7);
        auto g = ground(game, *c.row, c.pictures);
        g->createPlatform();
        int frame = 0;
        while (game.created == 0 && frame++ < 600) g->act(FRAME);
        ASSERT_EQ(game.created, 1);
        // The fourth tile is the platform; the generator was drawn exactly once.
        const ForegroundPiece& fourth = *g->getForegroundPieces()[3];
        EXPECT_EQ(fourth.getTypeDefinition(), ForegroundPieceTypeDefinition::PLATFORM);
        EXPECT_EQ(fourth.getHeight(), c.row->getPlatformHeight());
        twin.nextInt(c.pictures);
        EXPECT_EQ(game.random->nextInt(1000), twin.nextInt(1000));
        // Still no platform piece until the next rotation looks again, then it rides left.
        float edgeAtLeave = 0;
        while (game.leaves == 0 && frame++ < 2000) {
            g->act(FRAME);
            if (game.leaves) edgeAtLeave = *g->getPlatformLeftEdge();
        }
        ASSERT_EQ(game.leaves, 1);
        EXPECT_LT(edgeAtLeave, -c.leave);
        EXPECT_GT(edgeAtLeave, -c.leave - c.row->getForegroundSpeed() * FRAME - 0.01f);
        EXPECT_EQ(game.created, 1);
    }
}

TEST(AttentionStrips, PlatformContactIsAskedEveryThirdOfASecondWhileItsEdgeIsInView) {
    FakeGame game(3);
    game.contact = true;
    auto g = ground(game, Row::EASY, 2);
    g->createPlatform();
    for (int frame = 0; frame < 60 * 10; ++frame) g->act(FRAME);
    ASSERT_GE(game.hitEdges.size(), 3u);
    for (size_t i = 0; i < game.hitEdges.size(); ++i) {
        EXPECT_GE(game.hitEdges[i], 70.f);
        // 0.3 s at 250 px/s is 75 px (plus a rotation frame's pause).
        if (i > 0) {
            EXPECT_GE(game.hitEdges[i - 1] - game.hitEdges[i], 74.f);
        }
    }
}

TEST(AttentionStrips, NothingScrollsWhilePausedFinishedOrStopped) {
    enum class Why { Paused, Finished, Stopped };
    for (const Why why : {Why::Paused, Why::Finished, Why::Stopped}) {
        FakeGame game(5);
        auto g = ground(game, Row::HARD, 1);
        auto sky = make<MovingImage>(game, make<ruv::g2d::TextureRegion>(), 1024, 768, 0, false);
        if (why == Why::Paused) game.paused = true;
        if (why == Why::Finished) game.finished = true;
        if (why == Why::Stopped) {
            g->stop();
            sky->stop();
        }
        for (int frame = 0; frame < 120; ++frame) {
            g->act(FRAME);
            sky->act(FRAME);
        }
        EXPECT_FLOAT_EQ(g->getForegroundPieces()[0]->getBounds().x, -512);
        EXPECT_FLOAT_EQ(sky->getBounds()[0].x, -512);
    }
}

TEST(AttentionJail, CompletesOnceASecondAfterItsLastFrame) {
    FakeGame game(1);
    ruv::utils::Array<Ref<ruv::g2d::TextureRegion>> frames;
    for (int i = 0; i < 7; ++i) frames.add(make<ruv::g2d::TextureRegion>());
    auto animation = make<ruv::g2d::Animation<Ref<ruv::g2d::TextureRegion>>>(0.17f, frames);
    int completions = 0;
    auto parent = make<ruv::scene2d::Group>();
    auto jail = make<JailAnimation>(animation, game, nullptr, [&] { ++completions; });
    parent->addActor(jail);
    int frame = 0;
    // A pause holds the clock.
    game.paused = true;
    for (int i = 0; i < 300; ++i) jail->act(FRAME);
    EXPECT_EQ(jail->getAnimationTimer(), 0.f);
    game.paused = false;
    while (completions == 0 && frame < 600) {
        jail->act(FRAME);
        ++frame;
    }
    EXPECT_EQ(completions, 1);
    // 7 frames of 0.17 s, then one second.
    EXPECT_NEAR(frame * FRAME, 7 * 0.17 + 1, 2 * FRAME);
    EXPECT_EQ(jail->getParent(), nullptr);
    for (int i = 0; i < 120; ++i) jail->act(FRAME);
    EXPECT_EQ(completions, 1);
}

}  // namespace attention_strips_test
