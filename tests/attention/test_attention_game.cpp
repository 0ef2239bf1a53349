// The attention game played headlessly from its table row to the result dialog at every
// difficulty with a fixed seed and 1/60 s frames, touched through the game's input
// processor: an idle child loses every heart, a scripted one reading the objects'
// positions finishes through the jail with stars = hearts. The stored keys (read by the
// sqlite3 tool) equal the game's state and the dialog's stars the resolver's. A hit
// during the jail animation costs nothing.
#include "tests/support/ErrorLineTap.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/attention/attention_test_support.h"
#include "tests/seeds/PlaySeeds.h"

#include "app/model/resolvers/ScoreResolvers.h"
#include "games/attention/AttentionManifest.h"
#include "games/attention/scene/Foreground.h"
#include "engine/scene2d/Group.h"

#include <set>

namespace attention_test::test_attention_game {

using at::AbstractGameObject;
using at::GameObjectDefinition;
using at::GameObjectTypeDefinition;

const GameDifficulty* const DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                              &GameDifficulty::BONUS};

TEST_F(AttentionGameTest, TableRowResolvesTheGameClass) {
    const auto* cls = framework::GameDefinition::ATTENTION_GAME.getScreenClass();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &ruv::Class::of<AttentionGame>());
}

class AttentionPlayThrough : public AttentionGameTest {
protected:
    static std::vector<AbstractGameObject*> objects(AttentionGame& game) {
        std::vector<AbstractGameObject*> out;
        auto collect = [&](ruv::scene2d::Group& g) {
            for (int32_t i = 0; i < g.getChildren().size; ++i)
                if (auto* o = dynamic_cast<AbstractGameObject*>(g.getChildren().get(i).get()); o && !o->isUsed())
                    out.push_back(o);
        };
        collect(game.getActualScreen()->getItemsGroup());
        collect(*game.getStage()->getRoot());
        collect(*game.getActualScreen()->getStage()->getRoot());
        return out;
    }

    // One frame's decision of a child who jumps over obstacles and for evidence in the
    // air and swipes before ramps.
    void groundFrame(AttentionGame& game) {
        at::Detective* d = game.getActualScreen()->getDetective();
        if (!d || d->isJumping()) return;
        const float speed = game.getDifficultyDefinition().getForegroundSpeed();
        const float right = d->getX() + d->getWidth();
        bool rampAhead = false;
        for (AbstractGameObject* o : objects(game)) {
            const float gap = o->getX() - right;
            if (o->getObjectTypeDefinition() == GameObjectTypeDefinition::SCENE && gap > 0 && gap < speed * 1.2f) {
                rampAhead = true;
                if (!d->isGoingUpstairsActionCalled()) swipe(game, 300, game.getViewportHeight() * 0.5f, 200);
            }
        }
        if (rampAhead) return;
        // A jump for evidence must be down again before the next obstacle arrives.
        bool obstacleNear = false;
        for (AbstractGameObject* o : objects(game))
            obstacleNear = obstacleNear || (o->getObjectTypeDefinition() == GameObjectTypeDefinition::OBSTACLE &&
                                            o->getX() + o->getWidth() > d->getX() && o->getX() - right < speed * 1.3f);
        for (AbstractGameObject* o : objects(game)) {
            const float gap = o->getX() - right;
            const bool obstacle = o->getObjectTypeDefinition() == GameObjectTypeDefinition::OBSTACLE;
            if (obstacle && gap + 40 < speed * 0.22f && o->getX() + o->getWidth() > d->getX() + 40 &&
                o->getY() < d->getY() + d->getHeight()) {
                tap(game);
                return;
            }
            const bool inAir = o->getY() > d->getY() + d->getHeight() &&
                               o->getY() < d->getY() + d->getHeight() + at::Detective::JUMP_HEIGHT - 10;
            if (!obstacleNear && o->getObjectTypeDefinition() == GameObjectTypeDefinition::ITEM && inAir && gap > 0 &&
                gap < speed * 0.2f) {
                tap(game);
                return;
            }
        }
    }

    // Rises towards the next balloon, else holds the middle of the sky; keeps clear of
    // the chimneys below.
    int32_t lastTap = -100;
    void bonusFrame(AttentionGame& game, int32_t frame) {
        auto* screen = dynamic_cast<at::BonusScreen*>(game.getActualScreen());
        at::BonusDetective* d = screen->getBonusDetective();
        float target = game.getViewportHeight() * 0.5f;
        float best = 1e9f;
        for (AbstractGameObject* o : objects(game)) {
            if (o->getObjectTypeDefinition() != GameObjectTypeDefinition::ITEM) continue;
            const float gap = o->getX() - d->getX();
            if (gap > -o->getWidth() && gap < best) {
                best = gap;
                target = o->getY() + o->getHeight() / 2;
            }
        }
        // Below the geese, above the chimneys.
        target = std::clamp(target, 300.f, 0.75f * game.getViewportHeight() - 70);
        if (d->getY() + d->getHeight() / 2 < target && !d->hasActions() && frame - lastTap >= 4) {
            tap(game);
            lastTap = frame;
        }
    }

    static int collected(AttentionGame& game) {
        int left = 0, total = 0;
        for (const auto& e : game.getFlow()->getBoard()) left += e.requiredCount;
        for (const auto& rule : game.getDifficultyDefinition().getPickupRules()) total += rule.getCount();
        return total - left;
    }

    struct Outcome {
        int32_t health;
        std::string log;
    };
    Outcome play(const GameDifficulty& difficulty, bool scripted, int32_t frameLimit) {
        lastTap = -100;  // the frames count from this game's first
        Ref<AttentionGame> game = start(difficulty);
        EXPECT_EQ(storedTotal(*game), "3");
        const bool bonus = &difficulty == &GameDifficulty::BONUS;
        if (bonus) {
            // The sky waits for the first touch.
            host->settle(30);
            EXPECT_FALSE(game->isSceneEnabled());
            tap(*game);
            EXPECT_TRUE(game->isSceneEnabled());
        }
        std::string log;
        int32_t frame = 0, lastHealth = 3;
        while (!game->isFinished() && frame < frameLimit) {
            if (scripted) {
                if (bonus) bonusFrame(*game, frame);
                else groundFrame(*game);
            }
            // The play reads positions and state, not pixels: frames as in a wait.
            test::ScreenHost::waitStep(host->harness(), frame);
            ++frame;
            if (game->getState().getHealth() != lastHealth) {
                lastHealth = game->getState().getHealth();
                log += "hit after " + std::to_string(collected(*game)) + " pieces, ";
            }
        }
        test::ScreenHost::endWait(host->harness());
        EXPECT_TRUE(game->isFinished()) << "still running after " << frame << " frames";
        // Labelled by the game's own progress: the frames before "game ready" arrives vary.
        log += "end after " + std::to_string(collected(*game)) + " pieces, score " +
               std::to_string(game->getState().getScore()) + ", hits " + std::to_string(game->getState().getHits());
        EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 400));
        const at::AttentionGameState& state = game->getState();
        // Leaving the sky takes every heart left.
        if (bonus) EXPECT_LE(state.getHealth(), 3 - std::min(state.getHits(), 3));
        else EXPECT_EQ(state.getHealth(), 3 - std::min(state.getHits(), 3));
        EXPECT_EQ(storedTotal(*game), std::to_string(state.getHealth()));
        const int64_t id = game->getGame()->getId();
        EXPECT_EQ(sqlite("SELECT end_time IS NOT NULL FROM game WHERE id=" + std::to_string(id)), "1");
        const velmoria::model::resolvers::AttentionGameScoreResolver resolver;
        EXPECT_NE(game->getGameResult(), nullptr);
        if (game->getGameResult()) {
            EXPECT_EQ(game->getGameResult()->getStarCount(), resolver.getGameCupsResult(*game->getGame())->number());
            EXPECT_EQ(game->getGameResult()->getStarCount(), state.getHealth());
        }
        return {state.getHealth(), log};
    }
};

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

// The scripted child over seeds that change from run to run (VELMORIA_SEEDS replays
// given ones): every game reaches its result dialog with the evidence collected.
TEST_F(AttentionPlayThrough, AnySeedIsPlayedToTheResultDialog) {
    for (const GameDifficulty* difficulty : test::difficultiesToPlay(DIFFICULTIES))
        for (const int64_t seed : test::seedsToPlay(1)) {  // a long game: one a difficulty
            SCOPED_TRACE(difficulty->name().toUtf8() + " seed " + std::to_string(seed));
            test::reseed(seed);
            const Outcome o = play(*difficulty, true, 60 * 400);
            EXPECT_GT(o.health, 0) << o.log;
            Ref<AttentionGame> game = Ref<AttentionGame>(dynamic_cast<AttentionGame*>(host->screen().get()));
            ASSERT_TRUE(game);
            EXPECT_TRUE(game->getFlow()->isRequiredPickedUp()) << o.log;
        }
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
// The ground's walking surface is the bottom lane, above the board, at every ground
// difficulty: hard lowers its ground by its offset and has a picture of its own for it.
TEST_F(AttentionGameTest, TheGroundsSurfaceIsTheBottomLaneAboveTheBoard) {
    for (const GameDifficulty* difficulty : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        Ref<AttentionGame> game = start(*difficulty);
        auto& scene = dynamic_cast<at::GroundScreen&>(*game->getActualScreen());
        ASSERT_TRUE(scene.getForeground());
        // The strip draws its tiles at the row's height, whatever the picture's.
        const at::ForegroundPiece& tile = *scene.getForeground()->getForegroundPieces()[1];
        const auto& row = game->getDifficultyDefinition();
        const float scale = tile.getHeight() / static_cast<float>(at::manifest::groundPicture(row).height);
        const float surface = scene.getForeground()->getY() + at::manifest::groundSurface(row) * scale;
        EXPECT_NEAR(surface, scene.getUpdatedPosition(at::PositionDefinition::BOTTOM), 3.f);
        EXPECT_GT(surface, game->getBoardTop() + 10) << "the road shows above the board";
    }
}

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
