// The runes game on the real screen at every window shape, played by the scripted child.
#include "tests/runes/runes_play_support.h"
#include "tests/support/ShapePlay.h"

namespace runes_test::test_runes_shapes {

using namespace runes_test::play;

class RunesShapes : public RunesPlayThrough {
protected:
    RunesShapes() : RunesPlayThrough(test::realScreen()) {}
};

// Every rune found over seeds and window shapes that change from run to run, at every
// difficulty (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones): all rounds to the
// result dialog, three hearts, each rune tapped on a free point of its picture.
TEST_F(RunesShapes, AnySeedIsPlayedToTheResultDialog) {
    const auto plays = test::playsToPlay(test::difficultiesToPlay({&GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                                   &GameDifficulty::HARD, &GameDifficulty::BONUS}));
    for (const test::Play& p : plays) {
            SCOPED_TRACE(p.name());
            const test::ShapedWindow window(*host, *p.shape);
            test::reseed(p.seed);
            Ref<RunesGame> game = start(*p.difficulty);
            const PlayResult r = play(*game, {Play::Find});
            ASSERT_TRUE(game->isGameFinished());
            EXPECT_EQ(r.rounds, RunesGameProperties::GAME_ROUNDS);
            EXPECT_EQ(r.found, RunesGameProperties::RUNES_TO_FIND_TOTAL);
            EXPECT_EQ(game->getHealthBar().getHealthCount(), 3);
            ASSERT_NE(game->getGameResult(), nullptr);
            disposeFactory();
            host->dispose();
            host->settle(3);
        }
}

}  // namespace runes_test::test_runes_shapes
