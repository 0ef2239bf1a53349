// The trail game's city is loaded on the framework's data thread while the main thread
// draws; the game then plays on the main thread. Run under the race detector too.
#include "tests/on_the_trail/trail_game_support.h"

#include <gtest/gtest.h>

namespace test_trail_game {

class TrailLoading : public TrailPlay {
protected:
    void SetUp() override {
        // The software rasteriser draws on the main thread alone: its own workers are
        // uninstrumented, and their locks are invisible to the race detector.
        ::setenv("LP_NUM_THREADS", "0", 0);
        TrailPlay::SetUp();
    }
};

// Each start prepares the city off the main thread; the route drawn from the fixed seed
// is the same every time, and the detective's turn comes.
TEST_F(TrailLoading, CityPreparedOffTheMainThreadPlaysTheSameRoute) {
    std::vector<int32_t> first;
    for (int round = 0; round < 2; ++round) {
        auto game = start(GameDifficulty::HARD);
        ASSERT_NE(game->getState(), nullptr);
        const auto ids = game->getState()->getMapController().getSolution().getIds();
        EXPECT_EQ(game->getState()->getMapController().getCrossRoads().size(), 145u);
        if (round == 0)
            first = ids;
        else
            EXPECT_EQ(ids, first);
        toDetective(*game, false);
        ASSERT_FALSE(HasFatalFailure());
        host->dispose();
        host->settle(3);
    }
}

}  // namespace test_trail_game
