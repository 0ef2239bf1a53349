#pragma once
// Hosts a reaction game headlessly on the generated Czech pack: the bundle's fonts,
// texts and atlases, the unpacked pack, the result services, a fresh user playing the
// wanted difficulty, a fixed seed, the scenario steps from the bus, real stage touches,
// and the stored record read by the sqlite3 tool.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "product/ProductModules.h"
#include "app/ranks/UserRank.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/VerifiedPack.h"
#include "tests/runes/pack_check_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace reaction_test {

using namespace velmoria;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;

struct QuietRanks : ranks::IRankService {
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_I; }
};

class ReactionGameTest : public ::testing::Test {
protected:
    // The text folder of the game's bundle ("text/game/<name>").
    // drawEveryInWaits and device: see ScreenHostOptions (1: every frame of a wait drawn;
    // the harness's small screen, or a real one for a driver that plays every shape).
    explicit ReactionGameTest(std::string textDir, int32_t drawEveryInWaits = 1,
                              platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : textDir(std::move(textDir)), drawEveryInWaits(drawEveryInWaits), device(device) {}

    void SetUp() override {
        product::registerProductModules();
        framework::registerGameDefinitionClasses();
        test::ScreenHostOptions options;
        options.drawEveryInWaits = drawEveryInWaits;
        options.device = device;
        test::ScreenHost::request(options);
        host = &test::ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        static bool resources = false;
        if (!resources) {
            host->copyBundleDir(generated, "gfx");
            host->copyBundleDir(generated, "font");
            const std::filesystem::path assets =
                loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::AssetsStorageType::EXTERNAL)
                    ->file()
                    .toUtf8();
            ASSERT_EQ(test::unpackVerified(test::generatedPack("cs"), assets), "");
            loader::ApplicationFontManager::getInstance().load();
            auto& textures = loader::ApplicationInternalTextureManager::getInstance();
            textures.load();
            textures.finishLoading();
            loader::ApplicationAtlasManager::getInstance().load();
            loader::ApplicationAtlasManager::getInstance().finishLoading();
            resources = true;
        }
        host->copyBundleDir(generated, textDir);
        services = ruv::make<framework::GameResultServices>();
        framework::GameServices::set(services);
        ranks::IRankService::set(ruv::make<QuietRanks>());
        framework::SeedSource::fix(seed);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        steps = test::ScenarioRecorder::start();
    }

    void TearDown() override {
        disposeFactory();
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        ranks::IRankService::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        shell::VelmoriaSettings::services().applicationType.reset();
        host->closeDatabase();
    }

    static void disposeFactory() {
        ui::VelmoriaComponentDialogFactory::disposeInstance();
    }

    // A fresh user playing the game of the table row at the difficulty, shown and loaded.
    template <class G>
    Ref<G> show(const framework::GameDefinition& row, const GameDifficulty& difficulty) {
        host->dispose();
        host->settle(3);
        steps->clear();
        user = host->createUser();
        host->selectUser(user);
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), row.number(),
                                                                  difficulty.getDifficultyNumber());
        // The game is made the way the table's row names it.
        const ruv::Class* cls = row.getScreenClass();
        EXPECT_EQ(cls, &ruv::Class::of<G>());
        auto game = ruv::make<G>();
        EXPECT_TRUE(host->showVisible(game, 6000));
        disposeFactory();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    // A touch down and up at the middle of an actor, on the nearest screen pixel.
    static void touchAt(ruv::scene2d::Stage& stage, ruv::scene2d::Actor& actor, int32_t button = 0) {
        ruv::math::Vector2 at(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(at);
        stage.stageToScreenCoordinates(at);
        const auto x = static_cast<int32_t>(std::lround(at.x)), y = static_cast<int32_t>(std::lround(at.y));
        stage.touchDown(x, y, 0, button);
        stage.touchUp(x, y, 0, button);
    }

    // What the standard tool reads.
    std::string sqlite(const std::string& query) {
        const std::string command = "sqlite3 '" + host->databaseFile() + "' \"" + query + "\"";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return "<no sqlite3>";
        std::string out;
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) out += line;
        ::pclose(pipe);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    std::string storedScore(int64_t gameId, const char* key) {
        return sqlite("SELECT value FROM game_score WHERE game_id=" + std::to_string(gameId) + " AND key='" + key + "'");
    }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<test::ScenarioRecorder> steps;
    Ref<model::User> user;
    int64_t seed = 42;
    std::string textDir;
    int32_t drawEveryInWaits = 1;
    platform::device::DeviceConfig device;
};

}  // namespace reaction_test
