#pragma once
// The trail game hosted headlessly on the generated pack: a fresh database and user, a
// fixed seed, real touches on the stage, frames stepped with the engine timer woken.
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

inline void unpackPack() {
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

inline void registerRecorder() {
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

}  // namespace test_trail_game
