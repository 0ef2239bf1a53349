// The safe played to its result dialog with its threads running: sounds streamed and
// completed on the audio thread and handed to the main thread, scenario steps on the
// bus's dispatchers, scores through the one writer (run under ThreadSanitizer too).
#include "tests/safe/SafeGameTestSupport.h"

#include <cstdlib>

namespace test_safe_game {

class SafeGameThreads : public SafeGameTest {
protected:
    void SetUp() override {
        ::setenv("LP_NUM_THREADS", "0", 0);
        SafeGameTest::SetUp();
    }
};

TEST_F(SafeGameThreads, FourRightAnswersReachTheResultDialog) {
    Ref<SafeGame> game = start(GameDifficulty::MEDIUM);
    ASSERT_TRUE(game);
    play(*game, {true, true, true, true});
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    EXPECT_EQ(game->getGameScoreString(SafeGame::SCORE_COUNT, u"0"), u"10");
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
    EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    disposeFactory();
    host->dispose();
    host->settle(3);
    EXPECT_EQ(safe::CableSpriteBatch::livePrograms(), 0);
}

}  // namespace test_safe_game
