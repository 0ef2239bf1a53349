#pragma once
// Widget tests: one headless application per test program on a 480 x 320 screen (one
// pixel per world unit), reading the generated sample bundle: the fonts and the
// internal nine-patches are the real ones. The interface sounds are replaced by
// counting fakes, so a test sees every click sound.

#include "tests/support/CountingSound.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/shell/BuildType.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/InterfaceSounds.h"
#include "engine/data/Locale.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/ScreenUtils.h"
#include "engine/data/Timer.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/support/NullListener.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace velmoria::widgets_test {

using ruv::make;
using ruv::Ref;

constexpr int32_t SCREEN_W = 480, SCREEN_H = 320;

using test::CountingSound;

struct WidgetEnv {
    ruv::backend::HeadlessHarness* harness = nullptr;
    Ref<CountingSound> click = make<CountingSound>();
    std::filesystem::path home;
};

inline WidgetEnv& env() {
    static WidgetEnv* e = nullptr;
    if (!e) {
        e = new WidgetEnv();
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmoria-widgets-XXXXXX").string();
        e->home = ::mkdtemp(tmpl.data());
        ::setenv("VELMORIA_HOME", e->home.c_str(), 1);
        // The software rasteriser renders on the calling thread: its own worker threads
        // are not instrumented and would show up in the threading tests' reports.
        ::setenv("LP_NUM_THREADS", "0", 0);
        ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 1);
        ruv::backend::HeadlessOptions options;
        options.device.widthPoints = SCREEN_W;
        options.device.heightPoints = SCREEN_H;
        options.device.scale = 1;
        e->harness = new ruv::backend::HeadlessHarness(make<ruv::test::NullListener>(), {}, options);
        e->harness->launch();
        e->harness->step();
        // The settings of a fresh install: sounds on at full level.
        shell::VelmoriaSettings::services() = {};
        shell::VelmoriaSettings::services().publish = [](const Ref<ruv::Object>&) {};
        shell::VelmoriaSettings::init(shell::BuildType::RELEASE, ruv::data::Locale(u"cs", u"CZ"), false, false,
                                      ruv::String(), false);
        shell::VelmoriaSettings::getInstance()->loadPreferences(false);
        loader::ApplicationFontManager::getInstance().load();
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
        class Sounds : public ui::InterfaceSoundSource {
        public:
            Ref<ruv::backend::Sound> getSound(const ruv::String& name) override {
                return name == ruv::String(loader::ApplicationInternalSoundManager::BUTTON_CLICKED)
                           ? Ref<ruv::backend::Sound>(e->click)
                           : nullptr;
            }
        };
        ui::InterfaceSounds::setSource(make<Sounds>());
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                WidgetEnv* w = e;
                ui::InterfaceSounds::setSource(nullptr);
                shell::VelmoriaSettings::dispose();
                loader::ApplicationInternalTextureManager::getInstance().dispose();
                loader::ApplicationFontManager::getInstance().dispose();
                ruv::data::Timer::disposeThread();
                w->harness->terminate();
                delete w->harness;
                std::filesystem::remove_all(w->home);
                delete w;
                e = nullptr;
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *e;
}

inline int32_t clicks() { return env().click->plays.load(); }

// A stage whose world units are the screen's pixels.
inline Ref<ruv::scene2d::Stage> pixelStage() {
    env();
    auto viewport = make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch,
                                                                   static_cast<float>(SCREEN_W),
                                                                   static_cast<float>(SCREEN_H));
    auto stage = make<ruv::scene2d::Stage>(viewport);
    viewport->update(SCREEN_W, SCREEN_H, true);
    return stage;
}

// Clears the frame to a colour, draws the actors at their positions and reads it back
// (rows from the bottom, as GL stores them).
class Frame {
public:
    explicit Frame(ruv::graphics::Color clear = {0, 0, 0, 1}) {
        env();
        using ruv::backend::GL20;
        using ruv::backend::Ruv;
        Ruv::gl->glViewport(0, 0, SCREEN_W, SCREEN_H);
        Ruv::gl->glClearColor(clear.r, clear.g, clear.b, clear.a);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        batch = make<ruv::g2d::SpriteBatch>();
        batch->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(SCREEN_W), static_cast<float>(SCREEN_H));
        batch->begin();
    }
    ~Frame() {
        if (batch->isDrawing()) batch->end();
        if (shot) shot->dispose();
        batch->dispose();
    }
    ruv::g2d::SpriteBatch& b() { return *batch; }
    void draw(ruv::scene2d::Actor& actor) { actor.draw(*batch, 1); }
    // Ends the batch and reads the frame; pixels are RGBA8888 ints.
    void read() {
        batch->end();
        shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, SCREEN_W, SCREEN_H);
    }
    uint32_t at(int32_t x, int32_t y) const { return static_cast<uint32_t>(shot->getPixel(x, y)); }

private:
    Ref<ruv::g2d::SpriteBatch> batch;
    Ref<ruv::graphics::Pixmap> shot;
};

inline uint32_t red(uint32_t p) { return p >> 24; }
inline uint32_t green(uint32_t p) { return p >> 16 & 255; }
inline uint32_t blue(uint32_t p) { return p >> 8 & 255; }
inline uint32_t alpha(uint32_t p) { return p & 255; }

}  // namespace velmoria::widgets_test
