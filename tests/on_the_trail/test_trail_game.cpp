// The trail game played headlessly on the generated pack at every difficulty: the
// robber's walk, the detective steered by real touches on the direction buttons along
// the route (or with a detour), the finish button, to the result dialog.
#include "tests/on_the_trail/trail_game_support.h"
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

namespace test_trail_game {

TEST_F(TrailPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::ON_THE_TRAIL.getScreenClass(), nullptr);
}

// Every difficulty: pressing the route's buttons in order catches the robber; the
// finish button shows the solution, the second press ends the game: score 10, three stars.
TEST_F(TrailPlay, FollowingTheRouteScoresTenAtEveryDifficulty) {
    for (const GameDifficulty* d : {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                    &GameDifficulty::HARD, &GameDifficulty::BONUS}) {
        SCOPED_TRACE(d->name().toUtf8());
        followTheRoute(*d);
        ASSERT_FALSE(HasFatalFailure());
        freshUser();
    }
}

// Routes whose last crossroad is their start: the start's first arrival counts, so the
// detective's return there ends the chase.
TEST_F(TrailPlay, ARouteThatEndsAtItsStartEndsTheChase) {
    const struct {
        const GameDifficulty* difficulty;
        int64_t seed;
    } cases[] = {{&GameDifficulty::EASY, 23}, {&GameDifficulty::MEDIUM, 164}, {&GameDifficulty::HARD, 73},
                 {&GameDifficulty::BONUS, 164}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8() + " seed " + std::to_string(c.seed));
        test::reseed(c.seed);
        std::vector<int32_t> route;
        followTheRoute(*c.difficulty, &route);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.front(), route.back()) << "the route returns to its start";
        freshUser();
    }
}

// One wrong street and straight back costs a point; a press where no street leads
// counts a wrong position but no move; the countdown ends the game by itself.
TEST_F(TrailPlay, ADetourCostsOnePointAndTheCountdownEndsTheGame) {
    auto game = start(GameDifficulty::EASY);
    toDetective(*game, false);
    ASSERT_FALSE(HasFatalFailure());
    const auto& solution = game->getState()->getMapController().getSolution();
    const auto* startCross = game->getCityMap()->getActualCross();
    // A street the route does not take first, and one direction without a street.
    std::optional<Direction> detour, none;
    for (Direction d : {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN}) {
        if (!startCross->getNeighbor(d))
            none = none ? none : d;
        else if (d != *solution.getMoves()[1] && !solution.checkMove(*startCross->getNeighbor(d), d))
            detour = detour ? detour : d;
    }
    ASSERT_TRUE(detour.has_value());
    if (none) {
        auto* button = game->getMenu()->findActor(String(directionName(*none)) + u"_button");
        tap(*game, *button);
        host->settle(2);
        EXPECT_EQ(game->getCityMap()->getCrossCounter(), 0) << "no street, no move";
        EXPECT_EQ(game->getState()->getWrongPositions(), 1);
        EXPECT_EQ(game->getState()->getMovesCnt(), 0);
        EXPECT_EQ(velmoria::test::takeErrorLines(),
                  std::vector<std::string>{"[error] CITY_MAP: Cannot move to this direction " + String(directionName(*none)).toUtf8()});
    }
    press(*game, *detour);
    ASSERT_FALSE(HasFatalFailure());
    press(*game, getOppositeDirection(*detour));
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 1; i < solution.getMoves().size() && !game->getCityMap()->isFinalPosition(); ++i) {
        press(*game, *solution.getMoves()[i]);
        ASSERT_FALSE(HasFatalFailure());
    }
    auto* finish = game->getMenu()->getFinishButton();
    ASSERT_TRUE(until([&] { return finish->isEnabled(); }));
    tap(*game, *finish);
    ASSERT_TRUE(until([&] { return game->isGameFinished(); }, 600)) << "ends after three seconds";
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score';"), "9\n");
    EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
}

}  // namespace test_trail_game

namespace test_trail_game {

// The rule card's delayed sound is an engine timer task: a game that goes before the
// delay is over must not have it fire into its screen.
TEST_F(TrailPlay, TheRuleTimerDiesWithTheGame) {
    auto game = start(GameDifficulty::BONUS);
    ASSERT_NE(game->getRuleGroup(), nullptr);
    host->dispose();
    for (int i = 0; i < 180; ++i) {
        ruv::data::Timer::wake();
        host->step();
    }
    EXPECT_FALSE(steps->has(u"understand visible"));
    EXPECT_FALSE(game->getRuleGroup()->getUnderstand()->isVisible());
}

}  // namespace test_trail_game

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/OrthographicCamera.h"
#include "games/on_the_trail/map/data/MapLayer.h"
#include "tests/on_the_trail/trail_test_support.h"

namespace test_trail_game {

// The pack's tiles, drawn by the tile layer offscreen at 1000 x 500 with the camera on
// each crossroad of generated routes: the middle of the view reads back the street
// colour, and the view also shows ground off the streets and their pavements.
TEST_F(TrailPlay, TilesShowTheStreetsUnderEveryRouteCrossroad) {
    const std::string root =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    const struct {
        const GameDifficulty* d;
        const char* atlas;
    } rows[] = {{&GameDifficulty::EASY, "easy"}, {&GameDifficulty::MEDIUM, "medium"}, {&GameDifficulty::HARD, "hard"}};
    const uint32_t street = 0x8c8c8cffu, pavement = 0xcfcac0ffu;
    auto offStreet = [&](uint32_t c) { return c != street && c != pavement; };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.atlas);
        auto atlas = make<ruv::g2d::TextureAtlas>(
            ruv::backend::Ruv::files->absolute(String::fromUtf8(root + "/game/onthetrail/" + r.atlas + ".atlas")));
        ruv::graphics::OrthographicCamera camera;
        camera.setToOrtho(false, 1000, 500);
        auto layer = make<data::MapLayer>(&camera, r.d, 250, [&](const String& name, bool) -> Ref<ruv::g2d::TextureRegion> {
            return atlas->findRegion(name);
        });
        controller::MapController map;
        map.setMapData(r.d, 1.0f);
        velmoria::test::Offscreen target(1000, 500);
        ASSERT_TRUE(target.complete());
        auto batch = target.batch();
        int groundSeen = 0;
        for (int64_t seed = 1; seed <= 3; ++seed) {
            framework::VelmoriaRandom random(seed);
            map.generateWay(map.getRandomCrossRoads(random), random, 10);
            for (int32_t id : map.getSolution().getIds()) {
                const auto& c = map.getCrossRoads().at(id).getCenter();
                camera.position.x = c.x;
                camera.position.y = c.y;
                camera.update();
                batch->begin();
                layer->draw(*batch, 1.0f);
                batch->end();
                EXPECT_EQ(target.pixel(500, 250), street) << "crossroad " << id;
                groundSeen += offStreet(target.pixel(500 + 40, 250 + 40)) || offStreet(target.pixel(500 - 40, 250 - 40));
            }
        }
        EXPECT_GT(groundSeen, 0);
        batch->dispose();
        atlas->dispose();
    }
}

}  // namespace test_trail_game

namespace test_trail_game {

// In BONUS the keypad shows during the robber's walk, but presses then do nothing, and
// the map never takes the panel's half-width shift; elsewhere the shift starts with the
// detective's turn.
TEST_F(TrailPlay, PressesDuringTheRobbersWalkDoNothingAndTheShiftIsNotBonus) {
    for (const GameDifficulty* d : {&GameDifficulty::BONUS, &GameDifficulty::EASY}) {
        SCOPED_TRACE(d->name().toUtf8());
        auto game = start(*d);
        const bool bonus = d == &GameDifficulty::BONUS;
        if (bonus) {
            ASSERT_TRUE(until([&] { return game->getRuleGroup()->getUnderstand()->isVisible(); }));
            tap(*game, *game->getRuleGroup()->getUnderstand());
            ASSERT_TRUE(until([&] { return game->getCityMap()->isWayAnimation(); }));
            EXPECT_TRUE(game->getMenu()->isVisible());
            // At each button's middle, whatever takes the touch there while the robber walks.
            for (Direction dir : {Direction::UP, Direction::DOWN, Direction::LEFT, Direction::RIGHT})
                test::tapMiddle(*game->getStage(), *game->getMenu()->findActor(String(directionName(dir)) + u"_button"));
            host->settle(5);
            EXPECT_EQ(game->getState()->getMovesCnt(), 0);
            EXPECT_EQ(game->getState()->getWrongPositions(), 0);
            EXPECT_EQ(game->getCityMap()->getCrossCounter(), 0);
        }
        EXPECT_FALSE(game->getCityMap()->useMenuBorder()) << "not during the robber's walk";
        ASSERT_TRUE(until([&] { return game->getCityMap()->isDetectiveRound(); }, 20000));
        EXPECT_EQ(game->getCityMap()->useMenuBorder(), !bonus);
        const auto start = game->getState()->getMapController().getSolution().getIds().front();
        const auto centre = game->getState()->getMapController().findCrossroad(start)->getCenter();
        EXPECT_FLOAT_EQ(game->getCityMap()->getDetective()->getMapPoint().x,
                        centre.x + (bonus ? 0.0f : PositionPoint::MENU_BORDER_SHIFT));
        host->dispose();
        host->settle(3);
    }
}

}  // namespace test_trail_game

#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/Figure.h"

#include <map>

namespace test_trail_game {

// What a figure's frame shows, drawn alone four times its size: how many pixels are the
// figure and how many of them are the yellow of a face or a hand seen from the front.
struct FrameLook {
    int32_t figure = 0, face = 0;
    std::vector<uint8_t> rgba;
};
FrameLook lookOf(const ruv::g2d::TextureRegion& frame) {
    const int32_t w = frame.getRegionWidth() * 4, h = frame.getRegionHeight() * 4;
    velmoria::test::Offscreen target(w, h);
    EXPECT_TRUE(target.complete());
    auto batch = target.batch();
    batch->begin();
    batch->draw(frame, 0, 0, static_cast<float>(w), static_cast<float>(h));
    batch->end();
    batch->dispose();
    FrameLook look;
    look.rgba = target.all();
    for (size_t i = 0; i + 3 < look.rgba.size(); i += 4) {
        const int r = look.rgba[i], g = look.rgba[i + 1], b = look.rgba[i + 2], a = look.rgba[i + 3];
        if (a < 128) continue;
        ++look.figure;
        look.face += r > 200 && g > 150 && b < 110;
    }
    return look;
}

// Walking up the street the figures are seen from behind: every frame of the sheet's row
// for UP shows no face, unlike the rows for DOWN, LEFT and RIGHT, and is a figure of about
// the same size; the figure walking up, and standing after it, shows that row.
TEST_F(TrailPlay, WalkingUpTheFiguresShowTheirBacks) {
    const std::string root =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    auto atlas = make<ruv::g2d::TextureAtlas>(
        ruv::backend::Ruv::files->absolute(String::fromUtf8(root + "/game/onthetrail/onthetrail.atlas")));
    for (const Figure::FigureType* type : Figure::FigureType::values()) {
        SCOPED_TRACE(String(type->getTexturePath()).toUtf8());
        auto sheet = atlas->findRegion(type->getTexturePath());
        ASSERT_TRUE(sheet);
        const int32_t fw = sheet->getRegionWidth() / type->getColumn(), fh = sheet->getRegionHeight() / type->getRow();
        std::map<Direction, FrameLook> standing;
        for (Direction d : {Direction::UP, Direction::DOWN, Direction::LEFT, Direction::RIGHT})
            for (int32_t c = 0; c < type->getColumn(); ++c) {
                SCOPED_TRACE(static_cast<int>(d));
                SCOPED_TRACE(c);
                ruv::g2d::TextureRegion frame(*sheet, c * fw, figureRowFor(d) * fh, fw, fh);
                const FrameLook look = lookOf(frame);
                if (d == Direction::UP) EXPECT_LT(look.face, look.figure / 200) << "a face walking up";
                else EXPECT_GT(look.face, look.figure / 30) << "no face";
                if (c == type->getColumn() - 1) standing[d] = look;
            }
        const FrameLook &back = standing[Direction::UP], &front = standing[Direction::DOWN];
        EXPECT_GT(back.figure, front.figure / 2);
        EXPECT_LT(back.figure, front.figure * 2);
        int32_t differ = 0;
        for (size_t i = 0; i < back.rgba.size() && i < front.rgba.size(); i += 4)
            differ += std::abs(back.rgba[i] - front.rgba[i]) + std::abs(back.rgba[i + 1] - front.rgba[i + 1]) > 60;
        EXPECT_GT(differ, front.figure / 3);
        auto figure = make<Figure>(sheet, type->getRow(), type->getColumn());
        figure->startMoving(Direction::UP);
        figure->update();
        EXPECT_LT(lookOf(*figure->getActualFrame()).face, back.figure / 200) << "walking up";
        figure->stopMoving();
        EXPECT_LT(lookOf(*figure->getActualFrame()).face, back.figure / 200) << "standing after a walk up";
        figure->startMoving(Direction::DOWN);
        figure->update();
        EXPECT_GT(lookOf(*figure->getActualFrame()).face, back.figure / 30) << "walking down";
    }
    atlas->dispose();
}

}  // namespace test_trail_game
