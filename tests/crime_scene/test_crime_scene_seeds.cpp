// The crime scene played flawlessly over seeds that change from run to run, at every
// difficulty and window shape (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones): each
// card dragged from the map by a touch on its own picture, every round green, to the
// result dialog with three stars.
#include "tests/crime_scene/crime_scene_play_support.h"
#include "tests/support/ShapePlay.h"

namespace test_crime_scene_seeds {

using namespace test_crime_scene_game;

TEST_F(CrimeScenePlay, AnySeedIsPlayedToTheResultDialog) {
    const auto plays = test::playsToPlay(
        test::difficultiesToPlay({&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}),
        1);  // drawn at the real size: one a difficulty
    for (const test::Play& play : plays) {
            SCOPED_TRACE(play.name());
            const test::ShapedWindow window(*host, *play.shape);
            test::reseed(play.seed);
            const GameDifficulty* d = play.difficulty;
            auto game = start(*d);
            for (size_t round = 0; round < 4; ++round) {
                SCOPED_TRACE("round " + std::to_string(round + 1));
                const auto colours = playRound(*game, true, round + 1);
                ASSERT_FALSE(HasFatalFailure());
                for (const Rgb& colour : colours) EXPECT_TRUE(colour.near(GREEN));
            }
            ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
            ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
            EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), CrimeSceneGame::getMaxScoreForDifficulty(*d));
            ASSERT_NE(game->getGameResult(), nullptr);
            EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
            leaveGame();
        }
}

}  // namespace test_crime_scene_seeds
