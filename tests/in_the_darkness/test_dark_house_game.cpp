// The dark house played headlessly on the generated pack: cards carried from the palette
// onto the strip by real touches, the start button pressed, every difficulty to the result
// dialog; failing plans, a resize mid-run and the planning time on the fake clock.
#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/DarkHouseModule.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/scene/ActionsWidget.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/in_the_darkness/dark_house_play_support.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <glob.h>
#include <map>
#include <set>

namespace test_dark_house_game {

using namespace velmoria;
using namespace velmoria::in_the_darkness;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Type = DaZozUvodudadActionType;


using namespace test_dark_house_play;

TEST_F(DarkHousePlay, TheTableResolvesTheGame) {
    // The lookup goes through the game's table entry, so this fails when no screen class is tied
    // to it.
    EXPECT_NE(framework::GameDefinition::IN_THE_DARKNESS.getScreenClass(), nullptr);
}

TEST_F(DarkHousePlay, EveryDifficultyIsSolvedWithoutErrorsToTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        size_t floors;
        // The map's right edge stays at 608 and its left edge follows from the columns of 78: five
        // make 390 and give 218, seven make 546 and give 62.
        int32_t mapX;
        int32_t stars;  // 0: the tutorial keeps no score
    };
    const Case cases[] = {{&GameDifficulty::TUTORIAL, 1, 218, 0}, {&GameDifficulty::EASY, 1, 218, 3},
                          {&GameDifficulty::MEDIUM, 1, 62, 3},    {&GameDifficulty::HARD, 1, 62, 3},
                          {&GameDifficulty::BONUS, 2, 62, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        // A fresh recorder for each difficulty, so that steps noted in an earlier run cannot
        // satisfy the checks of this one.
        steps->stop();
        steps = test::ScenarioRecorder::start();
        auto game = start(*c.difficulty);
        ASSERT_EQ(game->getMapWidgets().size(), c.floors);
        EXPECT_EQ(game->getMapStartPositionX(), c.mapX);
        EXPECT_EQ(game->getMapWidgets()[0]->getX(), float(c.mapX));
        EXPECT_EQ(game->getMapWidgets()[0]->getY(), 14.f);
        // The bookmark switches between floors, so a house with a single floor has none.
        EXPECT_EQ(game->getMapWidgets()[0]->getBookmarkButton() != nullptr, c.floors > 1);
        std::vector<const Type*> cards = plan(*game);
        ASSERT_FALSE(cards.empty());
        if (c.difficulty == &GameDifficulty::TUTORIAL) {
            const auto& tutorial = DaZozUvodudadGame::TUTORIAL_STEPS();
            // The tutorial's steps are a fixed list, and the plan found for its floor has to match
            // them card for card. Its start button is still disabled here, before any card is
            // placed.
            EXPECT_EQ(cards, std::vector<const Type*>(tutorial.begin(), tutorial.end()));
            EXPECT_FALSE(game->getStartButton()->isEnabled());
        }
        playToResult(*game, cards, c.stars);
        // A failed ASSERT inside playToResult leaves that helper alone; this check ends the test
        // too, before later lines read a game that never finished.
        ASSERT_FALSE(HasFatalFailure());
        if (c.floors > 1) {
            EXPECT_TRUE(steps->has(DaZozUvodudadGame::EVENT_SHOW_OTHER_FLOOR));
        }
        // Where the key is needed, its icon slid out above the map once it was taken.
        const bool key = game->getDaZozUvodudadDifficulty().hasDifficultyActionType(Type::KEY);
        EXPECT_EQ(std::count(cards.begin(), cards.end(), &Type::KEY), key ? 1 : 0);
        EXPECT_EQ(game->getKeyIcon()->isVisible(), key);
        if (key) {
            // The icon rests at y 451 and is 31 high. Sliding up by its own height puts its lower
            // edge at 482, which is the map's top edge, 14 + 468.
            EXPECT_EQ(game->getKeyIcon()->getY(), 482.f);
        }
        // The screen is closed and a few frames pass before the next difficulty opens its own.
        host->dispose();
        host->settle(3);
    }
}

TEST_F(DarkHousePlay, AFailingCardCountsAnErrorAndResetsTheHouse) {
    auto game = start(GameDifficulty::MEDIUM);
    // Copied before anything runs, as the state to which the house must return after the failure.
    const PlayerState home = game->getPlayer()->getState();
    std::vector<const Type*> cards = plan(*game);
    ASSERT_GE(cards.size(), 2u);
    const TileMap& map = game->getMapWidgets()[0]->getTileMap();
    // What stands ahead decides which card is sure to fail. DOG fails before a door, while DOOR
    // fails before a dog or an empty passage.
    MapObstacle* ahead = ActionUtility::getObstacleInDirection(map, home.position, *home.orientation);
    const bool doorAhead = ahead && (&ahead->getMapObstacleType() == &MapObstacleType::DOOR_H ||
                                     &ahead->getMapObstacleType() == &MapObstacleType::DOOR_V);
    // A DOOR card where no closed door stands ahead fails, and a DOG card before a door.
    place(*game, Type::RIGHT);
    // RIGHT and LEFT cancel out, so the detective faces the home direction again when the third
    // card is played. They also put the failing card at index 2, which shows that the cards before
    // it ran.
    place(*game, Type::LEFT);
    place(*game, doorAhead ? Type::DOG : Type::DOOR);
    // Must never be carried out: the run stops at the failing card, and the position checked below
    // stays at 2 instead of moving on to 3.
    place(*game, Type::GO);
    pressStart(*game);
    // The crash picture shows while the failure is told.
    ASSERT_TRUE(host->stepUntil([&] { return game->getGameInfo(u"gfx/info/crash")->isVisible(); }, 600));
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    host->settle(10);
    EXPECT_EQ(game->getSelectedActionPosition(), 2);
    EXPECT_FALSE(game->getGameInfo(u"gfx/info/crash")->isVisible());
    // Position and facing are both back at their starting values, so the next attempt begins from
    // the same state.
    EXPECT_EQ(game->getPlayer()->getActualTileMapPosition(), std::optional<TileMapPosition>(home.position));
    EXPECT_EQ(&game->getPlayer()->getActualPlayerOrientation(), home.orientation);
    EXPECT_EQ(score("errors_count"), "1\n");
    // The cards stay for the next attempt.
    EXPECT_EQ(game->getActionsStripWidget()->getSelectedActions().size(), 4u);
    EXPECT_TRUE(game->getStartButton()->isEnabled());
}

TEST_F(DarkHousePlay, CardsRunningOutOffTheSafeIsAnErrorAfterASecond) {
    auto game = start(GameDifficulty::EASY);
    // A plan of one successful turn: nothing fails, but the cards end away from the safe.
    place(*game, Type::RIGHT);
    pressStart(*game);
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    // Position 1 is one past the only card, so the strip was used up and did not stop at a failed
    // card.
    EXPECT_EQ(game->getSelectedActionPosition(), 1);
    // The error handling comes a second later.
    host->settle(30);
    // Half a second has passed at 60 frames a second. Counting rows with the value 1 gives 0 both
    // when the score is still 0 and when it has no row yet.
    EXPECT_EQ(cli("SELECT count(*) FROM game_score WHERE key = 'errors_count' AND value = '1';"), "0\n");
    host->settle(60);
    // One and a half seconds in all, past the one-second delay, and the error is stored.
    EXPECT_EQ(score("errors_count"), "1\n");
    // The RIGHT turn is undone by the reset: the detective faces the first direction its starting
    // room allows.
    EXPECT_EQ(&game->getPlayer()->getActualPlayerOrientation(), firstFacing(game->getMapWidgets()[0]->getTileMap(),
                                                                            game->getPlayer()->getState().position,
                                                                            &PlayerOrientation::TOP));
}

TEST_F(DarkHousePlay, AResizeMidRunCancelsItWithoutAnErrorAndDropsTheLateOutcome) {
    auto game = start(GameDifficulty::EASY);
    const PlayerState home = game->getPlayer()->getState();
    std::vector<const Type*> cards = plan(*game);
    placeAll(*game, cards);
    ASSERT_FALSE(HasFatalFailure());
    pressStart(*game);
    // Until the first card is being carried out.
    ASSERT_TRUE(host->stepUntil([&] { return game->getPlayer()->hasActions(); }, 120));
    // Taken while the card is under way. A late report from that card would move the position on,
    // and the comparison further down would show it.
    const int32_t next = game->getSelectedActionPosition();
    game->resize(900, 500);
    // Checked before another frame is stepped, so the resize itself has to cancel the run, not a
    // later update.
    EXPECT_FALSE(game->isSequenceStarted());
    // Long enough for any rule's delayed outcome.
    host->settle(150);
    EXPECT_FALSE(game->isSequenceStarted());
    EXPECT_FALSE(game->isGameFinished());
    EXPECT_EQ(game->getPlayer()->getActualTileMapPosition(), std::optional<TileMapPosition>(home.position));
    // The card under way never reports: the strip stays at the card it was carrying out.
    EXPECT_EQ(game->getSelectedActionPosition(), next);
    EXPECT_EQ(score("errors_count"), "0\n");
    EXPECT_TRUE(game->getStartButton()->isEnabled());
    // The same plan still completes.
    pressStart(*game);
    // The limit grows with the plan: 30 seconds plus one second for each card, so 20 cards get
    // 1800 + 1200 = 3000 frames.
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 60 * 30 + 60 * int32_t(cards.size())));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(score("errors_count"), "0\n");
}

TEST_F(DarkHousePlay, ARestoredGameKeepsItsErrorsAndItsCards) {
    auto game = start(GameDifficulty::EASY);
    place(*game, Type::RIGHT);
    pressStart(*game);
    // The error has to reach the database before the game is closed, since that is where the
    // second game finds it.
    ASSERT_TRUE(host->stepUntil([&] { return score("errors_count") == "1\n"; }, 300));
    // Read now, because the reference is dropped on the next line; the id is what links the second
    // game to the stored one.
    const int64_t id = game->getGame()->getId();
    game = nullptr;
    host->dispose();
    host->settle(3);
    auto again = make<DaZozUvodudadGame>();
    // The state is a map of strings, so the id goes in as text. The three cards differ from the
    // single RIGHT card played above, so a strip showing them must have been filled from this
    // state.
    again->setInitialState(framework::AbstractVelmoriaScreen::State{
        {u"game_id", ruv::num::toString(id)}, {u"selected_actions", u"1,0,6"}, {u"scroll_pane_position", u"0.0"}});
    open(again);
    EXPECT_EQ(again->getGame()->getId(), id);
    // Read from the restored game itself, and below from the database: loading must neither lose
    // the count nor write it anew.
    EXPECT_EQ(again->getGameScoreInteger(u"errors_count", std::nullopt), std::optional<int32_t>(1));
    EXPECT_EQ(score("errors_count"), "1\n");
    // The saved cards come back in order.
    EXPECT_EQ(again->getActionsStripWidget()->getSelectedActionsString(), String(u"1,0,6"));
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
}

TEST_F(DarkHousePlay, PlanningTimeAddsUpThePlanningPeriodsLessOnlyTheirOwnPauses) {
    auto game = start(GameDifficulty::EASY);
    place(*game, Type::RIGHT);
    pressStart(*game);
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    // Back in planning once the error handling has run: the start button is enabled again.
    ASSERT_TRUE(host->stepUntil([&] { return game->getStartButton()->isEnabled(); }, 240));
    // The clock counts nanoseconds and the score milliseconds, hence the division by 1e6 below.
    const int64_t planningFrom = host->harness().now();
    host->settle(5);
    // The score is a running total, so the checks work with differences. This is the value after
    // the first period, taken as the base for the second.
    const float first = std::stof(score("planning_duration"));
    EXPECT_GT(first, 0);
    host->settle(150);
    // A pause of 3 s inside this planning period is left out of it.
    // A dialog covers the game meanwhile.
    game->setDialogPause(true);
    // Moves the clock without stepping frames, so the three seconds fall wholly between the two
    // setDialogPause calls.
    host->harness().advanceClock(3'000'000'000LL);
    game->setDialogPause(false);
    host->settle(150);
    ASSERT_TRUE(game->getStartButton()->isEnabled());
    const int64_t clickAt = host->harness().now();
    pressStart(*game);
    host->settle(5);
    const float second = std::stof(score("planning_duration")) - first;
    // The click is handled within a frame of the clock reading.
    EXPECT_NEAR(second, float(clickAt - planningFrom) / 1e6f - 3000.f, 40.f);
    // A second check that does not depend on the subtraction above: 5083 ms passes, while a period
    // with the pause taken off twice would come to about 2083 and fail.
    EXPECT_GT(second, 4900.f);
    // The next period had no pause: the earlier one is not taken off again.
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    ASSERT_TRUE(host->stepUntil([&] { return game->getStartButton()->isEnabled(); }, 240));
    // The third period runs for about 125 frames, or 2083 ms. If the pause of the second period
    // were subtracted here too, the total would go down by about 917 ms instead.
    const int64_t thirdFrom = host->harness().now();
    host->settle(5);
    const float beforeThird = std::stof(score("planning_duration"));
    host->settle(120);
    const int64_t thirdClick = host->harness().now();
    pressStart(*game);
    host->settle(5);
    EXPECT_NEAR(std::stof(score("planning_duration")) - beforeThird, float(thirdClick - thirdFrom) / 1e6f, 40.f);
}

TEST_F(DarkHousePlay, TheSceneStandsWhereTheMapSizeSaysAndTheDimmerLeavesOnlyTheMapAndStripFree) {
    struct Case {
        const GameDifficulty* difficulty;
        float mapX, width;
        // The info pictures are 390 wide and centred on the map: 62 + (546 - 390) / 2 = 140 for
        // the wide map, and 218 for the narrow one, which they fill exactly.
        float infoX;
    };
    const Case cases[] = {{&GameDifficulty::EASY, 218, 390, 218}, {&GameDifficulty::MEDIUM, 62, 546, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        auto game = start(*c.difficulty);
        const MapWidget& floor = *game->getMapWidgets()[0];
        // The map spans 14 to 482 in height at both sizes, six rows of 78; only the number of
        // columns changes its width.
        EXPECT_EQ(floor.getX(), c.mapX);
        EXPECT_EQ(floor.getWidth(), c.width);
        EXPECT_EQ(floor.getHeight(), 468.f);
        auto& button = *game->getStartButton();
        EXPECT_FLOAT_EQ(button.getX(), 645.5f);
        EXPECT_FLOAT_EQ(button.getY(), -4.f);
        auto& palette = *game->getActionsWidget();
        EXPECT_EQ(palette.getX(), 650.f);
        // The palette hangs from the map's top edge, so its top is compared here and not its y,
        // which would change with the number of card rows.
        EXPECT_EQ(palette.getY() + palette.getHeight(), 482.f);
        // Five cards in two columns: 147 by 224.
        EXPECT_EQ(palette.getWidth(), 147.f);
        EXPECT_EQ(palette.getHeight(), 224.f);
        for (const char16_t* name : {u"gfx/info/crash", u"gfx/info/safe1", u"gfx/info/safe2"}) {
            auto* info = game->getGameInfo(name);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->getX(), c.infoX);
            // The same centring in height: 14 + (468 - 390) / 2 = 53 for a square picture.
            EXPECT_EQ(info->getY(), 53.f);
            EXPECT_EQ(info->getWidth(), 390.f);
        }
        EXPECT_EQ(game->getKeyIcon()->getX(), 554.f);
        EXPECT_EQ(game->getKeyIcon()->getY(), 451.f);
        EXPECT_EQ(game->getKeyIcon()->getWidth(), 54.f);
        EXPECT_EQ(game->getKeyIcon()->getHeight(), 31.f);
        auto& strip = *game->getActionsStripWidget();
        ruv::scene2d::Stage& stage = *game->getStage();
        // The strip is tied to the right edge of the stage, whose width can vary, so its place is
        // checked against the stage and not a fixed number.
        EXPECT_EQ(strip.getX() + strip.getWidth(), stage.getWidth());
        EXPECT_EQ(strip.getWidth(), 155.f);
        // The dimmer's bands, shown: every probe left of the strip is covered exactly when
        // it lies outside the map.
        game->showDimmer();
        // Lets the fade-in finish and the bands settle before they are measured.
        host->settle(40);
        // The probes start from the first band's own left edge, not from 0, so any part of the
        // screen left of the scene's origin is covered too.
        const float left = game->getDimmer()->getChildren().get(0)->getX();
        for (float x = left + 5; x < strip.getX() - 1; x += 37)
            for (float y = 1; y < 480; y += 29) {
                int covering = 0;
                for (int32_t i = 0; i < game->getDimmer()->getChildren().size; ++i) {
                    const auto& band = *game->getDimmer()->getChildren().get(i);
                    // Left and lower edges belong to a band, right and upper ones do not. Two
                    // bands that touch therefore count once along the shared edge.
                    if (x >= band.getX() && x < band.getX() + band.getWidth() && y >= band.getY() &&
                        y < band.getY() + band.getHeight())
                        ++covering;
                }
                const bool onMap = x >= c.mapX && x < c.mapX + c.width && y >= 14 && y < 482;
                // Exactly one band is asked for outside the map, not at least one: where two
                // overlapped, the half-transparent dimmer would look darker.
                EXPECT_EQ(covering, onMap ? 0 : 1) << x << ", " << y;
            }
        host->dispose();
        host->settle(3);
    }
}

TEST_F(DarkHousePlay, ShowingTheDimmerWhileItFadesOutLeavesItShown) {
    auto game = start(GameDifficulty::EASY);
    auto& dimmer = *game->getDimmer();
    ASSERT_FALSE(dimmer.isVisible());
    game->showDimmer();
    host->settle(40);
    game->hideDimmer();
    host->settle(5);
    // Five frames into the fade-out it must still be visible, or the next call would be an
    // ordinary show and not one that interrupts a fade.
    ASSERT_TRUE(dimmer.isVisible());
    game->showDimmer();
    // Long enough for the interrupted fade-out to have ended. If it were still running, its end
    // would hide the dimmer or leave it at a lower alpha than the one checked below.
    host->settle(60);
    EXPECT_TRUE(dimmer.isVisible());
    EXPECT_FLOAT_EQ(dimmer.getColor().a, DaZozUvodudadGame::FADE_ALPHA);
}

TEST_F(DarkHousePlay, TheSecondFloorsBookmarkShowsItWhileTheDetectiveStaysBelow) {
    auto game = start(GameDifficulty::BONUS);
    const auto& floors = game->getMapWidgets();
    ASSERT_EQ(floors.size(), 2u);
    auto* second = floors[1]->getBookmarkButton();
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->getX(), 152.85f, 1e-3f);
    // Just below the floor's lower edge, its top on it: the button is as tall as its
    // label (28), not the 23.4 asked, and would else cover the lowest rooms' bottom.
    EXPECT_NEAR(second->getY() + second->getHeight(), 0.f, 1e-3f);
    // With its top at 0 and a height of 28 the button's y is -28, which is below the -23.4 that
    // the asked height alone would give.
    EXPECT_LE(second->getY(), -23.4f);
    EXPECT_EQ(second->getLabel().getText().toString(), String(u"2 patro"));
    EXPECT_TRUE(floors[0]->getMapLayer().isVisible());
    EXPECT_FALSE(floors[1]->getMapLayer().isVisible());
    // The second floor starts where the first one's goal stands.
    const TileMap& below = floors[0]->getTileMap();
    const TileMap& above = floors[1]->getTileMap();
    // Both floors use the same room coordinates, so the detective changes floor without changing
    // position.
    EXPECT_EQ(above.getMapStartPosition(), below.getMapFinishPosition());
    tap(*game, *second);
    host->settle(5);
    EXPECT_TRUE(floors[1]->getMapLayer().isVisible());
    EXPECT_FALSE(floors[0]->getMapLayer().isVisible());
    // The player's layer is hidden along with the first floor, as the detective is not on the
    // floor being looked at. The bookmark changes the view alone: the detective's floor and the
    // game's current map both stay 0.
    EXPECT_FALSE(game->getLayer(DaZozUvodudadGame::GameLayer::PLAYER_LAYER).isVisible());
    EXPECT_EQ(game->getPlayer()->getActualFloor(), 0);
    EXPECT_EQ(game->getActualMapWidgetNumber(), 0);
    tap(*game, *floors[0]->getBookmarkButton());
    host->settle(5);
    // The first floor's own bookmark leads back, and the detective appears again with it.
    EXPECT_TRUE(floors[0]->getMapLayer().isVisible());
    EXPECT_TRUE(game->getLayer(DaZozUvodudadGame::GameLayer::PLAYER_LAYER).isVisible());
}

TEST_F(DarkHousePlay, TheDetectiveTurnsAQuarterAndBumpsHalfWayForSevenTenthsOfASecond) {
    auto game = start(GameDifficulty::EASY);
    Player& player = *game->getPlayer();
    // Bring it to facing TOP first, without animation: turns from the current facing.
    while (&player.getActualPlayerOrientation() != &PlayerOrientation::TOP) {
        // The callback writes to this local by reference, so the loop waits for it before the
        // variable goes out of scope. Three turns at most are needed to reach TOP.
        bool done = false;
        player.turnPlayerRight([&] { done = true; });
        ASSERT_TRUE(host->stepUntil([&] { return done; }, 60));
    }
    struct Turn {
        bool left;
        float from, to;
    };
    // Top to left goes from -360 to -270, and back from -270 to -360: never the long way.
    for (const Turn& t : {Turn{true, -360, -270}, Turn{false, -270, -360}}) {
        bool done = false;
        if (t.left)
            player.turnPlayerLeft([&] { done = true; });
        else
            player.turnPlayerRight([&] { done = true; });
        // Read before a frame is stepped: the call itself has to set the starting angle.
        EXPECT_FLOAT_EQ(player.getActualPlayerAnimatedImage().getRotation(), t.from);
        host->step();
        const float mid = player.getActualPlayerAnimatedImage().getRotation();
        // After one frame the angle lies strictly between the two ends. A jump straight to the
        // goal fails here, and so does a turn that sets off the other way.
        EXPECT_TRUE(mid > std::min(t.from, t.to) && mid < std::max(t.from, t.to)) << mid;
        ASSERT_TRUE(host->stepUntil([&] { return done; }, 60));
        EXPECT_FLOAT_EQ(player.getActualPlayerAnimatedImage().getRotation(), t.to);
    }
    // Facing down, a bump moves 32 units down the screen; the map position stays.
    player.turnPlayerRight(nullptr);
    host->settle(30);
    player.turnPlayerRight(nullptr);
    host->settle(30);
    ASSERT_EQ(&player.getActualPlayerOrientation(), &PlayerOrientation::BOTTOM);
    const auto position = player.getActualTileMapPosition();
    const float y = player.getY();
    int frames = 0;
    bool finished = false;
    player.crashToTileMapPositionHalfWay(false, nullptr, [&] { finished = true; });
    // The crash picture takes the place of the walking one for the length of the bump, and the two
    // swap back at its end.
    EXPECT_TRUE(player.getCrashImage().isVisible());
    while (!finished && frames < 120) {
        host->step();
        ++frames;
    }
    EXPECT_TRUE(finished);
    // Seven frames of 0.1 s at 60 frames a second, give or take the frame that starts it.
    EXPECT_GE(frames, 41);
    EXPECT_LE(frames, 44);
    // The y axis points up, so moving down the screen lowers y. The picture stays at the half-way
    // point when the bump ends, while the room position is unchanged.
    EXPECT_FLOAT_EQ(player.getY(), y - 32);
    EXPECT_EQ(player.getActualTileMapPosition(), position);
    EXPECT_TRUE(player.getWalkImage().isVisible());
    EXPECT_FALSE(player.getCrashImage().isVisible());
}

// Renders floor 0 alone into a 1000 x 500 offscreen target: the strip in each door gap
// must show exactly where the model has a door, whatever turn the room picture takes.
TEST_F(DarkHousePlay, DoorStripsDrawnMatchTheModelsDoors) {
    auto game = start(GameDifficulty::MEDIUM);
    MapWidget& floor = *game->getMapWidgets()[0];
    auto* gl = ruv::backend::Ruv::gl;
    constexpr int32_t W = 1000, H = 500;
    // The texture serves as the colour buffer of the offscreen target, so the drawing does not
    // depend on the size of the screen.
    auto target = make<ruv::graphics::Texture>(make<ruv::graphics::Pixmap>(W, H, ruv::graphics::Pixmap::Format::RGBA8888));
    const int32_t fbo = gl->glGenFramebuffer();
    gl->glBindFramebuffer(0x8D40, fbo);
    gl->glFramebufferTexture2D(0x8D40, 0x8CE0, 0x0DE1, target->getTextureObjectHandle(), 0);
    // Drawing into an incomplete target would give no usable pixels, so this stops the test before
    // the colours are compared.
    ASSERT_EQ(gl->glCheckFramebufferStatus(0x8D40), 0x8CD5);
    gl->glViewport(0, 0, W, H);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(0x4000);
    {
        ruv::g2d::SpriteBatch batch;
        ruv::math::Matrix4 projection;
        // One unit per pixel with the origin at the lower left, so the floor's own coordinates can
        // be used directly to look up pixels.
        projection.setToOrtho2D(0, 0, W, H);
        batch.setProjectionMatrix(projection);
        // The rooms alone: objects and obstacles stand over the door gaps.
        auto& layers = floor.getMapLayer().getChildren();
        // Starts at 1 because child 0 is the layer with the rooms, the one that must stay visible.
        for (int32_t i = 1; i < layers.size; ++i) layers.get(i)->setVisible(false);
        batch.begin();
        floor.draw(batch, 1);
        batch.end();
        // Shown again straight after the drawing, so the game is not left with hidden layers for
        // the rest of the test.
        for (int32_t i = 1; i < layers.size; ++i) layers.get(i)->setVisible(true);
    }
    // The rows are kept in the order in which they are read, the bottom one first, to match the y
    // axis of the projection above.
    const std::vector<uint8_t> pixels = ruv::data::ScreenUtils::getFrameBufferPixels(0, 0, W, H, false);
    gl->glBindFramebuffer(0x8D40, 0);
    gl->glDeleteFramebuffer(fbo);
    target->dispose();
    auto rgb = [&](int32_t x, int32_t y) {
        const size_t i = (size_t(y) * W + size_t(x)) * 4;
        // Packs red, green and blue into the upper bytes and sets alpha to ff whatever was read,
        // so blending in the target cannot affect the comparison: pure red becomes ff0000ff.
        return uint32_t(pixels[i]) << 24 | uint32_t(pixels[i + 1]) << 16 | uint32_t(pixels[i + 2]) << 8 | 0xffu;
    };
    const TileMap& map = floor.getTileMap();
    const int32_t ox = static_cast<int32_t>(floor.getX()), oy = static_cast<int32_t>(floor.getY());
    int checked = 0;
    for (int32_t x = 0; x < map.getMapXSize(); ++x)
        for (int32_t y = 0; y < map.getMapYSize(); ++y) {
            const Tile* t = map.getTileAtPosition(x, y);
            if (!t) continue;
            // Row 0 of the map is the top one while pixels count from the bottom, so y is turned
            // round: with six rows and the floor at 14, row 0 starts at 14 + 78 x 5 = 404 and row
            // 5 at 14.
            const int32_t left = ox + 78 * x, bottom = oy + 78 * (map.getMapYSize() - 1 - y);
            struct Side {
                bool door;
                int32_t px, py;
            };
            const TileType& k = t->getTileType();
            // Each probe is the middle of one side, on the outermost pixel that still belongs to
            // the room: offset 77 at the top and right, 0 at the bottom and left. One pixel
            // further out would be read from the neighbouring room.
            const Side sides[] = {{k.isTopDoor(), left + 39, bottom + 77},
                                  {k.isRightDoor(), left + 77, bottom + 39},
                                  {k.isBottomDoor(), left + 39, bottom},
                                  {k.isLeftDoor(), left, bottom + 39}};
            for (const Side& s : sides) {
                // Checked in both directions: a strip drawn where the model has a wall fails just
                // like a missing one. The door flags come from the room's type, so a picture
                // turned the wrong way shows up here.
                EXPECT_EQ(rgb(s.px, s.py), s.door ? ROOM_DOOR_STRIP_COLOUR : ROOM_WALL_COLOUR)
                    << t->toString().toUtf8() << " at " << s.px << ", " << s.py;
                ++checked;
            }
        }
    // Four sides for each room on a floor of 7 by 6, 168 in all. Rooms that are null are skipped
    // above, so this total also shows that none was missing.
    EXPECT_EQ(checked, 4 * 7 * 6);
}

namespace {
// A preloader's assets that remember what was asked, in order.
class FakePreloaderAssets : public framework::PreloaderAssetsManager {
public:
    Ref<ruv::g2d::TextureRegion> getTextureRegion(const String& name) override {
        asked.push_back(u"region " + name);
        // An empty region is enough, since the components are built but never drawn.
        return make<ruv::g2d::TextureRegion>();
    }
    Ref<RegionAnimation> getAnimation(const String& name, int frames, float duration) override {
        // The frame count and the duration go into the note as well, so one string comparison
        // checks all three arguments.
        asked.push_back(u"animation " + name + u" " + ruv::num::toString(frames) + u" " + ruv::num::toString(duration));
        ruv::utils::Array<Ref<ruv::g2d::TextureRegion>> regions;
        for (int i = 0; i < frames; ++i) regions.add(make<ruv::g2d::TextureRegion>());
        return make<RegionAnimation>(duration, regions);
    }
    String getText(const String& key) override {
        asked.push_back(u"text " + key);
        // The key comes back in angle brackets, so a text found later in a component tells which
        // key it was made from.
        return u"<" + key + u">";
    }
    // In the order of the calls, which the test compares as a whole list.
    std::vector<String> asked;
};

// The rows' parts are the component's own: read through member pointers.
struct Columns : ui::TwoColumnContentDialogComponent {
    // Deriving from the component gives access to its inherited members. A pointer formed through
    // Columns to a member declared in the base has the base's type, so it can be applied to an
    // ordinary component that is not a Columns object.
    static constexpr auto first = &Columns::dialogComponentAdapter1;
    static constexpr auto second = &Columns::dialogComponentAdapter2;
    static constexpr auto ratio1 = &Columns::widthRatio1;
    static constexpr auto ratio2 = &Columns::widthRatio2;
    static constexpr auto height = &Columns::heightRatio;
};
}  // namespace

TEST(DarkHousePreloader, ThreeRowsOfPictureAndTextsWithTheDevicesSecondText) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        FakePreloaderAssets assets;
        ruv::utils::Array<Ref<ruv::Object>> components;
        DaZozUvodudadGame::appendPreloaderContent(assets, mobile, components);
        // The device decides this key alone; the other lookups are the same for both.
        const String second = mobile ? u"game_in_the_darkness_preloader2" : u"game_in_the_darkness_preloader_desktop_1";
        // Comparing the whole list catches an extra or repeated lookup as well as a missing one.
        EXPECT_EQ(assets.asked, (std::vector<String>{u"region preloader_info", u"text game_in_the_darkness_preloader1",
                                                     u"text " + second, u"animation preloader_anim 15 0.5"}));
        ASSERT_EQ(components.size, 3);
        auto* top = dynamic_cast<ui::TwoColumnContentDialogComponent*>(components.get(0).get());
        auto* space = dynamic_cast<ui::FixedSpaceContentDialogComponent*>(components.get(1).get());
        auto* bottom = dynamic_cast<ui::TwoColumnContentDialogComponent*>(components.get(2).get());
        // A cast gives null when a row has another type, so this has to hold before the rows are
        // read below.
        ASSERT_TRUE(top && space && bottom);
        // The two rows mirror each other: picture on the left and text on the right at the top,
        // text on the left and animation on the right at the bottom.
        EXPECT_NE(dynamic_cast<ui::ImageContentDialogComponent*>((top->*Columns::first).get()), nullptr);
        auto* text1 = dynamic_cast<ui::TextContentDialogComponent*>((top->*Columns::second).get());
        ASSERT_NE(text1, nullptr);
        EXPECT_EQ(text1->getText(), String(u"<game_in_the_darkness_preloader1>"));
        auto* text2 = dynamic_cast<ui::TextContentDialogComponent*>((bottom->*Columns::first).get());
        ASSERT_NE(text2, nullptr);
        EXPECT_EQ(text2->getText(), u"<" + second + u">");
        auto* anim = dynamic_cast<ui::AnimatedImageContentDialogComponent*>((bottom->*Columns::second).get());
        ASSERT_NE(anim, nullptr);
        auto* image = dynamic_cast<ui::AnimatedImage*>(anim->getImage().get());
        ASSERT_NE(image, nullptr);
        // The animation must already be running and repeating when the content is handed over, as
        // nothing in this test starts it.
        EXPECT_TRUE(image->isStarted());
        EXPECT_TRUE(image->isLooping());
        // The ratios follow the contents and not the sides: a picture or animation gets 0.25 and a
        // text 0.625, so the bottom row has them the other way round.
        EXPECT_EQ(top->*Columns::ratio1, std::optional<float>(0.25f));
        EXPECT_EQ(top->*Columns::ratio2, std::optional<float>(0.625f));
        EXPECT_EQ(bottom->*Columns::ratio1, std::optional<float>(0.625f));
        EXPECT_EQ(bottom->*Columns::ratio2, std::optional<float>(0.25f));
        EXPECT_NEAR(*(bottom->*Columns::height), 1.0f / 3, 1e-6f);
    }
}

}  // namespace test_dark_house_game
