#pragma once
// Start-up tests on the headless harness: screens that clear their rectangle to one
// colour (at their position, so slides show), loading steps that answer when told,
// and helpers that step frames until something happened (bus deliveries run on the
// dispatcher threads, so a frame may have to be repeated).

#include "app/shell/Utility.h"
#include "tests/support/WaitBudget.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/utils/reflect/Define.h"
#include "tests/shell/fake_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::test {

using ruv::make;
using ruv::Ref;
using ruv::String;

// Clears its rectangle (its stage is the screen in pixels) to its colour every frame;
// reports its loading complete after loadFrames renders.
class ColorScreen : public FakeScreenBase {
public:
    explicit ColorScreen(std::array<float, 3> rgb) : rgb(rgb) {}
    ruv::scene2d::Stage* getStage() override {
        if (!stage) {
            // The world is the frame buffer in pixels.
            auto* g = ruv::backend::Ruv::graphics;
            stage = make<ruv::scene2d::Stage>(make<ruv::scene2d::viewport::ScalingViewport>(
                ruv::scene2d::utils::Scaling::stretch, static_cast<float>(g->getBackBufferWidth()),
                static_cast<float>(g->getBackBufferHeight())));
            mover = make<ruv::scene2d::Actor>();
            stage->addActor(mover);
        }
        return stage.get();
    }
    void setPosition(float x, float y) override {
        getStage();
        mover->setPosition(x, y);
    }
    void addAction(const Ref<ruv::scene2d::Action>& action) override {
        getStage();
        mover->addAction(action);
    }
    void render(float delta) override {
        getStage();
        stage->act(delta);
        auto* gl = ruv::backend::Ruv::gl;
        int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth(), h = ruv::backend::Ruv::graphics->getBackBufferHeight();
        gl->glEnable(ruv::backend::GL20::GL_SCISSOR_TEST);
        gl->glScissor(static_cast<int32_t>(mover->getX()), static_cast<int32_t>(mover->getY()), w, h);
        gl->glClearColor(rgb[0], rgb[1], rgb[2], 1);
        gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        gl->glDisable(ruv::backend::GL20::GL_SCISSOR_TEST);
        if (++renders >= loadFrames && loadingListener) {
            auto l = loadingListener;
            l->loadingComplete();
        }
    }
    void show() override { shown++; }
    // As a real screen, disposing drops its stage's actors and their actions.
    void dispose() override {
        disposed++;
        if (mover) mover->clearActions();
        if (stage) stage->clear();
    }
    bool hasPreloader() override { return preloader; }
    bool hasSoftBackButton() override { return softBack; }
    ruv::graphics::Color getPauseColor() override { return pauseColor; }
    float x() { return getStage(), mover->getX(); }

    std::array<float, 3> rgb;
    Ref<ruv::scene2d::Stage> stage;
    Ref<ruv::scene2d::Actor> mover;
    int renders = 0, loadFrames = 1, shown = 0, disposed = 0;
    bool preloader = false, softBack = false;
    ruv::graphics::Color pauseColor = ruv::graphics::Color::BLACK;
};

struct LoaderScreen : ColorScreen {
    LoaderScreen() : ColorScreen({0, 0, 1}) {}  // blue
};
struct OfficeScreen : ColorScreen {
    OfficeScreen() : ColorScreen({0, 1, 0}) {}  // green
};
struct SavedScreen : ColorScreen {
    SavedScreen() : ColorScreen({1, 0, 0}) {}  // red
};
struct GameScreen : ColorScreen {
    GameScreen() : ColorScreen({1, 1, 0}) {  // yellow
        softBack = true;
        pauseColor = ruv::graphics::Color(0.5f, 0, 0, 1);
        loadFrames = nextLoadFrames;
    }
    // How many frames the next game screens take to load.
    static inline int nextLoadFrames = 1;
};

inline void registerTestScreens() {
    namespace reflect = ruv::utils::reflect;
    reflect::define<LoaderScreen>(u"test.velmoria.LoaderScreen");
    reflect::define<OfficeScreen>(u"test.velmoria.OfficeScreen");
    reflect::define<SavedScreen>(u"test.velmoria.SavedScreen");
    reflect::define<GameScreen>(u"test.velmoria.GameScreen");
    shell::Utility::registerScreen<LoaderScreen>();
    shell::Utility::registerScreen<OfficeScreen>();
    shell::Utility::registerScreen<SavedScreen>();
    shell::Utility::registerScreen<GameScreen>();
}

// A resource manager that answers true once told, and logs its polls.
class FakeStep : public app::Velmoria::LoadingStep {
public:
    FakeStep(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void load(const std::optional<ruv::data::Locale>& locale) override {
        loads++;
        lastLocale = locale;
    }
    bool update() override {
        log->push_back(name);
        return ready;
    }
    void dispose() override { disposes++; }
    std::string name;
    std::vector<std::string>* log;
    bool ready = true;
    int loads = 0, disposes = 0;
    std::optional<ruv::data::Locale> lastLocale;
};

// The frame buffer's size in pixels.
inline int32_t frameWidth() { return ruv::backend::Ruv::graphics->getBackBufferWidth(); }
inline int32_t frameHeight() { return ruv::backend::Ruv::graphics->getBackBufferHeight(); }

// RGB of one pixel of the frame (y from the bottom).
inline std::array<int, 3> pixel(ruv::backend::HeadlessHarness& h, int32_t x, int32_t y) {
    auto p = h.readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2]};
}

// Steps until pred holds (within the frames and WaitBudget's real time), letting the
// dispatcher threads and the timer thread catch up between frames.
inline bool stepUntil(ruv::backend::HeadlessHarness& h, const std::function<bool()>& pred, int frames = 600) {
    const WaitBudget budget(frames);
    for (int i = 0; budget.allows(i); i++) {
        if (pred()) return true;
        h.step();
        ruv::data::Timer::wake();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

}  // namespace velmoria::test
