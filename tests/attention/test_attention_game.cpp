// The attention game played headlessly from its table row to the result dialog at every
// difficulty with a fixed seed and 1/60 s frames, touched through the game's input
// processor: an idle child loses every heart, a scripted one reading the objects'
// positions finishes through the jail with stars = hearts. The stored keys (read by the
// sqlite3 tool) equal the game's state and the dialog's stars the resolver's. A hit
// during the jail animation costs nothing.
#include "tests/support/ErrorLineTap.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/attention/attention_play_support.h"

#include "app/model/resolvers/ScoreResolvers.h"
#include "games/attention/scene/Foreground.h"
#include "engine/scene2d/Group.h"

#include <set>

namespace attention_test::test_attention_game {

using at::AbstractGameObject;
using at::GameObjectDefinition;
using at::GameObjectTypeDefinition;
using namespace attention_test::play;


TEST_F(AttentionGameTest, TableRowResolvesTheGameClass) {
    const auto* cls = framework::GameDefinition::ATTENTION_GAME.getScreenClass();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &ruv::Class::of<AttentionGame>());
}


TEST_F(AttentionPlayThrough, AnIdleChildLosesEveryHeart) {
    for (const GameDifficulty* difficulty : DIFFICULTIES) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        const Outcome o = play(*difficulty, false, 60 * 120);
        EXPECT_EQ(o.health, 0) << o.log;
    }
}

// The jail's music still sounds over the result dialog and goes with the game, without
// an error line when the next game replaces it.
TEST_F(AttentionPlayThrough, AScriptedChildCollectsAllEvidenceAndEndsInJail) {
    ruv::backend::Application& app = *ruv::backend::Ruv::app;
    auto tap = make<velmoria::test::ErrorLineTap>(Ref<ruv::backend::ApplicationLogger>(app.getApplicationLogger()));
    app.setApplicationLogger(tap);
    for (const GameDifficulty* difficulty : DIFFICULTIES) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        const Outcome o = play(*difficulty, true, 60 * 400);
        EXPECT_GT(o.health, 0) << o.log;
        Ref<AttentionGame> game = Ref<AttentionGame>(dynamic_cast<AttentionGame*>(host->screen().get()));
        ASSERT_TRUE(game);
        EXPECT_TRUE(game->getFlow()->isRequiredPickedUp()) << o.log;
    }
    disposeFactory();
    host->dispose();
    host->settle(3);
    app.setApplicationLogger(tap->next);
    for (const std::string& line : tap->taken()) EXPECT_EQ(line.find("IS NOT DISPOSED"), std::string::npos) << line;
}


// The same seed and script give the same game; a game after another starts its script
// afresh (no touch timing carried over).
TEST_F(AttentionPlayThrough, OneSeedPlaysTheSameGame) {
    for (const GameDifficulty* difficulty : {&GameDifficulty::MEDIUM, &GameDifficulty::BONUS}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        const Outcome first = play(*difficulty, true, 60 * 400);
        const Outcome second = play(*difficulty, true, 60 * 400);
        EXPECT_EQ(first.log, second.log);
    }
}

// Once all evidence is in, the jail animation plays for a while: an obstacle touched
// then costs no heart and leaves the stored score alone, and the game completes once
// with three stars. A piece of a kind already complete still counts.
TEST_F(AttentionGameTest, AHitDuringTheJailAnimationCostsNothing) {
    Ref<AttentionGame> game = start(GameDifficulty::EASY);
    at::AbstractAttentionScreen& scene = *game->getActualScreen();
    auto pickup = [&](const GameObjectDefinition& kind) {
        AbstractGameObject::Setup s{game.get(), &kind, game->getScreenTextureRegion(kind.getTextureName()), nullptr,
                                    0, 0, &scene, &scene, game->getSceneWidth(), 0};
        auto item = ruv::make<at::Item>(s);
        game->pickup(*item);
    };
    const std::vector<at::AttentionGameFlow::BoardEntry> board = game->getFlow()->getBoard();
    for (size_t e = 0; e < board.size(); ++e) {
        for (int i = 0; i < board[e].requiredCount; ++i) {
            ASSERT_EQ(game->getJailAnimation(), nullptr);
            pickup(*board[e].kind);
        }
        EXPECT_EQ(game->getBottomBar()->getBoardItems()[e]->getCount(), 0);
        EXPECT_TRUE(game->getBottomBar()->getBoardItems()[e]->isDone());
    }
    ASSERT_NE(game->getJailAnimation(), nullptr);
    EXPECT_TRUE(game->isFinished());
    EXPECT_FALSE(game->isSceneEnabled());
    host->settle(5);
    EXPECT_FALSE(game->isGameFinished());
    const int32_t score = game->getState().getScore();
    pickup(*board[0].kind);
    EXPECT_EQ(game->getState().getScore(), score + 1);
    game->hit();
    EXPECT_EQ(game->getState().getHealth(), 3);
    EXPECT_EQ(game->getHealthBar()->getHealthCount(), 3);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 400));
    EXPECT_EQ(storedTotal(*game), "3");
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
    host->settle(120);
    size_t dialogs = 0;
    for (const auto& step : steps->steps()) dialogs += step == u"victory dialog ready" ? 1 : 0;
    EXPECT_EQ(dialogs, 1u);
}

// The street scenes bring objects in only inside the platform window, at most one per
// 1.3 s and obstacles at least 4 s apart; platforms come at the row's rate, each with two
// pieces of evidence 230 beyond the right edge.

TEST_F(AttentionPlayThrough, GroundScenesSpawnInsideThePlatformWindow) {
    struct Case {
        const GameDifficulty* difficulty;
        float windowEnd, platformRate;
    };
    for (const Case c : {Case{&GameDifficulty::EASY, 14, 15}, Case{&GameDifficulty::MEDIUM, 12, 13}}) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        Ref<AttentionGame> game = start(*c.difficulty);
        auto& scene = dynamic_cast<at::GroundScreen&>(*game->getActualScreen());
        // Held, so that no new object takes a gone one's address.
        std::set<ruv::scene2d::Actor*> seen;
        std::vector<Ref<ruv::scene2d::Actor>> held;
        float clock = 0, lastSpawn = -10, lastObstacle = -10, previousPlatformTimer = 0;
        int platforms = 0, spontaneous = 0, withPlatform = 0;
        std::vector<float> requests;
        int64_t frame = 0;
        while (!game->isFinished() && clock < 40) {
            groundFrame(*game);
            test::ScreenHost::waitStep(host->harness(), frame++);
            clock += 1.f / 60;
            const float timer = scene.getTimeSincePlatform();
            if (timer < previousPlatformTimer) {
                ++platforms;
                requests.push_back(clock);
                if (platforms == 1) {
                    EXPECT_NEAR(clock, c.platformRate, 0.2f);
                }
            }
            previousPlatformTimer = timer;
            auto& items = scene.getItemsGroup();
            for (int32_t i = 0; i < items.getChildren().size; ++i) {
                ruv::scene2d::Actor* a = items.getChildren().get(i).get();
                if (!seen.insert(a).second) continue;
                held.emplace_back(a);
                auto* o = dynamic_cast<AbstractGameObject*>(a);
                ASSERT_NE(o, nullptr);
                const float beyond = o->getX() - game->getSceneRightX();
                if (beyond > 200) {
                    ++withPlatform;
                    EXPECT_NEAR(beyond, 230, 10);
                    continue;
                }
                ++spontaneous;
                EXPECT_GE(timer, 5.f);
                EXPECT_LE(timer, c.windowEnd + 0.02f);
                EXPECT_GT(clock - lastSpawn, 1.3f);
                lastSpawn = clock;
                if (o->getObjectTypeDefinition() == GameObjectTypeDefinition::OBSTACLE) {
                    EXPECT_GE(clock - lastObstacle, 4.f);
                    lastObstacle = clock;
                }
            }
        }
        test::ScreenHost::endWait(host->harness());
        EXPECT_GE(platforms, 1);
        // A requested platform is born at the next rotation of the ground (within 2.05 s).
        int born = 0;
        for (const float at : requests) born += clock - at > 2.1f ? 1 : 0;
        EXPECT_GE(withPlatform, 2 * born);
        EXPECT_LE(withPlatform, 2 * platforms);
        EXPECT_GT(spontaneous, 6);
        if (game->isFinished()) {
            EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 400));
        }
    }
}

// A finger that moves up by more than 150 asks to climb; up to 150 it is a tap.
TEST_F(AttentionGameTest, UpwardSwipesAboveTheThresholdAskToClimb) {
    Ref<AttentionGame> game = start(GameDifficulty::MEDIUM);
    at::Detective& detective = *game->getActualScreen()->getDetective();
    struct Case {
        float up;
        bool jumps;
    };
    for (const Case c : {Case{0, true}, Case{150, true}, Case{151, false}, Case{300, false}}) {
        SCOPED_TRACE(c.up);
        host->settle(70);
        detective.resetGoingUpstairsAction();
        ASSERT_FALSE(detective.isJumping());
        swipe(*game, 400, game->getViewportHeight() * 0.3f, c.up);
        EXPECT_EQ(detective.isJumping(), c.jumps);
        EXPECT_EQ(detective.isGoingUpstairsActionCalled(), !c.jumps);
    }
}

}  // namespace attention_test::test_attention_game
