// The trail followed street by street over seeds that change from run to run, at every
// difficulty (VELMORIA_SEEDS replays given ones).
#include "tests/on_the_trail/trail_game_support.h"

#include <gtest/gtest.h>

namespace test_trail_seeds {

using namespace test_trail_game;

TEST_F(TrailPlay, AnySeedIsFollowedToTheResultDialog) {
    for (const GameDifficulty* d : test::difficultiesToPlay(
             {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
              &GameDifficulty::BONUS})) {
        for (const int64_t seed : test::seedsToPlay()) {
            SCOPED_TRACE(d->name().toUtf8() + " seed " + std::to_string(seed));
            test::reseed(seed);
            followTheRoute(*d);
            ASSERT_FALSE(HasFatalFailure());
            freshUser();
        }
    }
}

}  // namespace test_trail_seeds
