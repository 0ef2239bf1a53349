#pragma once
// Hosts the attention game (see reaction_game_support.h) and touches its scene through
// the game's input processor, as the device does: taps, upward swipes, a bonus touch.
#include "games/attention/AttentionGame.h"
#include "app/framework/health/HealthBar.h"
#include "app/model/db/GameDAO.h"
#include "engine/backend_ios/core/Input.h"
#include "games/attention/actors/Detective.h"
#include "games/attention/actors/GameObjects.h"
#include "games/attention/scene/AttentionScreens.h"
#include "games/attention/scene/Board.h"
#include "tests/runes/reaction_game_support.h"
#include "tests/support/ShapePlay.h"

namespace attention_test {

using namespace reaction_test;
namespace at = velmoria::games::attention;
using at::AttentionGame;

class AttentionGameTest : public ReactionGameTest {
protected:
    // One frame of a wait in WAIT_DRAWS_EVERY drawn (the play loops step as in a wait):
    // the checks read positions and state, not pixels. The harness's small screen, or a
    // real one for the plays at every shape (ShapePlay.h).
    explicit AttentionGameTest(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : ReactionGameTest("text/game/attention", test::WAIT_DRAWS_EVERY, device) {}

    Ref<AttentionGame> start(const GameDifficulty& difficulty) {
        auto game = show<AttentionGame>(framework::GameDefinition::ATTENTION_GAME, difficulty);
        EXPECT_TRUE(steps->waitFor(host->harness(), AttentionGame::EVENT_GAME_READY, 180));
        return game;
    }

    // A finger down at a stage point and up after moving dy upwards (stage units), through
    // the game's input as the device's, at whole points of the screen.
    static void swipe(AttentionGame& game, float x, float y, float dy) {
        test::GameFingers fingers(game);
        fingers.down(ruv::math::Vector2(x, y));
        fingers.up(ruv::math::Vector2(x, y + dy));
    }
    // A tap in the open sky of the scene, away from the board and the hearts.
    static void tap(AttentionGame& game) { swipe(game, game.getSceneWidth() / 2, game.getViewportHeight() * 0.6f, 0); }

    // The product's scores reach the database through its writer thread: what it has
    // stored once the queued writes are done (within a limit).
    std::string storedTotal(AttentionGame& game) {
        EXPECT_TRUE(velmoria::model::db::GameDAO::waitForGameScores(10000)) << "the queued scores are written";
        return storedScore(game.getGame()->getId(), "score_total");
    }
};

}  // namespace attention_test
