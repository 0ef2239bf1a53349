// A broken click map in the pack: the loader thread, waiting for the main thread to
// load it, is handed the failure and fails the game's preparation instead of waiting
// for ever, while the main thread goes on drawing frames. A main thread too busy to load
// it in time fails the load, and its late task then loads nothing.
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
#include "games/protocol/ProtocolGame.h"
#include "games/protocol/ProtocolManifest.h"
#include "games/protocol/ProtocolModule.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <thread>

namespace velmoria::games::protocol::test::test_protocol_clickmap_mt {
namespace {

namespace fs = std::filesystem;
using model::definitions::GameDifficulty;

// What a game whose click map never came logs.
std::vector<std::string> failedLoadLines(const ProtocolGame& game) {
    return velmoria::test::screenNotPreparedLines(game.getClass().getSimpleName().toUtf8(), game.getClass().getName().toUtf8(),
                                                  "Error while waiting to texture loader!");
}

TEST(ProtocolClickMap, ABrokenClickMapFailsTheLoadWithoutHanging) {
    ::setenv("LP_NUM_THREADS", "0", 0);
    registerProtocolClasses();
    framework::registerGameDefinitionClasses();
    auto& host = velmoria::test::ScreenHost::get();
    // The Czech pack, with the MEDIUM click map replaced by bytes no decoder reads.
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    const fs::path external =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, external);
    std::ofstream(external / manifest::clickMapPath(GameDifficulty::MEDIUM), std::ios::binary | std::ios::trunc)
        << "not a picture";

    host.openDatabase();
    const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
    host.copyBundleDir(generated, "gfx");
    host.copyBundleDir(generated, "font");
    host.copyBundleDir(generated, "text");
    auto& textures = loader::ApplicationInternalTextureManager::getInstance();
    textures.load();
    textures.finishLoading();
    auto services = ruv::make<framework::GameResultServices>();
    services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const ruv::String&) {});
    framework::GameServices::set(services);
    framework::SeedSource::fix(7);
    auto user = host.createUser();
    host.selectUser(user);
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(
        *user->getId(), model::definitions::GameDefinition::PROTOCOL.number(), GameDifficulty::MEDIUM.getDifficultyNumber());

    auto game = ruv::make<ProtocolGame>();
    host.services().clear();
    const auto started = std::chrono::steady_clock::now();
    host.show(game);
    auto reported = [&] {
        for (const ruv::String& r : host.services().reports())
            if (r.toUtf8().find("Cannot prepare screen data") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(host.stepUntil(reported, 900)) << "the failed load was never reported";
    // Sooner than the hand-off's own limit: the failure came back, no wait ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(ProtocolGame::CLICK_MAP_WAIT_MS));
    EXPECT_FALSE(game->isLoadingComplete()) << "the game loaded without its click map";
    EXPECT_EQ(velmoria::test::takeErrorLines(), failedLoadLines(*game));
    host.dispose();
    host.settle(3);
    framework::GameServices::set(nullptr);
    framework::SeedSource::fix(std::nullopt);
    host.closeDatabase();
}

// The main thread is busy past the loader's limit: the load fails, and the click-map task
// that comes up afterwards loads nothing (it made a texture manager nothing disposed).
TEST(ProtocolClickMap, ALateClickMapTaskAfterATimedOutLoadMakesNothing) {
    ::setenv("LP_NUM_THREADS", "0", 0);
    registerProtocolClasses();
    framework::registerGameDefinitionClasses();
    auto& host = velmoria::test::ScreenHost::get();
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    loader::VelmoriaAssetsUtil::unzip(
        pack, loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8());
    host.openDatabase();
    const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
    for (const char* dir : {"gfx", "font", "text"}) host.copyBundleDir(generated, dir);
    auto& textures = loader::ApplicationInternalTextureManager::getInstance();
    textures.load();
    textures.finishLoading();
    auto services = ruv::make<framework::GameResultServices>();
    services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const ruv::String&) {});
    framework::GameServices::set(services);
    framework::SeedSource::fix(7);
    auto user = host.createUser();
    host.selectUser(user);
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(
        *user->getId(), model::definitions::GameDefinition::PROTOCOL.number(), GameDifficulty::EASY.getDifficultyNumber());

    auto game = ruv::make<ProtocolGame>();
    game->setClickMapWait(std::chrono::milliseconds(20));
    host.services().clear();
    host.show(game);
    auto reported = [&] {
        for (const ruv::String& r : host.services().reports())
            if (r.toUtf8().find("Cannot prepare screen data") != std::string::npos) return true;
        return false;
    };
    // Each frame is followed by a pause five times the loader's limit: a task posted
    // meanwhile runs only after the loader gave up.
    bool failed = false;
    for (int frame = 0; frame < 600 && !failed; ++frame) {
        host.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        failed = reported();
    }
    ASSERT_TRUE(failed) << "the load did not time out";
    host.settle(5);
    EXPECT_FALSE(game->isLoadingComplete());
    EXPECT_EQ(game->getClickMapTextures(), nullptr) << "the late task loaded the click map anyway";
    EXPECT_EQ(velmoria::test::takeErrorLines(), failedLoadLines(*game));
    host.dispose();
    host.settle(3);
    framework::GameServices::set(nullptr);
    framework::SeedSource::fix(std::nullopt);
    host.closeDatabase();
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_clickmap_mt
