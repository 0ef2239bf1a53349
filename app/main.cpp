// The game's entry point: the launcher starts the application object in an SDL window
// (offscreen without a display), with the real storage, resource loaders, asset-pack
// check and synchronisation. Until the menus exist, a plain loader screen stands in
// for the real one, so the application stops at the loader. Quits on window close, or after
// $VELMORIA_MAX_FRAMES frames (headless runs stop after three seconds unless told
// otherwise).
#include "app/product/ProductModules.h"
#include "app/reporting/VelmoriaBeaconIntegration.h"
#include "app/shell/SessionLog.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/ProcessExit.h"
#include "app/shell/screen/IVelmoriaScreen.h"
#include "app/velmoria/ProductServices.h"
#include "app/velmoria/launcher/Launcher.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g3d/G3dLoaders.h"
#include "engine/utils/reflect/Define.h"

#include "platform/app/App.h"
#include "platform/device/Device.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace velmoria {

using namespace ruv;
using namespace ruv::backend;

// Fills the screen with the loader's background colour; loaded at once.
class StandInLoaderScreen : public shell::IVelmoriaScreen {
public:
    InputProcessor* getInputProcessor() override { return nullptr; }
    graphics::Color getPauseColor() override { return graphics::Color::BLACK; }
    void show() override {}
    void hide() override {}
    void resize(int32_t, int32_t) override {}
    void render(float) override {
        graphics::Color c = shell::VelmoriaSettings::getDefaultBackgroundColor();
        Ruv::gl->glClearColor(c.r, c.g, c.b, c.a);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        if (listener_) {
            auto l = listener_;
            l->loadingComplete();
        }
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
    bool hasSoftBackButton() override { return false; }
    void setInitialState(const Ref<shell::ScreenState>&) override {}
    scene2d::Stage* getStage() override { return nullptr; }
    void setPosition(float, float) override {}
    void addAction(const Ref<scene2d::Action>&) override {}
    bool isLoadAsync() override { return false; }
    const EnumBase* getStorageType() override { return nullptr; }
    bool hasPreloader() override { return false; }
    String preparePreloaderAtlasPath() override { return {}; }
    String preparePreloaderSpeechPath() override { return {}; }
    void preparePreloaderContent(float, float, const Ref<Object>&, utils::Array<Ref<Object>>&) override {}
    bool preloaderHasSpeech() override { return false; }
    void playPreloaderSpeech(const Ref<Music>&) override {}
    void performScreenVisible() override { Ruv::app->log(u"Velmoria", u"loader screen visible"); }
    void setLoadingListener(const Ref<LoadingListener>& l) override { listener_ = l; }
    void resetLoadingListener() override { listener_ = nullptr; }
    bool handleScreenExit(IVelmoriaScreen*, const Ref<Runnable>&) override { return false; }
    void triggerScenarioStepEvent(const String&) override {}
    bool canResetState() override { return false; }

private:
    Ref<LoadingListener> listener_;
};

// Ends headless runs after a number of frames.
class FrameLimit : public Object {
public:
    explicit FrameLimit(int64_t maxFrames) : maxFrames_(maxFrames) {}
    void frame() {
        if (maxFrames_ > 0 && Ruv::graphics->getFrameId() + 1 >= maxFrames_)
            platform::app::Application::shared().requestQuit();
    }

private:
    int64_t maxFrames_;
};

}  // namespace velmoria

int main() {
    // Every asset manager the game makes reads 3D models and effects; the loaders are
    // registered once, before any thread starts.
    ruv::g3d::registerDefaultLoaders();
    velmoria::product::registerProductModules();

    bool headless = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    int64_t maxFrames = headless ? 180 : 0;
    if (const char* m = std::getenv("VELMORIA_MAX_FRAMES")) maxFrames = std::atoll(m);

    // A first-generation iPad at one pixel per point fits a desktop screen.
    platform::device::DeviceConfig device;
    device.scale = 1;
    device.machine = "iPad2,1";
    platform::device::configure(device);

    ruv::utils::reflect::define<velmoria::StandInLoaderScreen>(u"cz.pelnor.velmoria.menu.LoaderScreen");
    velmoria::shell::Utility::registerScreen<velmoria::StandInLoaderScreen>();

    auto limit = ruv::make<velmoria::FrameLimit>(maxFrames);
    velmoria::app::Launcher launcher;
    // Error reports go through the report client; without a DSN in the bundle nothing
    // is sent. Reports wait in "reports" under the build type's local root.
    launcher.filesReady = [](const ruv::String& localPath) {
        using Opt = std::optional<std::string>;
        const velmoria::shell::BuildType& type = velmoria::shell::VelmoriaSettings::getInstance()->getBuildType();
        velmoria::reporting::IntegrationOptions o;
        o.reportsFolder = localPath.toUtf8() + velmoria::shell::SessionLog::localRootStoragePath(type).toUtf8() + "reports";
        o.bufferRoot = localPath.toUtf8();
        o.platform = [] { return Opt("iOS"); };
        o.buildType = [&type] { return Opt(type.getKey().toUpperCase().toUtf8()); };
        o.language = [] {
            const auto* locale = velmoria::shell::VelmoriaSettings::getInstance()->getLocaleDefinition();
            return locale ? Opt(locale->getLocaleKey().toUtf8()) : Opt();
        };
        o.environmentOptions = &type != &velmoria::shell::BuildType::RELEASE;
        velmoria::reporting::install(std::move(o));
    };
    launcher.configure = [limit](velmoria::app::Velmoria& app) {
        app.services().loaderScreen = &ruv::Class::of<velmoria::StandInLoaderScreen>();
        app.services().initialScreen = &ruv::Class::of<velmoria::StandInLoaderScreen>();
        velmoria::app::ProductServices::install(app);
        app.services().prepareAfterLoading = [](velmoria::app::Velmoria&) {
            ruv::backend::Ruv::app->log(u"Velmoria", u"loading complete");
        };
        app.frameHook = [limit] { limit->frame(); };
    };
    int status = platform::app::Application::shared().run(launcher);
    velmoria::shell::ProcessExit::runHooks();
    return status;
}
