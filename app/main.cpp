// The game's entry point. Until the application shell exists it runs a small
// application through the whole lifecycle on the engine's backend: a window (or
// the offscreen driver when there is no display) whose colour follows time and
// touches. Quits on window close, Escape, or after $VELMORIA_MAX_FRAMES frames
// (headless runs stop after three seconds unless told otherwise).
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSApplication.h"
#include "engine/backend_ios/ios/IOSGraphics.h"
#include "engine/utils/lang/Numbers.h"

#include "platform/app/App.h"
#include "platform/device/Device.h"

#include <cmath>
#include <cstdlib>

namespace velmoria {

using namespace ruv;
using namespace ruv::backend;

class Demo : public ApplicationListener {
public:
    explicit Demo(int64_t maxFrames) : maxFrames_(maxFrames) {}

    void create() override {
        Ruv::app->log(u"Velmoria", u"create: " + Ruv::graphics->getGLVersion()->getDebugVersionString().replace(u'\n', u' '));
        class Touches : public InputAdapter {
        public:
            explicit Touches(Demo& d) : d_(d) {}
            bool touchDown(int32_t x, int32_t y, int32_t, int32_t) override {
                d_.tint_ = static_cast<float>(x) / static_cast<float>(Ruv::graphics->getWidth());
                d_.shade_ = static_cast<float>(y) / static_cast<float>(Ruv::graphics->getHeight());
                return true;
            }
            bool keyDown(int32_t key) override {
                if (key == Keys::ESCAPE) platform::app::Application::shared().requestQuit();
                return true;
            }

        private:
            Demo& d_;
        };
        Ruv::input->setInputProcessor(make<Touches>(*this));
    }
    void resize(int32_t width, int32_t height) override {
        Ruv::app->log(u"Velmoria", u"resize " + num::toString(width) + u"x" + num::toString(height));
    }
    void render() override {
        time_ += Ruv::graphics->getDeltaTime();
        float pulse = 0.5f + 0.5f * std::sin(time_ * 2.0f);
        Ruv::gl->glClearColor(0.1f + 0.5f * tint_, 0.2f + 0.3f * pulse, 0.3f + 0.5f * shade_, 1.0f);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        if (maxFrames_ > 0 && Ruv::graphics->getFrameId() + 1 >= maxFrames_)
            platform::app::Application::shared().requestQuit();
    }
    void pause() override { Ruv::app->log(u"Velmoria", u"pause"); }
    void resume() override { Ruv::app->log(u"Velmoria", u"resume"); }
    void dispose() override {
        Ruv::app->log(u"Velmoria", u"dispose after " + num::toString(Ruv::graphics->getFrameId() + 1) + u" frames");
    }

private:
    int64_t maxFrames_;
    float time_ = 0;
    float tint_ = 0.5f, shade_ = 0.5f;
};

class Launcher : public IOSApplication::Delegate {
public:
    explicit Launcher(int64_t maxFrames) : maxFrames_(maxFrames) {}
    Ref<IOSApplication> createApplication() override {
        IOSApplicationConfiguration config;
        config.orientationPortrait = false;
        config.hdpiMode = HdpiMode::Pixels;
        return make<IOSApplication>(make<Demo>(maxFrames_), config);
    }

private:
    int64_t maxFrames_;
};

}  // namespace velmoria

int main() {
    bool headless = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    int64_t maxFrames = headless ? 180 : 0;
    if (const char* m = std::getenv("VELMORIA_MAX_FRAMES")) maxFrames = std::atoll(m);

    // A first-generation iPad at one pixel per point fits a desktop screen.
    platform::device::DeviceConfig device;
    device.scale = 1;
    device.machine = "iPad2,1";
    platform::device::configure(device);

    velmoria::Launcher launcher(maxFrames);
    return platform::app::Application::shared().run(launcher);
}
