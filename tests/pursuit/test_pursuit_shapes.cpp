// The pursuit on the real screen at every window shape, put together by touches.
#include "tests/pursuit/pursuit_test_support.h"
#include "tests/seeds/PlaySeeds.h"

namespace test_pursuit_shapes {

using namespace pursuit_test;

class PursuitShapes : public PursuitPlay {
protected:
    PursuitShapes() : PursuitPlay(test::realScreen()) {}
};

// The puzzle put together by touches over seeds and window shapes that change from run to
// run, at every difficulty (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones), to the
// result dialog with three stars: each piece taken on a free point of its picture.
TEST_F(PursuitShapes, AnySeedIsSolvedToTheResultDialog) {
    const auto plays = test::playsToPlay(test::difficultiesToPlay(
        {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}));
    for (const test::Play& p : plays) {
            SCOPED_TRACE(p.name());
            const test::ShapedWindow window(*host, *p.shape);
            test::reseed(p.seed);
            steps->clear();
            auto game = start(*p.difficulty);
            ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
            solve(*game);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(game->isPuzzleSolved());
            ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
            EXPECT_TRUE(game->isGameFinished());
            ASSERT_NE(game->getGameResult(), nullptr);
            EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
            disposeDialogs();
            host->dispose();
            host->settle(3);
        }
}

}  // namespace test_pursuit_shapes
