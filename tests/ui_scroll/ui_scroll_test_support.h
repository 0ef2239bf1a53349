#pragma once
// Scroll, strip, drag and tile-map tests: one headless application per test program
// on a 480 x 320 screen (one pixel per stage unit) reading the generated sample
// bundle, so labels draw the real distance-field fonts; a stage whose world is the
// screen, touch helpers in stage coordinates, pixels read back, the fake clock.
// The coloured actors and the white texture come from the scene tests' header (its
// own application is never started here).

#include "app/loader/ApplicationFontManager.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/scene2d/scene_test_support.h"
#include "tests/support/GLErrorCheck.h"
#include "tests/support/NullListener.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace velmoria::test {

using ruv::make;
using ruv::Ref;

constexpr int32_t SCREEN_W = 480, SCREEN_H = 320;

// The running application with the fonts loaded, shared by every test of the program.
inline ruv::backend::HeadlessHarness& scrollHarness() {
    static ruv::backend::HeadlessHarness* running = nullptr;
    static std::filesystem::path* home = nullptr;
    if (!running) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmoria-ui-scroll-XXXXXX").string();
        home = new std::filesystem::path(::mkdtemp(pattern.data()));
        ::setenv("VELMORIA_HOME", home->c_str(), 1);
        ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 1);
        ruv::backend::HeadlessOptions options;
        options.device.widthPoints = SCREEN_W;
        options.device.heightPoints = SCREEN_H;
        options.device.scale = 1;
        running = new ruv::backend::HeadlessHarness(make<ruv::test::NullListener>(), {}, options);
        running->launch();
        running->step();
        // The fonts' own texture set-up is not ours to check.
        loader::ApplicationFontManager::getInstance().load();
        while (ruv::backend::Ruv::gl->glGetError() != ruv::backend::GL20::GL_NO_ERROR) {
        }
        ruv::test::GLErrorCheck::install();
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                loader::ApplicationFontManager::getInstance().dispose();
                ruv::data::Timer::disposeThread();
                running->terminate();
                delete running;
                running = nullptr;
                std::filesystem::remove_all(*home);
                delete home;
                home = nullptr;
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *running;
}

// Reports a mobile device (or not) for the life of the object.
class DeviceKind {
public:
    explicit DeviceKind(bool mobile) : old(shell::VelmoriaSettings::services().applicationType) {
        shell::VelmoriaSettings::services().applicationType =
            mobile ? ruv::backend::Application::ApplicationType::iOS
                   : ruv::backend::Application::ApplicationType::Desktop;
    }
    ~DeviceKind() { shell::VelmoriaSettings::services().applicationType = old; }
    DeviceKind(const DeviceKind&) = delete;
    DeviceKind& operator=(const DeviceKind&) = delete;

private:
    std::optional<ruv::backend::Application::ApplicationType> old;
};

// A white drawable of the given minimum size, tinted by the batch colour.
inline Ref<ruv::scene2d::utils::Drawable> whiteDrawable(float minWidth, float minHeight) {
    auto drawable = make<ruv::scene2d::utils::TextureRegionDrawable>(
        make<ruv::g2d::TextureRegion>(ruv::test::whiteTexture()));
    drawable->setMinWidth(minWidth);
    drawable->setMinHeight(minHeight);
    return drawable;
}

// Advances the fake clock by whole milliseconds.
inline void advanceMillis(int64_t millis) { scrollHarness().advanceClock(millis * 1000000); }

// A stage whose world is the screen in pixels.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        scrollHarness();
        ruv::scene2d::Stage::debug = false;
        auto viewport = make<ruv::scene2d::viewport::ScalingViewport>(
            ruv::scene2d::utils::Scaling::stretch, static_cast<float>(SCREEN_W), static_cast<float>(SCREEN_H),
            make<ruv::graphics::OrthographicCamera>());
        stage = make<ruv::scene2d::Stage>(viewport);
        viewport->update(SCREEN_W, SCREEN_H, true);
    }
    void TearDown() override {
        if (stage) stage->dispose();
        stage = nullptr;
        ruv::scene2d::Stage::debug = false;
    }

    static int32_t screenX(float stageX) { return static_cast<int32_t>(std::lround(stageX)); }
    static int32_t screenY(float stageY) { return SCREEN_H - static_cast<int32_t>(std::lround(stageY)); }

    bool touchDown(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        return stage->touchDown(screenX(x), screenY(y), pointer, button);
    }
    bool touchDragged(float x, float y, int32_t pointer = 0) {
        return stage->touchDragged(screenX(x), screenY(y), pointer);
    }
    bool touchUp(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        return stage->touchUp(screenX(x), screenY(y), pointer, button);
    }

    template <class T = ruv::scene2d::Actor>
    Ref<T> addActor(float x, float y, float w, float h, const char16_t* name = nullptr,
                    ruv::scene2d::Group* parent = nullptr) {
        auto actor = make<T>();
        actor->setBounds(x, y, w, h);
        if (name) actor->setName(ruv::String(name));
        if (parent)
            parent->addActor(actor);
        else
            stage->addActor(actor);
        return actor;
    }

    // RGBA of the back-buffer pixel at stage point (x, y).
    uint32_t pixelAt(float x, float y) {
        auto rgba = scrollHarness().readPixels(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)), 1, 1);
        return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | uint32_t(rgba[3]);
    }
    static void clearScreen() {
        ruv::backend::Ruv::gl->glViewport(0, 0, SCREEN_W, SCREEN_H);
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    }

    Ref<ruv::scene2d::Stage> stage;
};

}  // namespace velmoria::test
