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
    // Sounds in real time: their completions come from the audio thread.
    test::ScreenHostOptions hostOptions() const override { return {}; }
};

TEST_F(SafeGameThreads, FourRightAnswersReachTheResultDialog) { playFourRightAnswers(GameDifficulty::MEDIUM); }

}  // namespace test_safe_game
