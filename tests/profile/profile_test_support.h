#pragma once
// Shared by the profile tests: the program's one screen host with the fonts of the
// generated bundle, stand-ins for the loader and the initial screen under their names,
// and a plain square picture for every region a screen asks for.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/shell/Utility.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/velmoria/Velmoria.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

namespace velmoria::test::profile {

class FakeLoaderScreen : public framework::AbstractVelmoriaScreen {};
class FakeOfficeScreen : public framework::AbstractVelmoriaScreen {};

// Registers the module and the stand-ins, loads the fonts; once per program.
inline ScreenHost& profileHost() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        // The software rasteriser renders on the calling thread: its own worker threads
        // are not instrumented and would show up in the threading tests' reports.
        ::setenv("LP_NUM_THREADS", "0", 0);
        menu::createuser::registerCreateUserClasses();
        reflect::define<FakeLoaderScreen>(menu::createuser::ProfileHooks::LOADER_SCREEN)
            .base<framework::AbstractVelmoriaScreen>();
        reflect::define<FakeOfficeScreen>(u"test.profile.OfficeScreen").base<framework::AbstractVelmoriaScreen>();
        shell::Utility::registerScreen<FakeLoaderScreen>();
        { EventRecorder<app::Velmoria::ChangeScreenEvent> registersTheHandler; }
        auto& host = ScreenHost::get();
        host.copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", "font");
        loader::ApplicationFontManager::getInstance().load();
    });
    return ScreenHost::get();
}

// The generated Czech pack unpacked as the pack check would, the bundle's pictures and
// texts, and the application atlas loaded; once per program.
inline void loadCzechPack() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace fs = std::filesystem;
        auto& host = profileHost();
        const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
        host.copyBundleDir(bundle.string(), "gfx");
        host.copyBundleDir(bundle.string(), "text");
        fs::path pack;
        for (const auto& e : fs::directory_iterator(bundle / "download"))
            if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) pack = e.path();
        const fs::path assets =
            loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::AssetsStorageType::EXTERNAL)
                ->file()
                .toUtf8();
        loader::VelmoriaAssetsUtil::unzip(pack, assets);
        loader::ApplicationInternalTextureManager::getInstance().load();
        loader::ApplicationInternalTextureManager::getInstance().finishLoading();
        loader::ApplicationAtlasManager::getInstance().load();
        loader::ApplicationAtlasManager::getInstance().finishLoading();
    });
}

// A test of screens on the generated Czech pack: a fresh database per test with the
// services' records cleared, and the shown screen and the dialogs disposed after it.
class PackScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadCzechPack(); }
    void SetUp() override {
        host = &profileHost();
        host->openDatabase();
        host->services().clear();
    }
    void TearDown() override {
        disposeScreen();
        host->closeDatabase();
    }
    // Shows the screen with the dialogs on its stage (the application gives them a stage
    // of their own), loaded within the frame budget and made visible.
    void open(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen, int32_t frameBudget = 600) {
        host->show(screen);
        ui::VelmoriaComponentDialogFactory::init(screen->getStage());
        ASSERT_TRUE(host->loadScreen(frameBudget));
        screen->performScreenVisible();
    }
    // The dialogs and the shown screen disposed, and a few frames for what they posted.
    void disposeScreen() {
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        host->dispose();
        host->settle(3);
    }

    ScreenHost* host = nullptr;
};

// An 8 x 8 grey region over one texture kept for the program.
inline ruv::Ref<ruv::g2d::TextureRegion> square() {
    static ruv::Ref<ruv::graphics::Texture>* texture = nullptr;
    if (!texture) {
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(8, 8, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(static_cast<int32_t>(0x808080ffu));
        pixmap->fill();
        texture = new ruv::Ref<ruv::graphics::Texture>(ruv::make<ruv::graphics::Texture>(pixmap));
        pixmap->dispose();
    }
    return ruv::make<ruv::g2d::TextureRegion>(*texture);
}

}  // namespace velmoria::test::profile
