// The night watch played headlessly on the generated pack: taps through the click map,
// the watch turned by a finger, the continue button, to the result dialog.
#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/resolvers/AbstractGameScoreResolver.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/utils/reflect/Define.h"
#include "games/night_watch/NightWatchGame.h"
#include "games/night_watch/NightWatchModule.h"
#include "games/night_watch/subscene/Watch.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glob.h>

namespace test_night_watch_game {

using namespace velmoria;
using namespace velmoria::games::night_watch;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

void registerRecorder() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerNightWatchClasses();
        framework::registerGameDefinitionClasses();
    });
}

class NightWatchPlay : public test::GamePackTest {
protected:
    NightWatchPlay() : GamePackTest(4242, {.drawEveryInWaits = test::WAIT_DRAWS_EVERY}) {}
    void SetUp() override {
        registerRecorder();
        GamePackTest::SetUp();
    }

    Ref<NightWatchGame> start(const GameDifficulty& difficulty) {
        auto game = make<NightWatchGame>();
        showGame(game, model::definitions::GameDefinition::NIGHT_WATCH, difficulty);
        return game;
    }

    // A real touch at a point of the stage.
    void tap(NightWatchGame& game, float x, float y, bool release = true) {
        ruv::scene2d::Stage& stage = *game.getStage();
        ruv::math::Vector2 p(x, y);
        stage.stageToScreenCoordinates(p);
        stage.touchDown(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), 0, 0);
        if (release) stage.touchUp(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), 0, 0);
    }

    // The middle of window i's lit picture, on the stage.
    ruv::math::Vector2 windowCentre(NightWatchGame& game, int32_t window) {
        const auto& p = game.getNightWatchDifficulty().getWindowsPositions()[static_cast<size_t>(window)];
        ruv::math::Vector2 c(static_cast<float>(p.x) + 20, static_cast<float>(p.y) - NightWatchGame::WINDOW_POSITION_Y_OFFSET + 25);
        game.getWindowsGroup()->localToStageCoordinates(c);
        return c;
    }

    // Turns the hour hand with a finger on the face, then lifts it.
    void setHour(NightWatchGame& game, int32_t hour) {
        const auto& face = game.getWatch()->getWatchOnlyImage();
        // The hand points from the centre towards the finger: rotation 360 - 30h.
        const float angle = (360.0f - 30.0f * static_cast<float>(hour) + 90.0f) * static_cast<float>(M_PI) / 180.0f;
        ruv::math::Vector2 finger(face->getWidth() / 2 + 60 * std::cos(angle), face->getHeight() / 2 + 60 * std::sin(angle));
        face->localToStageCoordinates(finger);
        tap(game, finger.x, finger.y);
    }

    void pressContinue(NightWatchGame& game) {
        auto& button = *game.getButton();
        ruv::math::Vector2 c(button.getWidth() / 2, button.getHeight() / 2);
        button.localToStageCoordinates(c);
        tap(game, c.x, c.y);
    }

    // Plays the round the game is in: right (the solution) or with a wrong hour.
    void playRound(NightWatchGame& game, bool right) {
        ASSERT_TRUE(host->stepUntil([&] { return game.isUserPlaying(); }, 1200)) << "round " << game.getCurrentRound();
        const Solution& s = game.getGameSolution()[static_cast<size_t>(game.getCurrentRound())];
        for (int32_t w : s.getWindowSequence()) {
            const auto c = windowCentre(game, w);
            tap(game, c.x, c.y);
        }
        EXPECT_EQ(game.getNumberOfSelectedWindows(), static_cast<int32_t>(s.getWindowSequence().size()));
        EXPECT_TRUE(game.getButton()->isVisible());
        setHour(game, right ? s.getTime() : s.getTime() % 11 + 1);
        EXPECT_EQ(game.getWatch()->getCurrentTime(), right ? s.getTime() : s.getTime() % 11 + 1);
        pressContinue(game);
        EXPECT_FALSE(game.isUserPlaying());
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
};

TEST_F(NightWatchPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::NIGHT_WATCH.getScreenClass(), nullptr);
}

TEST_F(NightWatchPlay, EveryWindowAnswersAtItsPictureOnEveryLayout) {
    for (const auto* difficulty : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        auto game = start(*difficulty);
        ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
        const int32_t windows = game->getNightWatchDifficulty().getTotalNumberOfWindows();
        for (int32_t w = 0; w < windows; ++w) {
            const auto c = windowCentre(*game, w);
            ruv::math::Vector2 local(c);
            game->getBackgroundStack()->stageToLocalCoordinates(local);
            EXPECT_EQ(TextureHelper::windowForColor(game->getTouchedColor(local.x, local.y)), w) << "window " << w;
        }
        // Off the map and below it: no window.
        EXPECT_EQ(TextureHelper::windowForColor(game->getTouchedColor(-5, 100)), std::nullopt);
        EXPECT_EQ(TextureHelper::windowForColor(game->getTouchedColor(100, 0)), std::nullopt);
        host->dispose();
        host->settle(3);
    }
}

TEST_F(NightWatchPlay, SelectingSwitchingOffAndTheFullSelection) {
    auto game = start(GameDifficulty::EASY);
    // Round 4 lights two windows: play three rounds first.
    for (int r = 0; r < 3; ++r) {
        playRound(*game, true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
    const Solution& s = game->getGameSolution()[3];
    ASSERT_EQ(s.getWindowSequence().size(), 2u);
    const auto a = windowCentre(*game, s.getWindowSequence()[0]);
    tap(*game, a.x, a.y);
    EXPECT_FALSE(game->getButton()->isVisible());
    tap(*game, a.x, a.y);  // off again
    EXPECT_EQ(game->getNumberOfSelectedWindows(), 0);
    tap(*game, a.x, a.y);
    const auto b = windowCentre(*game, s.getWindowSequence()[1]);
    tap(*game, b.x, b.y);
    EXPECT_TRUE(game->getButton()->isVisible());
    // A third window does nothing once the selection is full.
    const int32_t other = (s.getWindowSequence()[0] + 1) % 16 == s.getWindowSequence()[1]
                              ? (s.getWindowSequence()[0] + 2) % 16
                              : (s.getWindowSequence()[0] + 1) % 16;
    const auto o = windowCentre(*game, other);
    tap(*game, o.x, o.y);
    EXPECT_EQ(game->getNumberOfSelectedWindows(), 2);
    EXPECT_TRUE(game->getButton()->isVisible());
    host->settle(2);
    EXPECT_TRUE(steps->has(String(u"window selected: ") + ruv::num::toString(s.getWindowSequence()[1])));
}

TEST_F(NightWatchPlay, TwoWrongRoundsEndTheGame) {
    auto game = start(GameDifficulty::EASY);
    playRound(*game, false);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"evaluate round: 0", 600));
    EXPECT_EQ(game->getRoundErrors(), 1);
    playRound(*game, false);
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'round_count';"), "2\n");
    EXPECT_EQ(cli("SELECT end_time IS NOT NULL FROM game;"), "1\n");
    const auto stepsSeen = steps->steps();
    EXPECT_EQ(stepsSeen.front(), String(u"game ready"));
    EXPECT_TRUE(steps->has(u"new night-1"));
    EXPECT_TRUE(steps->has(u"new day0"));
}

TEST_F(NightWatchPlay, AFullEasyGameEndsInTheResultDialogWithTheResolversStars) {
    auto game = start(GameDifficulty::EASY);
    for (int r = 0; r < 12; ++r) {
        playRound(*game, r != 5);  // one mistake
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(game->getRoundErrors(), 1);
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'round_count';"), "12\n");
    const auto* result = game->getGameResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getStarCount(), 3);
}

}  // namespace test_night_watch_game
