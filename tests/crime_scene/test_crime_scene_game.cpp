// The crime scene played headlessly on the generated pack: the sound sequence heard
// through loopback audio, objects dragged by real touches into the strip, the start
// button, the cards' verdict colours read back from the frame, to the result dialog.
#include "tests/crime_scene/crime_scene_play_support.h"
#include "tests/support/ErrorLines.h"

#include <functional>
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
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              velmoria::test::screenNotPreparedLines("CrimeSceneGame", game->getClass().getName().toUtf8()));
    host->dispose();
    host->settle(3);
    test::unpackCzechPack(true);
}

}  // namespace test_crime_scene_game

namespace test_crime_scene_game {

// Off a mobile device (the device kind overridden before the game builds its map): every
// object is the desktop picture with the desktop listener. A quick double click lays an
// object's card in the next free slot, dims nothing and sounds nothing; a slower one,
// whose first press has already taken the object over the dimmed map, empties the layer
// of the held object and lifts the dimmer; a held drag lays a card as on a mobile device,
// a resize in the middle of it included; a double click on a strip card takes it back to
// the map. The round is checked green, all read back from the frame.
TEST_F(CrimeScenePlay, OffAMobileDeviceCardsAreLaidByDoubleClicksAndHeldDrags) {
    DeviceKind desktop(false);
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const auto solution = game->getState()->getSolution();
    ASSERT_EQ(solution.size(), 3u);
    for (const GameObjectType* type : solution) {
        GameObject* object = objectOnMap(*game, *type);
        ASSERT_NE(object, nullptr);
        EXPECT_NE(dynamic_cast<DesktopCrimeSceneAction*>(object->getAction()), nullptr);
        bool desktopListener = false;
        auto& listeners = object->getListeners();
        for (int32_t i = 0; i < listeners.size; ++i)
            desktopListener = desktopListener || dynamic_cast<DesktopCrimeSceneDragListener*>(listeners.get(i).get()) != nullptr;
        EXPECT_TRUE(desktopListener) << type->name().toUtf8();
    }
    ruv::math::Vector2 mapCorner(8, 8);
    game->getObjectsLayer()->getParent()->getChildren().get(0)->localToStageCoordinates(mapCorner);
    auto slotCentre = [&] {
        ruv::math::Vector2 c(0, 0);
        game->getStrip()->getNextActionField()->localToStageCoordinates(c);
        const float size = static_cast<float>(game->getStrip()->getActionSizeBigger());
        return ruv::math::Vector2(c.x + size / 2, c.y + size / 2);
    };
    const Rgb mapBefore = pixelAt(*game, mapCorner.x, mapCorner.y);
    auto expectMapBright = [&](const char* when) {
        EXPECT_FALSE(game->getDimmer()->isVisible()) << when;
        EXPECT_FALSE(game->getHighlightLayer()->isVisible()) << when;
        // A dragged object's group may stay behind in the hidden layer, its card gone.
        auto& held = game->getHighlightLayer()->getChildren();
        for (int32_t i = 0; i < held.size; ++i)
            if (auto* o = dynamic_cast<GameObject*>(held.get(i).get())) {
                EXPECT_NE(o->getAction()->getParent(), o) << when;
            }
        EXPECT_TRUE(pixelAt(*game, mapCorner.x, mapCorner.y).near(mapBefore)) << when;
    };
    auto slotChangesWith = [&](const char* what, const std::function<void()>& lay) {
        const auto slot = slotCentre();
        const Rgb empty = pixelAt(*game, slot.x, slot.y);
        lay();
        host->settle(20);
        EXPECT_FALSE(pixelAt(*game, slot.x, slot.y).near(empty)) << what << ": the card shows in its slot";
    };

    // A quick double click.
    GameObject* first = objectOnMap(*game, *solution[0]);
    const auto at = touchPointOf(*game, *first->getAction());
    slotChangesWith("a quick double click", [&] {
        tap(*game, at.x, at.y);
        host->settle(2);
        tap(*game, at.x, at.y);
    });
    EXPECT_EQ(objectOnMap(*game, *solution[0]), nullptr);
    ASSERT_EQ(game->getStrip()->getSelectedActions().size(), 1u);
    EXPECT_EQ(game->getStrip()->getSelectedActions()[0]->getAction()->getActionNumber(), solution[0]->getActionNumber());
    EXPECT_EQ(game->getActualPlayingMusic(), nullptr);
    expectMapBright("after a quick double click");
    EXPECT_EQ(game->getHighlightLayer()->getChildren().size, 0);
    EXPECT_FALSE(game->getStartButton()->isEnabled());

    // A slower double click: the first press, held 0.1 s, takes the object 0.15 s after it.
    GameObject* second = objectOnMap(*game, *solution[1]);
    const auto from = touchPointOf(*game, *second->getAction());
    slotChangesWith("a slow double click", [&] {
        down(*game, from.x, from.y);
        host->settle(6);
        up(*game, from.x, from.y);
        host->settle(5);
        EXPECT_TRUE(game->getDimmer()->isVisible());
        EXPECT_EQ(second->getParent(), game->getHighlightLayer());
        const Rgb dimmed = pixelAt(*game, mapCorner.x, mapCorner.y);
        EXPECT_NEAR(dimmed.r, mapBefore.r / 3.0, 3);
        EXPECT_NEAR(dimmed.g, mapBefore.g / 3.0, 3);
        const auto again = touchPointOf(*game, *second->getAction());
        tap(*game, again.x, again.y);
    });
    ASSERT_EQ(game->getStrip()->getSelectedActions().size(), 2u);
    EXPECT_EQ(game->getStrip()->getSelectedActions()[1]->getAction()->getActionNumber(), solution[1]->getActionNumber());
    EXPECT_EQ(objectOnMap(*game, *solution[1]), nullptr);
    expectMapBright("after a slow double click");
    EXPECT_EQ(game->getHighlightLayer()->getChildren().size, 0);

    // A held drag, the screen resized half way.
    GameObject* third = objectOnMap(*game, *solution[2]);
    const auto start = touchPointOf(*game, *third->getAction());
    const int32_t width = ruv::backend::Ruv::graphics->getWidth(), height = ruv::backend::Ruv::graphics->getHeight();
    slotChangesWith("a held drag with a resize", [&] {
        down(*game, start.x, start.y);
        host->settle(12);  // the card lifts and the object is taken
        EXPECT_TRUE(static_cast<DesktopCrimeSceneAction*>(third->getAction())->isDelayedActionStarted());
        EXPECT_EQ(third->getParent(), game->getHighlightLayer());
        for (int32_t i = 1; i <= 14; ++i) {
            if (i == 8) {
                game->resize(width * 9 / 10, height * 9 / 10);
                host->step();
            }
            const auto target = slotCentre();
            const float t = static_cast<float>(i) / 14;
            drag(*game, start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t);
            host->step();
        }
        const auto target = slotCentre();
        up(*game, target.x, target.y);
        host->settle(3);
        game->resize(width, height);
    });
    ASSERT_EQ(game->getStrip()->getSelectedActions().size(), 3u);
    EXPECT_EQ(game->getStrip()->getSelectedActions()[2]->getAction()->getActionNumber(), solution[2]->getActionNumber());
    EXPECT_TRUE(game->getStartButton()->isEnabled());
    expectMapBright("after a held drag");

    // A double click on a strip card takes it out, back to its place on the map.
    game->getStrip()->onActionDoubleTap(game->getStrip()->getSelectedActions()[2]->getAction());
    host->settle(20);
    EXPECT_EQ(game->getStrip()->getSelectedActions().size(), 2u);
    EXPECT_FALSE(game->getStartButton()->isEnabled());
    GameObject* back = objectOnMap(*game, *solution[2]);
    ASSERT_NE(back, nullptr);
    const auto onMap = touchPointOf(*game, *back->getAction());
    tap(*game, onMap.x, onMap.y);
    host->settle(2);
    tap(*game, onMap.x, onMap.y);
    host->settle(20);
    ASSERT_EQ(game->getStrip()->getSelectedActions().size(), 3u);

    const auto colours = checkRound(*game);
    ASSERT_EQ(colours.size(), 3u);
    for (const Rgb& c : colours) EXPECT_TRUE(c.near(GREEN)) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(score(*game, CrimeSceneGame::SCORE_KEY_COUNT), 3);
}

// Off a mobile device a click shows the object enlarged 0.15 s later over the dimmed map;
// emptying the layer of the held object takes it away and lifts the dimmer, as read from
// the frame; putting the held object back then still returns it to the map.
TEST_F(CrimeScenePlay, OffAMobileDeviceEmptyingTheHighlightLayerLiftsTheDimmer) {
    DeviceKind desktop(false);
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const GameObjectType& type = *game->getState()->getSolution()[0];
    GameObject* object = objectOnMap(*game, type);
    ASSERT_NE(object, nullptr);
    ruv::math::Vector2 mapCorner(8, 8);
    game->getObjectsLayer()->getParent()->getChildren().get(0)->localToStageCoordinates(mapCorner);
    const Rgb mapBefore = pixelAt(*game, mapCorner.x, mapCorner.y);
    const auto at = touchPointOf(*game, *object->getAction());
    tap(*game, at.x, at.y);
    host->settle(5);
    EXPECT_EQ(game->getHighlightedGameObject(), nullptr) << "nothing is taken before 0.15 s";
    host->settle(15);
    EXPECT_EQ(game->getHighlightedGameObject(), object);
    EXPECT_TRUE(object->isHighlighted());
    EXPECT_EQ(object->getParent(), game->getHighlightLayer());
    EXPECT_FLOAT_EQ(object->getAction()->getWidth(), object->getAction()->getDrawable()->getMinWidth());
    EXPECT_GT(object->getAction()->getWidth(), static_cast<float>(CrimeSceneGame::ACTION_CARD_DRAG_SIZE));
    ASSERT_NE(game->getActualPlayingMusic(), nullptr);
    EXPECT_TRUE(game->getActualPlayingMusic()->isPlaying());
    const Rgb dimmed = pixelAt(*game, mapCorner.x, mapCorner.y);
    EXPECT_NEAR(dimmed.r, mapBefore.r / 3.0, 3);
    EXPECT_NEAR(dimmed.b, mapBefore.b / 3.0, 3);
    game->resetHighLightLayer();
    EXPECT_EQ(game->getHighlightLayer()->getChildren().size, 0);
    EXPECT_FALSE(game->getDimmer()->isVisible());
    EXPECT_TRUE(pixelAt(*game, mapCorner.x, mapCorner.y).near(mapBefore));
    // Putting the held object back (as the replay button does) still finds it.
    game->hideLastTouchedAction();
    host->settle(2);
    EXPECT_NE(objectOnMap(*game, type), nullptr);
    EXPECT_EQ(game->getObjectsLayer()->getChildren().size, 3);
    EXPECT_EQ(game->getActualPlayingMusic(), nullptr);
}

// On a mobile device a double click is two taps: the object is shown enlarged and put
// back, and no card reaches the strip.
TEST_F(CrimeScenePlay, OnAMobileDeviceADoubleClickLaysNoCard) {
    DeviceKind mobile(true);
    auto game = start(GameDifficulty::EASY);
    awaitArranging(*game, 1);
    ASSERT_FALSE(HasFatalFailure());
    const GameObjectType& type = *game->getState()->getSolution()[0];
    GameObject* object = objectOnMap(*game, type);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(dynamic_cast<DesktopCrimeSceneAction*>(object->getAction()), nullptr);
    const auto at = touchPointOf(*game, *object->getAction());
    tap(*game, at.x, at.y);
    host->settle(2);
    tap(*game, at.x, at.y);
    host->settle(20);
    EXPECT_TRUE(game->getStrip()->getSelectedActions().empty());
    EXPECT_NE(objectOnMap(*game, type), nullptr);
}

}  // namespace test_crime_scene_game
