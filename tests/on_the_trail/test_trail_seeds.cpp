// The trail followed street by street over seeds that change from run to run, at every
// difficulty and window shape (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones), each
// button pressed on a free point of its picture on the real screen.
#include "tests/on_the_trail/trail_game_support.h"

#include <gtest/gtest.h>

namespace test_trail_seeds {

using namespace test_trail_game;

class TrailSeeds : public TrailPlay {
protected:
    TrailSeeds() : TrailPlay(test::realScreen()) {}
};

TEST_F(TrailSeeds, AnySeedIsFollowedToTheResultDialog) {
    for (const test::Play& play :
         test::playsToPlay(test::difficultiesToPlay({&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                     &GameDifficulty::HARD, &GameDifficulty::BONUS}))) {
        SCOPED_TRACE(play.name());
        const test::ShapedWindow window(*host, *play.shape);
        test::reseed(play.seed);
        followTheRoute(*play.difficulty);
        ASSERT_FALSE(HasFatalFailure());
        freshUser();  // the game goes before the window's shape
    }
}

}  // namespace test_trail_seeds
