// Two hundred quick drops, each a move stored by the score writer on threads of its own:
// the stored "move_count" ends equal to the drops (also run under ThreadSanitizer).
#include "tests/pursuit/pursuit_test_support.h"

namespace test_pursuit_moves_mt {

using namespace pursuit_test;

TEST_F(PursuitPlay, TwoHundredDropsStoreTwoHundredMoves) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    constexpr int32_t DROPS = 200;
    for (int32_t i = 0; i < DROPS && !game->isPuzzleSolved(); ++i) {
        // A tap on a piece lifts it and drops it back into its own cell; the next tap
        // goes to another cell, so no two make a double tap.
        const auto c = cellCentre(*game, i % 9);
        down(*game, c);
        up(*game, c);
        ASSERT_TRUE(host->stepUntil([&] { return game->getMovesCounter() == i + 1; }, 120)) << "drop " << i;
    }
    ASSERT_FALSE(game->isPuzzleSolved()) << "the seed's layout is not solved by taps alone";
    EXPECT_EQ(game->getMovesCounter(), DROPS);
    ASSERT_TRUE(settled(*game));
    game->onForceGameEnd(model::definitions::GameResultDefinition::ONE_STAR);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    const int64_t id = game->getGame()->getId();
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'move_count' AND game_id = " + std::to_string(id) + ";"),
              std::to_string(DROPS) + "\n");
}

}  // namespace test_pursuit_moves_mt
