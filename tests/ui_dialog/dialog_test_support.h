#pragma once
// Dialog tests: one headless application per test program over the generated sample
// bundle, whose listener acts and draws one stage per frame (the stage under test).
// Frames run on the fake clock; runnables posted to the main thread run at the start
// of the next frame, as in the product.

#include "app/ui/XFillViewport.h"
#include "app/ui/dialog/DialogServices.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

struct DialogApp {
    ruv::backend::HeadlessHarness* harness = nullptr;
    ruv::Ref<StageListener> listener;
    std::filesystem::path home;
};

inline DialogApp& dialogApp() {
    static DialogApp* app = nullptr;
    if (!app) {
        app = new DialogApp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmoria-dialog-XXXXXX").string();
        app->home = ::mkdtemp(tmpl.data());
        ::setenv("VELMORIA_HOME", app->home.c_str(), 1);
        ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 1);
        app->listener = ruv::make<StageListener>();
        app->harness = new ruv::backend::HeadlessHarness(app->listener);
        app->harness->launch();
        app->harness->step();
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                DialogApp* a = app;
                a->listener->stage = nullptr;
                a->listener->afterDraw = nullptr;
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

// Steps frames until the condition holds (bus work arrives from other threads), at
// most maxFrames; true when it held.
inline bool stepUntil(const std::function<bool()>& condition, int32_t maxFrames = 600) {
    for (int32_t i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        harness().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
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
        ui::DialogServices::get().underThreshold = [this] { return underThreshold; };
    }
    void TearDown() override {
        harness().step();
        dialogApp().listener->stage = nullptr;
        dialogApp().listener->afterDraw = nullptr;
        ui::DialogServices::get() = {};
        ui::DialogVisibleEvent::clearVisibleDialogCount();
        stage->dispose();
    }
    bool onStage(const ruv::Ref<ui::VelmoriaComponentDialog>& d) const { return d->hasParent() && d->getStage() == stage.get(); }

    ruv::Ref<ruv::scene2d::Stage> stage;
    bool underThreshold = false;
};

}  // namespace velmoria::test
