// Two hundred taps in one frame while the score writer stores each change on threads of
// its own: every tap counts and the last stored "score_total" is the final score (also
// run under ThreadSanitizer).
#include "games/shooting_range/ShootingRangeGame.h"
#include "tests/runes/reaction_game_support.h"

#include <cstdlib>

namespace shooting_range_scores_mt_test {

using namespace reaction_test;
namespace sr = velmoria::games::shooting_range;
using sr::ShootingRangeGame;
using velmoria::model::definitions::GameResultDefinition;

class ShootingRangeScores : public ReactionGameTest {
protected:
    ShootingRangeScores() : ReactionGameTest("text/game/shootingrange") {}
    void SetUp() override {
        // The software rasteriser draws on the main thread alone: its own workers are
        // uninstrumented, and their locks are invisible to the race detector.
        ::setenv("LP_NUM_THREADS", "0", 0);
        ReactionGameTest::SetUp();
    }
};

TEST_F(ShootingRangeScores, BurstOfTapsStoresTheFinalScore) {
    Ref<ShootingRangeGame> game = show<ShootingRangeGame>(framework::GameDefinition::SHOOTING_RANGE, GameDifficulty::HARD);
    ASSERT_TRUE(host->stepUntil([&] { return game->getState().isRunning(); }, 400));
    sr::model::GameState& state = game->getState();
    ruv::math::Vector2 at(300, game->getViewportBottomY() + 12);
    game->getStage()->stageToScreenCoordinates(at);
    for (int i = 0; i < 200; ++i) {
        game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        game->getStage()->touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    }
    EXPECT_EQ(state.getMisses(), 200);
    EXPECT_EQ(state.getScore(), -200);
    game->onForceGameEnd(GameResultDefinition::NO_STAR);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    const int64_t id = game->getGame()->getId();
    EXPECT_EQ(storedScore(id, "score_total"), "-200");
    EXPECT_EQ(storedScore(id, "score_misses"), "200");
}

}  // namespace shooting_range_scores_mt_test
