// The shooting range played headlessly from its table row to the result dialog at every
// difficulty with a fixed seed, a fixed flower source and 1/60 s frames: seeded taps
// through real touches keep score = 2 hits + 2 point boxes - misses - errors and the
// time within 0..60, the stored keys (read by sqlite3) equal the state and the dialog's
// stars the resolver's; a forced end in the opening or in the end animation ends once;
// speed effects run on play time.
#include "games/shooting_range/ShootingRangeGame.h"
#include "app/model/resolvers/ScoreResolvers.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/support/ShapePlay.h"
#include "tests/runes/reaction_game_support.h"
#include "tests/seeds/PlaySeeds.h"

namespace shooting_range_test {

using namespace reaction_test;
namespace sr = velmoria::games::shooting_range;
using sr::BoxType;
using sr::ShootingRangeGame;
using sr::Target;
using sr::TargetGenerator;
using velmoria::model::definitions::GameResultDefinition;

const GameDifficulty* const DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                              &GameDifficulty::BONUS};

class ShootingRangeTest : public ReactionGameTest {
protected:
    ShootingRangeTest() : ReactionGameTest("text/game/shootingrange", test::WAIT_DRAWS_EVERY, test::realScreen()) {}
    void SetUp() override {
        ReactionGameTest::SetUp();
        flowersFrom(12345);
    }
    // The flower draw outside the game's generator, fixed for the test.
    static void flowersFrom(uint64_t start) {
        auto state = std::make_shared<uint64_t>(start);
        TargetGenerator::setFlowerSource([state] {
            *state = *state * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(*state >> 11) / 9007199254740992.0;
        });
    }
    void TearDown() override {
        TargetGenerator::setFlowerSource(nullptr);
        ReactionGameTest::TearDown();
    }
    Ref<ShootingRangeGame> start(const GameDifficulty& difficulty) {
        auto game = show<ShootingRangeGame>(framework::GameDefinition::SHOOTING_RANGE, difficulty);
        // Play starts two seconds after the screen is visible. Plain frames up to it, so
        // that play begins on the same frame of the game however fast the machine is: a
        // wait for the bus's "ready" first, or a wait's closing drawn frame, would move
        // the start by what real time did, and the scripted taps with it.
        for (int i = 0; i < 200 && !game->getState().isRunning(); ++i) host->step();
        EXPECT_TRUE(game->getState().isRunning());
        return game;
    }
    // The seeded script of taps from the start to the result dialog: score, time and the
    // stored keys checked against the game's state, the stars against the resolver.
    void playScripted(const GameDifficulty& difficulty) {
        Ref<ShootingRangeGame> game = start(difficulty);
        sr::model::GameState& state = game->getState();
        uint64_t script = 99;
        int32_t frame = 0;
        // Boxes move the clock both ways, so play may outlast its 60 s: a box sets the clock
        // back by 5 s at most at twice the speed, or slows it to half for 5 s, so each box
        // hit may add up to 10 s of frames.
        auto bound = [&] { return 60 * (70 + 10 * (state.getBoxesGoodHit() + state.getBoxesBadHit())); };
        while (state.isRunning() && frame < bound()) {
            test::ScreenHost::waitStep(host->harness(), frame);
            ++frame;
            EXPECT_GE(state.getTime(), 0.0f);
            EXPECT_LE(state.getTime(), 60.0f);
            if (frame % 12 != 0 || !state.isRunning()) continue;
            script = script * 6364136223846793005ull + 1442695040888963407ull;
            const int kind = static_cast<int>((script >> 33) % 6);
            std::vector<Target*> targets = inView(*game);
            Target* pick = nullptr;
            for (Target* t : targets) {
                const bool wanted = &t->getTextureType() == state.getCurrentTarget();
                if ((kind <= 2 && wanted) || (kind == 3 && !wanted && !t->getTextureType().isBox()) ||
                    (kind == 4 && t->getTextureType().isBox())) {
                    pick = t;
                    break;
                }
            }
            if (pick) shoot(*game, *pick);
            else if (kind == 5) touchBackground(*game);
            // Right-button presses count nothing.
            if (kind == 5) touchBackground(*game, 1);
        }
        test::ScreenHost::endWait(host->harness());
        ASSERT_FALSE(state.isRunning()) << frame << " frames";
        EXPECT_FLOAT_EQ(state.getTime(), 60.0f);
        EXPECT_TRUE(steps->waitFor(host->harness(), framework::AbstractVelmoriaGame::EVENT_GAME_READY, 180));
        EXPECT_GT(state.getHits(), 0);
        EXPECT_GT(state.getMisses(), 0);
        EXPECT_EQ(state.getScore(), 2 * state.getHits() + 2 * game->getPointBoxes() - state.getMisses() -
                                        state.getWrongTargets());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 300));
        const int64_t id = game->getGame()->getId();
        EXPECT_EQ(storedScore(id, "score_total"), std::to_string(state.getScore()));
        EXPECT_EQ(storedScore(id, "score_hits"), std::to_string(state.getHits()));
        EXPECT_EQ(storedScore(id, "score_misses"), std::to_string(state.getMisses()));
        if (state.getWrongTargets() > 0) {
            EXPECT_EQ(storedScore(id, "score_errors"), std::to_string(state.getWrongTargets()));
        }
        EXPECT_EQ(sqlite("SELECT end_time IS NOT NULL FROM game WHERE id=" + std::to_string(id)), "1");
        const velmoria::model::resolvers::ShootingRangeScoreResolver resolver;
        ASSERT_NE(game->getGameResult(), nullptr);
        EXPECT_EQ(game->getGameResult()->getStarCount(), resolver.getGameCupsResult(*game->getGame())->number());
    }
    // The unshot targets in view, front row first.
    static std::vector<Target*> inView(ShootingRangeGame& game) {
        std::vector<Target*> out;
        const float width = game.getScene().getWidth();
        for (auto it = game.getScene().getRows().rbegin(); it != game.getScene().getRows().rend(); ++it)
            for (const auto& t : (*it)->getTargets())
                if (!t->isShot() && t->getX() > 40 && t->getX() + t->getWidth() < width - 40) out.push_back(t.get());
        return out;
    }
    // A child's shot: a tap on a free point of the target's picture, through the game's
    // own input.
    static void shoot(ShootingRangeGame& game, Target& target) { test::GameFingers(game).tapOn(target, "a target"); }
    // A touch on the background, low in the scene where no row's targets ride, at a whole
    // point of the screen, through the game's own input.
    void touchBackground(ShootingRangeGame& game, int32_t button = 0) {
        const test::GameFingers fingers(game);
        const ruv::math::Vector2 at = fingers.screenPoint({300, game.getViewportBottomY() + 12});
        ASSERT_TRUE(fingers.onScreen(at)) << "the background's point is off the screen";
        auto& input = *game.getInputProcessor();
        input.touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, button);
        input.touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, button);
    }
};

TEST_F(ShootingRangeTest, PlaysEveryDifficultyToTheResultDialog) {
    for (const GameDifficulty* difficulty : DIFFICULTIES) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        playScripted(*difficulty);
        ASSERT_FALSE(HasFatalFailure());
        // The watch shows 0 again at 60 seconds.
        host->settle(60);
    }
}

// The same over seeds that change from run to run (VELMORIA_SEEDS replays given ones),
// the flower source drawn from the seed too.
TEST_F(ShootingRangeTest, AnySeedIsPlayedToTheResultDialog) {
    for (const test::Play& play : test::playsToPlay(test::difficultiesToPlay(DIFFICULTIES))) {
        SCOPED_TRACE(play.name());
        const test::ShapedWindow window(*host, *play.shape);
        test::reseed(play.seed);
        flowersFrom(static_cast<uint64_t>(play.seed));
        playScripted(*play.difficulty);
        ASSERT_FALSE(HasFatalFailure());
        host->settle(60);
        host->dispose();
    }
}

// A forced end while the opening still runs, and one during the end animation: the
// result dialog comes once and play never starts again.
TEST_F(ShootingRangeTest, ForcedEndFinishesOnce) {
    for (const bool inOpening : {true, false}) {
        SCOPED_TRACE(inOpening ? "opening" : "end animation");
        Ref<ShootingRangeGame> game = show<ShootingRangeGame>(framework::GameDefinition::SHOOTING_RANGE, GameDifficulty::EASY);
        if (inOpening) {
            host->settle(30);
            ASSERT_FALSE(game->getState().isRunning());
            game->onForceGameEnd(GameResultDefinition::THREE_STAR);
        } else {
            ASSERT_TRUE(host->stepUntil([&] { return game->getState().isRunning(); }, 200));
            // Twelve late-time boxes run the clock out.
            for (int i = 0; i < 12; ++i) game->applyBox(BoxType::TIME_ADD, 100, 100);
            host->step();
            host->step();
            ASSERT_FALSE(game->getState().isRunning());
            game->onForceGameEnd(GameResultDefinition::THREE_STAR);
        }
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 300));
        host->settle(180);
        EXPECT_FALSE(game->getState().isRunning());
        size_t dialogs = 0;
        for (const auto& s : steps->steps()) dialogs += s == u"victory dialog ready" ? 1 : 0;
        EXPECT_EQ(dialogs, 1u);
    }
}

// Speed effects last five seconds of play: frames count, the wall clock does not; a
// second speed-up adds five seconds, a second slow-down does not.
TEST_F(ShootingRangeTest, SpeedEffectsRunOnPlayTime) {
    Ref<ShootingRangeGame> game = start(GameDifficulty::MEDIUM);
    EXPECT_TRUE(steps->waitFor(host->harness(), framework::AbstractVelmoriaGame::EVENT_GAME_READY, 180));
    sr::model::GameState& state = game->getState();
    game->applyBox(BoxType::SPEED_UP, 100, 100);
    EXPECT_EQ(game->getCurrentEffect(), ShootingRangeGame::GameEffect::SPEED_UP);
    EXPECT_FLOAT_EQ(state.getGameSpeed(), 2.0f);
    for (int i = 0; i < 60; ++i) host->step();
    EXPECT_NEAR(static_cast<double>(game->getEffectRemainingMillis()), 4000, 40);
    game->applyBox(BoxType::SPEED_UP, 100, 100);
    EXPECT_NEAR(static_cast<double>(game->getEffectRemainingMillis()), 9000, 40);
    // A pause stops the effect's clock.
    game->performScreenPaused();
    ASSERT_TRUE(game->isScreenPaused());
    for (int i = 0; i < 120; ++i) host->step();
    EXPECT_NEAR(static_cast<double>(game->getEffectRemainingMillis()), 9000, 40);
    game->performScreenResumed();
    ASSERT_FALSE(game->isScreenPaused());
    host->settle(5);
    game->applyBox(BoxType::SLOW_DOWN, 100, 100);
    EXPECT_EQ(game->getCurrentEffect(), ShootingRangeGame::GameEffect::SLOW_DOWN);
    for (int i = 0; i < 60; ++i) host->step();
    game->applyBox(BoxType::SLOW_DOWN, 100, 100);
    EXPECT_NEAR(static_cast<double>(game->getEffectRemainingMillis()), 4000, 60);
    ASSERT_TRUE(host->stepUntil([&] { return game->getCurrentEffect() == ShootingRangeGame::GameEffect::NO_EFFECT; }, 300));
    EXPECT_FLOAT_EQ(state.getGameSpeed(), 1.0f);
}

}  // namespace shooting_range_test
