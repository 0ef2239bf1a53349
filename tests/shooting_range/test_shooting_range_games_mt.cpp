// Shooting-range games one after another while every thread they share is at work: the
// taps sound on the mixer and store scores on the writer's thread, a dialog shown and
// hidden on another thread covers the game mid-play through the bus (the pause and the
// resume run on the main thread, each stored while the writer stores), and each game
// starts while the last one's result speech fades on the timer thread. Every game
// reaches its result dialog with its scores and its closed pause stored, and the clock
// stands while covered (also run under ThreadSanitizer). VELMORIA_SEEDS and
// VELMORIA_DIFFICULTIES play given games; a test run plays two seeds at one difficulty.
#include "games/shooting_range/ShootingRangeGame.h"
#include "app/ui/dialog/DialogVisibleEvent.h"
#include "tests/runes/reaction_game_support.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/TestShare.h"

#include <cstdlib>
#include <thread>

namespace shooting_range_games_mt_test {

using namespace reaction_test;
namespace sr = velmoria::games::shooting_range;
using sr::ShootingRangeGame;
using sr::Target;
using sr::TargetGenerator;

const GameDifficulty* const DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                              &GameDifficulty::BONUS};

class ShootingRangeGames : public ReactionGameTest {
protected:
    ShootingRangeGames() : ReactionGameTest("text/game/shootingrange", test::WAIT_DRAWS_EVERY) {}
    void SetUp() override {
        // The software rasteriser draws on the main thread alone: its own workers are
        // uninstrumented, and their locks are invisible to the race detector.
        ::setenv("LP_NUM_THREADS", "0", 0);
        ReactionGameTest::SetUp();
    }
    void TearDown() override {
        TargetGenerator::setFlowerSource(nullptr);
        ReactionGameTest::TearDown();
    }

    // A dialog shown (or hidden), announced from a thread of its own: the announcement
    // reaches the game on a dispatcher thread, which hands the pause to the main thread.
    static void dialogFromAnotherThread(bool visible) {
        std::thread([visible] {
            shell::bus::ApplicationBus::getInstance().publishAsync(
                ruv::make<ui::DialogVisibleEvent>(visible, String(u"worker dialog")));
        }).join();
    }

    // One seeded game from its table row to the result dialog, covered once mid-play.
    void play(const GameDifficulty& difficulty, int64_t gameSeed) {
        test::reseed(gameSeed);
        auto flowers = std::make_shared<uint64_t>(static_cast<uint64_t>(gameSeed));
        TargetGenerator::setFlowerSource([flowers] {
            *flowers = *flowers * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(*flowers >> 11) / 9007199254740992.0;
        });
        Ref<ShootingRangeGame> game = show<ShootingRangeGame>(framework::GameDefinition::SHOOTING_RANGE, difficulty);
        ASSERT_TRUE(host->stepUntil([&] { return game->getState().isRunning(); }, 400));
        sr::model::GameState& state = game->getState();
        const int64_t id = game->getGame()->getId();
        uint64_t script = static_cast<uint64_t>(gameSeed) | 1;
        bool covered = false;
        for (int32_t frame = 0; state.isRunning() && frame < 60 * 200; ++frame) {
            test::ScreenHost::waitStep(host->harness(), frame);
            if (!covered && state.getTime() >= 20.0f) {
                covered = true;
                test::ScreenHost::endWait(host->harness());
                cover(*game, id);
                if (HasFatalFailure()) return;
            }
            if (frame % 12 != 0 || !state.isRunning()) continue;
            script = script * 6364136223846793005ull + 1442695040888963407ull;
            tap(*game, static_cast<int>((script >> 33) % 6));
        }
        test::ScreenHost::endWait(host->harness());
        ASSERT_TRUE(covered);
        ASSERT_FALSE(state.isRunning());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(storedScore(id, "score_total"), std::to_string(state.getScore()));
        EXPECT_EQ(storedScore(id, "score_hits"), std::to_string(state.getHits()));
        EXPECT_EQ(storedScore(id, "score_misses"), std::to_string(state.getMisses()));
        EXPECT_EQ(sqlite("SELECT end_time IS NOT NULL FROM game WHERE id=" + std::to_string(id)), "1");
        // Long enough for the result speech to begin: the next game starts while it fades.
        host->settle(150);
    }

    // The game covered and uncovered from other threads: it stands while covered, the
    // pause is stored and closed, and play goes on.
    void cover(ShootingRangeGame& game, int64_t id) {
        sr::model::GameState& state = game.getState();
        dialogFromAnotherThread(true);
        ASSERT_TRUE(host->stepUntil([&] { return game.isScreenPaused(); }, 600)) << "a dialog over the game";
        const float time = state.getTime();
        const int32_t score = state.getScore();
        host->settle(30);
        EXPECT_FLOAT_EQ(state.getTime(), time);
        EXPECT_EQ(state.getScore(), score);
        const std::string pauses = "SELECT count(*), count(p.end_time) FROM game_pause p JOIN game_pauses g ON "
                                   "g.game_pause_id = p.id WHERE g.game_id=" + std::to_string(id);
        EXPECT_EQ(sqlite(pauses), "1|0");
        dialogFromAnotherThread(false);
        ASSERT_TRUE(host->stepUntil([&] { return !game.isScreenPaused(); }, 600)) << "the dialog gone";
        EXPECT_EQ(sqlite(pauses), "1|1");
        host->settle(2);
        EXPECT_GT(state.getTime(), time);
    }

    // The seeded script's taps: wanted flowers, wrong flowers, boxes, the background.
    void tap(ShootingRangeGame& game, int kind) {
        Target* pick = nullptr;
        const float width = game.getScene().getWidth();
        for (auto it = game.getScene().getRows().rbegin(); it != game.getScene().getRows().rend() && !pick; ++it)
            for (const auto& t : (*it)->getTargets()) {
                if (t->isShot() || t->getX() <= 40 || t->getX() + t->getWidth() >= width - 40) continue;
                const bool wanted = &t->getTextureType() == game.getState().getCurrentTarget();
                if ((kind <= 2 && wanted) || (kind == 3 && !wanted && !t->getTextureType().isBox()) ||
                    (kind == 4 && t->getTextureType().isBox())) {
                    pick = t.get();
                    break;
                }
            }
        if (pick) touchAt(*game.getStage(), *pick);
        else if (kind == 5) touchBackground(game);
    }

    void touchBackground(ShootingRangeGame& game) {
        ruv::math::Vector2 at(300, game.getViewportBottomY() + 12);
        game.getStage()->stageToScreenCoordinates(at);
        game.getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        game.getStage()->touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    }
};

TEST_F(ShootingRangeGames, CoveredMidPlayWhileTheOtherThreadsWork) {
    std::vector<const GameDifficulty*> difficulties = test::difficultiesToPlay(DIFFICULTIES);
    const bool named = std::getenv("VELMORIA_DIFFICULTIES") && *std::getenv("VELMORIA_DIFFICULTIES");
    // A test run: one difficulty, the run's share picks which.
    if (!named) difficulties = {DIFFICULTIES[static_cast<size_t>((test::runShare() % 4 + 4) % 4)]};
    for (const GameDifficulty* difficulty : difficulties)
        for (const int64_t gameSeed : test::seedsToPlay()) {
            SCOPED_TRACE(difficulty->name().toUtf8() + " seed " + std::to_string(gameSeed));
            play(*difficulty, gameSeed);
            ASSERT_FALSE(HasFatalFailure());
        }
}

}  // namespace shooting_range_games_mt_test
