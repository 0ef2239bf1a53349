// The crime scene played headlessly on the generated pack: the sound sequence heard
// through loopback audio, objects dragged by real touches into the strip, the start
// button, the cards' verdict colours read back from the frame, to the result dialog.
#include "tests/crime_scene/crime_scene_play_support.h"

#include <unistd.h>

namespace test_crime_scene_game {

TEST_F(CrimeScenePlay, TheTableResolvesTheGameAndItsMaximum) {
    EXPECT_NE(framework::GameDefinition::CRIME_SCENE.getScreenClass(), nullptr);
    struct Row {
        const GameDifficulty* difficulty;
        int32_t max;
    };
    for (const Row& row : {Row{&GameDifficulty::EASY, 18}, Row{&GameDifficulty::MEDIUM, 26},
                           Row{&GameDifficulty::HARD, 34}, Row{&GameDifficulty::BONUS, 34}})
        EXPECT_EQ(CrimeSceneGame::getMaxScoreForDifficulty(*row.difficulty), row.max) << row.difficulty->name().toUtf8();
}

TEST_F(CrimeScenePlay, AFlawlessEasyGameEndsInTheResultDialogWithThreeStars) {
    auto finished = test::EventRecorder<framework::AbstractVelmoriaGame::GameFinishedEvent>::start();
    auto game = start(GameDifficulty::EASY);
    const int32_t expected[] = {3, 7, 12, 18};
    for (int32_t round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        EXPECT_EQ(game->getState()->getSolution().size(), static_cast<size_t>(3 + round));
        const auto colours = playRound(*game, true, static_cast<size_t>(round + 1));
        ASSERT_FALSE(HasFatalFailure());
        for (const Rgb& c : colours) EXPECT_TRUE(c.near(GREEN)) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), expected[round]);
        EXPECT_EQ(score(*game, CrimeSceneGame::FINISHED_ROUNDS), round + 1);
    }
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    // The base's end, the "finish game" notice included.
    EXPECT_TRUE(finished->waitForCount(host->harness(), 1, 600));
    finished->stop();
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score_count';"), "18\n");
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'finished_rounds';"), "4\n");
    const auto* result = game->getGameResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getStarCount(), 3);
    const auto summary = game->getSummaryMessageForGameResult(*game->getGame());
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NE(summary[0].getText().toUtf8().find("18 / 18"), std::string::npos) << summary[0].getText().toUtf8();
}

}  // namespace test_crime_scene_game

namespace test_crime_scene_game {

// Round sizes follow the outcomes: a failed round (the first two cards swapped) keeps or
// shrinks the count, never below the start, a flawless one grows it; two failed rounds
// in a row end the game, and so does the fourth round.
TEST_F(CrimeScenePlay, RoundSizesAndTheEndFollowTheOutcomes) {
    struct Case {
        const GameDifficulty* difficulty;
        std::vector<bool> flawless;
        std::vector<size_t> sizes;
        int32_t score;
    };
    const Case cases[] = {
        {&GameDifficulty::EASY, {false, false}, {3, 3}, 1 + 1},
        {&GameDifficulty::MEDIUM, {false, true, false, false}, {5, 5, 6, 5}, 3 + 5 + 4 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        auto game = start(*c.difficulty);
        for (size_t round = 0; round < c.flawless.size(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            EXPECT_EQ(game->getState()->getSolution().size(), c.sizes[round]);
            const auto colours = playRound(*game, c.flawless[round], round + 1);
            ASSERT_FALSE(HasFatalFailure());
            for (size_t k = 0; k < colours.size(); ++k) {
                const Rgb want = !c.flawless[round] && k < 2 ? FIREBRICK : GREEN;
                EXPECT_TRUE(colours[k].near(want)) << k << ": " << colours[k].r << "," << colours[k].g << "," << colours[k].b;
            }
            EXPECT_EQ(score(*game, CrimeSceneGame::FINISHED_ROUNDS), static_cast<int32_t>(round + 1));
        }
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), c.score);
        // A new game on the screen counts only its own cards.
        EXPECT_EQ(game->getCorrectSounds(), 0);
        EXPECT_EQ(game->getLevel(), 1);
        leaveGame();
    }
}

// The replay: once per round, "replay_count" 1, the cards already laid stay; it comes
// back with the next round.
TEST_F(CrimeScenePlay, OneReplayPerRound) {
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const auto first = game->getState()->getSolution()[0];
    dragToStrip(*game, *first);
    ASSERT_FALSE(HasFatalFailure());
    auto* replay = game->getReplayButton();
    ASSERT_TRUE(replay->isEnabled());
    const auto c = centreOf(*replay);
    tap(*game, c.x, c.y);
    EXPECT_FALSE(replay->isEnabled());
    EXPECT_EQ(game->getReplayCountLeft(), 0);
    EXPECT_EQ(score(*game, CrimeSceneGame::REPLAY_COUNT), 1);
    EXPECT_EQ(game->getStrip()->getSelectedActions().size(), 1u);
    // The replayed sequence plays to its end; a second press does nothing.
    ASSERT_TRUE(host->stepUntil([&] { return stopCount() >= 2 && game->getPlaySoundScreen()->getStage() == nullptr; }, 3000));
    tap(*game, c.x, c.y);
    host->settle(5);
    EXPECT_EQ(stopCount(), 2u);
    EXPECT_EQ(game->getPlaySoundScreen()->getStage(), nullptr);
    for (size_t k = 1; k < game->getState()->getSolution().size(); ++k) {
        dragToStrip(*game, *game->getState()->getSolution()[k]);
        ASSERT_FALSE(HasFatalFailure());
    }
    const auto s = centreOf(*game->getStartButton());
    tap(*game, s.x, s.y);
    ASSERT_TRUE(host->stepUntil([&] { return game->getLevel() == 2 && replay->isEnabled(); }, 1200));
    EXPECT_EQ(game->getReplayCountLeft(), 1);
}

// A tapped object is held enlarged over the dimmed map with its sound; the strip stays
// bright; a second tap puts it back on the map and silences it.
TEST_F(CrimeScenePlay, AHeldObjectDimsTheMapOnly) {
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const GameObjectType& type = *game->getState()->getSolution()[0];
    GameObject* object = objectOnMap(*game, type);
    ASSERT_NE(object, nullptr);
    // A corner of the map (away from the enlarged card), and the strip's background.
    ruv::math::Vector2 mapCorner(8, 8);
    game->getObjectsLayer()->getParent()->getChildren().get(0)->localToStageCoordinates(mapCorner);
    const auto stripPoint = centreOf(*game->getStrip());
    const Rgb mapBefore = pixelAt(*game, mapCorner.x, mapCorner.y);
    const Rgb stripBefore = pixelAt(*game, stripPoint.x, stripPoint.y);
    const auto at = centreOf(*object->getAction());
    tap(*game, at.x, at.y);
    host->settle(2);
    EXPECT_EQ(game->getHighlightedGameObject(), object);
    EXPECT_TRUE(object->isHighlighted());
    EXPECT_EQ(objectOnMap(*game, type), nullptr);
    EXPECT_TRUE(game->getDimmer()->isVisible());
    const Rgb mapHeld = pixelAt(*game, mapCorner.x, mapCorner.y);
    const Rgb stripHeld = pixelAt(*game, stripPoint.x, stripPoint.y);
    EXPECT_NEAR(mapHeld.r, mapBefore.r / 3.0, 3);
    EXPECT_NEAR(mapHeld.g, mapBefore.g / 3.0, 3);
    EXPECT_NEAR(mapHeld.b, mapBefore.b / 3.0, 3);
    EXPECT_TRUE(stripHeld.near(stripBefore));
    // Its sound plays, and stops while the application is in the background.
    auto* sound = game->getActualPlayingMusic();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    host->harness().resignActive();
    host->settle(2);
    EXPECT_FALSE(sound->isPlaying());
    host->harness().becomeActive();
    host->settle(2);
    // Enlarged: the card picture at its natural size, in the middle left of the strip.
    EXPECT_GT(object->getAction()->getWidth(), static_cast<float>(CrimeSceneGame::ACTION_CARD_DRAG_SIZE));
    const auto held = centreOf(*object->getAction());
    tap(*game, held.x, held.y);
    host->settle(2);
    EXPECT_FALSE(game->getDimmer()->isVisible());
    EXPECT_NE(objectOnMap(*game, type), nullptr);
    EXPECT_EQ(game->getHighlightLayer()->getChildren().size, 0);
}

// A held object's sound that has ended stays silent through a pause and resume; one the
// pause cut short goes on.
TEST_F(CrimeScenePlay, AResumePlaysOnlyTheHeldSoundThePauseStopped) {
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* object = objectOnMap(*game, *game->getState()->getSolution()[0]);
    ASSERT_NE(object, nullptr);
    const auto at = centreOf(*object->getAction());
    tap(*game, at.x, at.y);
    host->settle(2);
    auto* sound = game->getActualPlayingMusic();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->isPlaying());
    // The game pauses under the pause menu and resumes when it closes.
    game->performScreenPaused();
    host->settle(2);
    EXPECT_FALSE(sound->isPlaying());
    game->performScreenResumed();
    host->settle(2);
    EXPECT_TRUE(sound->isPlaying()) << "the pause stopped it";
    ASSERT_TRUE(host->stepUntil([&] { return !sound->isPlaying(); }, 1200)) << "the sound ends";
    game->performScreenPaused();
    host->settle(2);
    game->performScreenResumed();
    host->settle(2);
    EXPECT_EQ(game->getActualPlayingMusic(), sound);
    EXPECT_FALSE(sound->isPlaying()) << "an ended sound is not started again";
}

}  // namespace test_crime_scene_game

namespace test_crime_scene_game {

// Every other difficulty played flawlessly from the table's start to the result dialog:
// the round sizes grow from the difficulty's start, the score is the maximum, and the
// resolver gives three stars. At the bonus difficulty every round's level comes from
// the atlas the bonus manager loaded for it.
TEST_F(CrimeScenePlay, EveryDifficultyPlaysToTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        size_t start;
        int32_t max;
    };
    for (const Case& c : {Case{&GameDifficulty::MEDIUM, 5, 26}, Case{&GameDifficulty::HARD, 7, 34},
                          Case{&GameDifficulty::BONUS, 7, 34}}) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        auto game = start(*c.difficulty);
        const bool bonus = c.difficulty == &GameDifficulty::BONUS;
        EXPECT_EQ(game->getBonusAssetsManager() != nullptr, bonus);
        for (size_t round = 0; round < 4; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            awaitArranging(*game, round + 1);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(game->getState()->getSolution().size(), c.start + round);
            if (bonus) {
                const String atlas = String(u"game/crimescene/") +
                                     game->getState()->getUsedLevel()->getDifficulty().name().toLowerCase() + u".atlas";
                const auto atlases = game->getBonusAssetsManager()->getAtlases();
                EXPECT_NE(std::find(atlases.begin(), atlases.end(), atlas), atlases.end()) << atlas.toUtf8();
                EXPECT_TRUE(game->getBonusAssetsManager()->containsRegion(game->getState()->getUsedLevel()->getTexturePath()));
            }
            const auto colours = playRound(*game, true, round + 1);
            ASSERT_FALSE(HasFatalFailure());
            for (const Rgb& colour : colours) EXPECT_TRUE(colour.near(GREEN));
        }
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), c.max);
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        leaveGame();
    }
}

}  // namespace test_crime_scene_game

namespace test_crime_scene_game {

// A damaged level atlas at the bonus difficulty: the load fails on the main thread, the
// waiting preparation raises it, and the game ends on the framework's error path
// instead of running without its pictures.
TEST_F(CrimeScenePlay, ADamagedBonusAtlasEndsTheGameWithAnError) {
    const std::string storage =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    for (const char* page : {"easy.png", "medium.png", "hard.png"}) {
        const std::string path = storage + "/game/crimescene/" + page;
        ASSERT_EQ(::truncate(path.c_str(), 100), 0) << path;
    }
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(
        *user->getId(), model::definitions::GameDefinition::CRIME_SCENE.number(), GameDifficulty::BONUS.getDifficultyNumber());
    auto game = make<CrimeSceneGame>();
    host->show(game);
    ASSERT_TRUE(host->stepUntil([&] { return !host->services().notices().empty(); }, 1200));
    host->settle(10);
    const auto notices = host->services().notices();
    EXPECT_NE(std::find(notices.begin(), notices.end(), String(u"screen_loading_failed")), notices.end());
    EXPECT_FALSE(host->services().reports().empty());
    EXPECT_FALSE(game->isLoadingComplete());
    host->dispose();
    host->settle(3);
    test::unpackCzechPack(true);
}

}  // namespace test_crime_scene_game
