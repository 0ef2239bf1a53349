#pragma once
// Dialog tests: one headless application per test program over the generated sample
// bundle, whose listener acts and draws one stage per frame (the stage under test).
// Frames run on the fake clock; runnables posted to the main thread run at the start
// of the next frame, as in the product.

#include "app/loader/ApplicationFontManager.h"
#include "tests/support/WaitBudget.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/ui/XFillViewport.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/InterfaceSounds.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/data/Locale.h"
#include "app/ui/dialog/DialogServices.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Stage.h"
#include "tests/ui_widgets/widgets_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace velmoria::test {

// Acts and draws the stage it is given, then runs the frame hook (pixels are read there).
class StageListener : public ruv::backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        if (!stage) return;
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->act(ruv::backend::Ruv::graphics->getDeltaTime());
        stage->draw();
        if (afterDraw) afterDraw();
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}

    ruv::Ref<ruv::scene2d::Stage> stage;
    std::function<void()> afterDraw;
};

using widgets_test::CountingSound;

// Counts plays of each interface sound; nothing is heard.
class CountingSounds : public ui::InterfaceSoundSource {
public:
    ruv::Ref<ruv::backend::Sound> getSound(const ruv::String& name) override {
        auto& s = sounds[name.toUtf8()];
        if (!s) s = ruv::make<CountingSound>();
        return s;
    }
    int32_t plays(const char16_t* name) { return sounds[ruv::String(name).toUtf8()] ? sounds[ruv::String(name).toUtf8()]->plays.load() : 0; }
    std::map<std::string, ruv::Ref<CountingSound>> sounds;
};

struct DialogApp {
    ruv::Ref<CountingSounds> sounds = ruv::make<CountingSounds>();
    ruv::backend::HeadlessHarness* harness = nullptr;
    ruv::Ref<StageListener> listener;
    std::filesystem::path home;
};

// The fonts, texts, internal textures and the application atlas of the Czech pack,
// unpacked into the sandbox as the pack check would.
inline void loadApplicationResources(ruv::backend::HeadlessHarness& h) {
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    fs::path pack;
    for (const auto& e : fs::directory_iterator(bundle / "download"))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) pack = e.path();
    const fs::path assets = loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(
                                loader::AssetsStorageType::EXTERNAL)
                                ->file()
                                .toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, assets);
    loader::ApplicationFontManager::getInstance().load();
    loader::ApplicationInternalTextureManager::getInstance().load();
    loader::ApplicationInternalTextureManager::getInstance().finishLoading();
    loader::ApplicationAtlasManager::getInstance().load();
    loader::ApplicationAtlasManager::getInstance().finishLoading();
    loader::ApplicationTextManager::getInstance().load(ruv::data::Locale(u"cs", u"CZ"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!loader::ApplicationTextManager::getInstance().update() && std::chrono::steady_clock::now() < until) {
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline DialogApp& dialogApp() {
    static DialogApp* app = nullptr;
    if (!app) {
        app = new DialogApp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmoria-dialog-XXXXXX").string();
        app->home = ::mkdtemp(tmpl.data());
        ::setenv("VELMORIA_HOME", app->home.c_str(), 1);
        ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 1);
        // llvmpipe's own worker threads are not ours to race-check.
        ::setenv("LP_NUM_THREADS", "0", 0);
        app->listener = ruv::make<StageListener>();
        app->harness = new ruv::backend::HeadlessHarness(app->listener);
        app->harness->launch();
        app->harness->step();
        loadApplicationResources(*app->harness);
        ui::InterfaceSounds::setSource(app->sounds);
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                DialogApp* a = app;
                a->listener->stage = nullptr;
                a->listener->afterDraw = nullptr;
                ui::InterfaceSounds::setSource(nullptr);
                loader::ApplicationLoadingOrder::disposeAll();
                ruv::data::Timer::disposeThread();
                delete a->harness;
                std::filesystem::remove_all(a->home);
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *app;
}

inline ruv::backend::HeadlessHarness& harness() { return *dialogApp().harness; }

// The product's stage: 1000 units wide, the height following the screen.
inline ruv::Ref<ruv::scene2d::Stage> productStage() {
    auto stage = ruv::make<ruv::scene2d::Stage>(ruv::make<ui::XFillViewport>());
    stage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(),
                                 ruv::backend::Ruv::graphics->getHeight(), true);
    return stage;
}

// Steps frames until the condition holds (bus work arrives from other threads), within
// maxFrames and WaitBudget's real time; true when it held.
inline bool stepUntil(const std::function<bool()>& condition, int32_t maxFrames = 600) {
    const test::WaitBudget budget(maxFrames);
    for (int32_t i = 0; budget.allows(i); ++i) {
        if (condition()) return true;
        harness().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// A press and release in the middle of an actor, through the stage's input.
inline void press(ruv::scene2d::Stage& stage, ruv::scene2d::Actor& actor) {
    ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(p);
    stage.stageToScreenCoordinates(p);
    const int32_t x = static_cast<int32_t>(p.x), y = static_cast<int32_t>(p.y);
    stage.touchDown(x, y, 0, 0);
    stage.touchUp(x, y, 0, 0);
}

// Each test starts with its own stage, a clear count and the default services.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogApp();
        stage = productStage();
        dialogApp().listener->stage = stage;
        ui::DialogVisibleEvent::clearVisibleDialogCount();
        ui::DialogServices::get() = {};
        class Probe : public ui::ComponentScaleUtil::ThresholdProbe {
        public:
            explicit Probe(const bool* under) : under(under) {}
            bool isUnderThreshold() override { return *under; }
            const bool* under;
        };
        ui::ComponentScaleUtil::setProbe(ruv::make<Probe>(&underThreshold));
    }
    void TearDown() override {
        harness().step();
        dialogApp().listener->stage = nullptr;
        dialogApp().listener->afterDraw = nullptr;
        ui::DialogServices::get() = {};
        ui::ComponentScaleUtil::setProbe(nullptr);
        ui::DialogVisibleEvent::clearVisibleDialogCount();
        stage->dispose();
    }
    bool onStage(const ruv::Ref<ui::VelmoriaComponentDialog>& d) const { return d->hasParent() && d->getStage() == stage.get(); }

    ruv::Ref<ruv::scene2d::Stage> stage;
    bool underThreshold = false;
};

// The first of the dialog's components of type T (null for none).
template <class T>
ruv::Ref<T> componentOf(ui::VelmoriaComponentDialog& dialog) {
    auto& list = dialog.getDialogComponents();
    for (int32_t i = 0; i < list.size; ++i)
        if (auto c = ruv::dynamicRef<T>(list.get(i))) return c;
    return nullptr;
}

// With the dialog factory made on the test's stage.
class FactoryDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ui::VelmoriaComponentDialogFactory::init(stage.get());
    }
    void TearDown() override {
        ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        DialogTest::TearDown();
    }
};

}  // namespace velmoria::test
