#pragma once
// Scene-graph tests: one headless application per test program (made on first use,
// ended after the last test), a stage whose world is the screen in pixels (stage y
// up, screen y down), touch helpers in stage coordinates, an input listener that
// logs what reaches it, and an actor that fills its bounds with its colour.

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/utils/lang/String.h"
#include "tests/support/GLErrorCheck.h"
#include "tests/support/NullListener.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ruv::test {

// The running application, shared by every test of the program.
inline backend::HeadlessHarness& sceneHarness() {
    static backend::HeadlessHarness* harness = nullptr;
    if (!harness) {
        harness = new backend::HeadlessHarness(make<NullListener>());
        harness->launch();
        harness->step();
        GLErrorCheck::install();
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                delete harness;
                harness = nullptr;
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *harness;
}

// Screen size in pixels as the stage sees it.
inline int32_t screenWidth() { return backend::Ruv::graphics->getWidth(); }
inline int32_t screenHeight() { return backend::Ruv::graphics->getHeight(); }

// A 1x1 white texture, for actors that fill rectangles.
inline Ref<graphics::Texture> whiteTexture() {
    static Ref<graphics::Texture>* texture = nullptr;
    if (!texture) {
        auto pixmap = make<graphics::Pixmap>(1, 1, graphics::Pixmap::Format::RGBA8888);
        pixmap->drawPixel(0, 0, static_cast<int32_t>(0xffffffffu));
        texture = new Ref<graphics::Texture>(make<graphics::Texture>(pixmap));
        pixmap->dispose();
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                (*texture)->dispose();
                delete texture;
                texture = nullptr;
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *texture;
}

// Fills its bounds (scaled and rotated about its origin) with its colour times the
// parent alpha.
class ColorActor : public scene2d::Actor {
public:
    void draw(g2d::Batch& batch, float parentAlpha) override {
        const graphics::Color& c = getColor();
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        g2d::TextureRegion region(whiteTexture());
        batch.draw(region, getX(), getY(), getOriginX(), getOriginY(), getWidth(), getHeight(), getScaleX(),
                   getScaleY(), getRotation());
        batch.setColor(1, 1, 1, 1);
        draws++;
    }
    int32_t draws = 0;
};

// Any event listener from a lambda.
template <class F>
class FnListener : public scene2d::EventListener {
public:
    explicit FnListener(F f) : f(std::move(f)) {}
    bool handle(scene2d::Event& event) override { return f(event); }
    F f;
};
template <class F>
Ref<scene2d::EventListener> listenerOf(F f) {
    return make<FnListener<F>>(std::move(f));
}

// Logs "<name>:<type>[ capture]" for each input event reaching it.
class LogListener : public scene2d::InputListener {
public:
    LogListener(std::vector<std::string>* log, std::string name, bool acceptTouch = true)
        : log(log), name(std::move(name)), acceptTouch(acceptTouch) {}

    bool handle(scene2d::Event& event) override {
        if (auto* input = dynamic_cast<scene2d::InputEvent*>(&event)) {
            std::string entry = name + ":" + input->toString().toUtf8();
            if (event.isCapture()) entry += " capture";
            log->push_back(entry);
        }
        return InputListener::handle(event);
    }
    bool touchDown(scene2d::InputEvent&, float x, float y, int32_t, int32_t) override {
        lastX = x;
        lastY = y;
        return acceptTouch;
    }
    void touchUp(scene2d::InputEvent& event, float x, float y, int32_t, int32_t) override {
        lastX = x;
        lastY = y;
        if (event.isTouchFocusCancel()) cancels++;
    }
    void touchDragged(scene2d::InputEvent&, float x, float y, int32_t) override {
        lastX = x;
        lastY = y;
    }
    bool keyDown(scene2d::InputEvent&, int32_t) override { return acceptKeys; }
    bool scrolled(scene2d::InputEvent&, float, float, float, float) override { return true; }

    std::vector<std::string>* log;
    std::string name;
    bool acceptTouch;
    bool acceptKeys = true;
    float lastX = NAN, lastY = NAN;
    int32_t cancels = 0;
};

// A stage whose world is the screen in pixels.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        sceneHarness();
        scene2d::Stage::debug = false;
        auto viewport = make<scene2d::viewport::ScalingViewport>(
            scene2d::utils::Scaling::stretch, static_cast<float>(screenWidth()), static_cast<float>(screenHeight()),
            make<graphics::OrthographicCamera>());
        stage = make<scene2d::Stage>(viewport);
    }
    void TearDown() override {
        if (stage) stage->dispose();
        stage = nullptr;
        scene2d::Stage::debug = false;
    }

    // The screen pixel (y down) of a stage point; whole stage units map exactly.
    static int32_t screenX(float stageX) { return static_cast<int32_t>(std::lround(stageX)); }
    static int32_t screenY(float stageY) { return screenHeight() - static_cast<int32_t>(std::lround(stageY)); }

    bool touchDown(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        return stage->touchDown(screenX(x), screenY(y), pointer, button);
    }
    bool touchDragged(float x, float y, int32_t pointer = 0) {
        return stage->touchDragged(screenX(x), screenY(y), pointer);
    }
    bool touchUp(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        return stage->touchUp(screenX(x), screenY(y), pointer, button);
    }

    // An actor with bounds, added to parent (or the root).
    template <class T = scene2d::Actor>
    Ref<T> addActor(float x, float y, float w, float h, const char16_t* name = nullptr,
                    scene2d::Group* parent = nullptr) {
        auto actor = make<T>();
        actor->setBounds(x, y, w, h);
        if (name) actor->setName(String(name));
        if (parent)
            parent->addActor(actor);
        else
            stage->addActor(actor);
        return actor;
    }

    // RGBA of the back-buffer pixel at stage point (x, y) (back buffer rows bottom up).
    uint32_t pixelAt(float x, float y) {
        const float scale = static_cast<float>(backend::Ruv::graphics->getBackBufferWidth()) /
                            static_cast<float>(screenWidth());
        const int32_t px = static_cast<int32_t>(std::floor(x * scale));
        const int32_t py = static_cast<int32_t>(std::floor(y * scale));
        auto rgba = sceneHarness().readPixels(px, py, 1, 1);
        return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | uint32_t(rgba[3]);
    }
    static void clearScreen() {
        backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    }

    Ref<scene2d::Stage> stage;
    std::vector<std::string> log;
};

}  // namespace ruv::test
