#pragma once
// Hosts the content screens on the headless harness with the generated sample assets:
// the Czech pack's screen folders, the texts and fonts of the bundle, a fresh database
// with a selected child, and finished games stored for that child.

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/GameDAO.h"
#include "app/shell/VelmoriaSettings.h"
#include "tests/content/content_test_support.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmoria::test::content {

class ContentScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The software rasteriser draws on the calling thread: its own workers are not
        // instrumented and would show up in the threading build's reports.
        ::setenv("LP_NUM_THREADS", "0", 0);
        host = &ScreenHost::get();
        static bool prepared = false;
        if (!prepared) {
            prepared = true;
            const std::filesystem::path generated = std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
            host->copyBundleDir(generated.string(), "text");
            host->copyBundleDir(generated.string(), "font");
            host->copyBundleDir(generated.string(), "gfx");
            // The Czech pack, unpacked by the product's own code, supplies the screens' folders.
            std::filesystem::path pack;
            for (const auto& e : std::filesystem::directory_iterator(generated / "download"))
                if (e.path().filename().string().rfind("cs_", 0) == 0 && e.path().extension() == ".zip") pack = e.path();
            unpacked = std::filesystem::temp_directory_path() / ("velmoria-content-" + std::to_string(::getpid()));
            loader::VelmoriaAssetsUtil::unzip(pack, unpacked);
            for (const char* folder : {"screen/statistics", "screen/encyclopedia", "_global"})
                if (std::filesystem::exists(unpacked / folder)) host->copyBundleDir(unpacked.string(), folder);
            loader::ApplicationFontManager::getInstance().load();
            auto& textures = loader::ApplicationInternalTextureManager::getInstance();
            textures.load();
            textures.finishLoading();
            // The application's pictures (the wooden desk under the notebook), from the
            // pack where the product keeps it.
            unpackCzechPack();
            loader::ApplicationAtlasManager::getInstance().load();
            loader::ApplicationAtlasManager::getInstance().finishLoading();
        }
        host->openDatabase();
        host->services().clear();
        user = host->createUser();
        host->selectUser(user);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        steps = ScenarioRecorder::start();
    }
    void TearDown() override {
        steps->stop();
        host->dispose();
        host->settle(3);
        host->closeDatabase();
    }

    // A finished game of the child, stored with one score entry; its id.
    int64_t storeGame(int32_t gameNumber, int32_t difficulty, int64_t startSeconds, const char16_t* key,
                      const std::string& value, int32_t version = 1) {
        auto game = finishedGame(gameNumber, difficulty, startSeconds, key, value, version);
        auto id = model::db::GameDAO::importGame(*user->getId(), *game);
        EXPECT_TRUE(id.has_value());
        model::db::GameScoreDAO::insertGameScore(*id, ruv::String(key), ruv::String::fromUtf8(value.c_str()));
        return *id;
    }

    bool stepped(const ruv::String& step, int32_t frames = 300) { return steps->waitFor(host->harness(), step, frames); }

    ScreenHost* host = nullptr;
    ruv::Ref<model::User> user;
    ruv::Ref<ScenarioRecorder> steps;
    static inline std::filesystem::path unpacked;
};

}  // namespace velmoria::test::content
