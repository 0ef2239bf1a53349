// The trail game played headlessly on the generated pack at every difficulty: the
// robber's walk, the detective steered by real touches on the direction buttons along
// the route (or with a detour), the finish button, to the result dialog.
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
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"
#include "games/on_the_trail/OnTheTrailGame.h"
#include "games/on_the_trail/OnTheTrailModule.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/way/Vignetting.h"
#include "games/on_the_trail/map/way/WayController.h"
#include "games/on_the_trail/model/OnTheTrailGameState.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glob.h>

namespace test_trail_game {

using namespace velmoria;
using namespace velmoria::games::on_the_trail;
using controller::Direction;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

void unpackPack() {
    static bool done = false;
    if (done) return;
    done = true;
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    const std::string to = loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, to);
}

void registerRecorder() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerOnTheTrailClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        ruv::utils::reflect::define<test::ScenarioRecorder>(u"test.on_the_trail.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
    });
}

class TrailPlay : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        host = &test::ScreenHost::get();
        unpackPack();
        host->openDatabase();
        host->services().clear();
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        host->copyBundleDir(generated, "gfx");
        host->copyBundleDir(generated, "font");
        host->copyBundleDir(generated, "text");
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
        auto& atlas = loader::ApplicationAtlasManager::getInstance();
        static bool atlasLoaded = false;
        if (!atlasLoaded) {
            atlasLoaded = true;
            atlas.load();
            atlas.finishLoading();
        }
        services = make<framework::GameResultServices>();
        services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const String&) {});
        framework::GameServices::set(services);
        framework::SeedSource::fix(1818);
        user = host->createUser();
        host->selectUser(user);
        steps = test::ScenarioRecorder::start();
    }
    void TearDown() override {
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }

    Ref<OnTheTrailGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::ON_THE_TRAIL.number(), difficulty.getDifficultyNumber());
        auto game = make<OnTheTrailGame>();
        EXPECT_TRUE(host->showVisible(game, 3000));
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    void tap(OnTheTrailGame& game, ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(p);
        ruv::scene2d::Stage& stage = *game.getStage();
        stage.stageToScreenCoordinates(p);
        const int32_t x = static_cast<int32_t>(std::lround(p.x)), y = static_cast<int32_t>(std::lround(p.y));
        stage.touchDown(x, y, 0, 0);
        stage.touchUp(x, y, 0, 0);
    }

    // Steps frames (waking the engine timer) until done holds.
    bool until(const std::function<bool()>& done, int32_t budget = 3000) {
        for (int32_t i = 0; i < budget; ++i) {
            if (done()) return true;
            ruv::data::Timer::wake();
            host->step();
        }
        return done();
    }

    // Presses the button of a direction and waits for the detective to stand again.
    void press(OnTheTrailGame& game, Direction d) {
        auto* button = game.getMenu()->findActor(String(directionName(d)) + u"_button");
        ASSERT_NE(button, nullptr) << String(directionName(d)).toUtf8();
        const int32_t before = game.getCityMap()->getCrossCounter();
        tap(game, *button);
        ASSERT_TRUE(until([&] {
            return game.getCityMap()->getCrossCounter() > before && !game.getCityMap()->getDetective()->hasActions();
        })) << "move " << String(directionName(d)).toUtf8();
    }

    // Plays to the detective's turn (through the rule card in BONUS).
    void toDetective(OnTheTrailGame& game, bool bonus) {
        if (bonus) {
            ASSERT_NE(game.getRuleGroup(), nullptr);
            EXPECT_FALSE(game.getCityMap()->isVisible());
            ASSERT_TRUE(until([&] { return game.getRuleGroup()->getUnderstand()->isVisible(); }));
            tap(game, *game.getRuleGroup()->getUnderstand());
        } else {
            EXPECT_EQ(game.getRuleGroup(), nullptr);
        }
        ASSERT_TRUE(until([&] { return game.getCityMap()->isDetectiveRound(); }, 20000));
        EXPECT_TRUE(game.getMenu()->isVisible());
        EXPECT_FALSE(game.getVignetting()->isVisible());
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};

TEST_F(TrailPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::ON_THE_TRAIL.getScreenClass(), nullptr);
}

// Every difficulty: pressing the route's buttons in order catches the robber; the
// finish button shows the solution, the second press ends the game: score 10, three stars.
TEST_F(TrailPlay, FollowingTheRouteScoresTenAtEveryDifficulty) {
    for (const GameDifficulty* d : {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                    &GameDifficulty::HARD, &GameDifficulty::BONUS}) {
        SCOPED_TRACE(d->name().toUtf8());
        auto game = start(*d);
        toDetective(*game, d == &GameDifficulty::BONUS);
        ASSERT_FALSE(HasFatalFailure());
        const auto& moves = game->getState()->getMapController().getSolution().getMoves();
        for (size_t i = 1; i < moves.size() && !game->getCityMap()->isFinalPosition(); ++i) {
            press(*game, *moves[i]);
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_TRUE(game->getCityMap()->isFinalPosition());
        auto* finish = game->getMenu()->getFinishButton();
        ASSERT_TRUE(until([&] { return finish->isEnabled(); }));
        tap(*game, *finish);
        EXPECT_TRUE(game->getCityMap()->isFinish());
        EXPECT_TRUE(game->isFinishAction());
        tap(*game, *finish);  // the second press ends it at once
        ASSERT_TRUE(until([&] { return game->isGameFinished(); }, 600));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score';"), "10\n");
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'wrong_pos';"), "0\n");
        const size_t moved = moves.size() - 1;
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'moves';"), std::to_string(moved) + "\n");
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        EXPECT_TRUE(steps->has(u"robber finish"));
        EXPECT_TRUE(steps->has(String(u"move_finish") + ruv::String::fromUtf8(std::to_string(moved))));
        host->dispose();
        host->settle(3);
        ASSERT_NO_FATAL_FAILURE(host->closeDatabase());
        host->openDatabase();
        user = host->createUser();
        host->selectUser(user);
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
// colour, and the view also shows open ground.
TEST_F(TrailPlay, TilesShowTheStreetsUnderEveryRouteCrossroad) {
    const std::string root =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    const struct {
        const GameDifficulty* d;
        const char* atlas;
    } rows[] = {{&GameDifficulty::EASY, "easy"}, {&GameDifficulty::MEDIUM, "medium"}, {&GameDifficulty::HARD, "hard"}};
    const uint32_t street = 0x8c8c8cffu, ground = 0xd9d2bcffu;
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
                groundSeen += target.pixel(500 + 40, 250 + 40) == ground || target.pixel(500 - 40, 250 - 40) == ground;
            }
        }
        EXPECT_GT(groundSeen, 0);
        batch->dispose();
        atlas->dispose();
    }
}

}  // namespace test_trail_game
