// The crime scene's steps between rounds run on a thread of their own: leaving the
// game while they are due must not run them on the ended game.
#include "tests/crime_scene/crime_scene_play_support.h"

namespace test_crime_scene_game {

// Leaving two seconds after a round: the sequence of the next round has begun, the
// rebuilding step is still due. It must not run on the ended game.
TEST_F(CrimeScenePlay, LeavingBetweenRoundsCancelsTheDelayedSteps) {
    for (const GameDifficulty* difficulty : {&GameDifficulty::EASY, &GameDifficulty::BONUS}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        auto game = start(*difficulty);
        playRound(*game, true, 1);
        ASSERT_FALSE(HasFatalFailure());
        // Round 2 is drawn at once; the objects of round 1 stay until the rebuilding.
        ASSERT_EQ(game->getLevel(), 2);
        host->settle(120);
        EXPECT_EQ(stopCount(), 1u);
        const auto* sequence = game->getPlaySoundScreen();
        EXPECT_NE(sequence->getStage(), nullptr);
        const size_t cards = game->getStrip()->getSelectedActions().size();
        EXPECT_EQ(cards, difficulty == &GameDifficulty::EASY ? 3u : 7u);
        host->dispose();
        host->settle(300);
        // Nothing was rebuilt on the disposed game.
        EXPECT_EQ(game->getStrip()->getSelectedActions().size(), cards);
        EXPECT_EQ(game->getObjectsLayer()->getChildren().size, 0);
        steps->clear();
    }
}

}  // namespace test_crime_scene_game
