// The game's entry point: the launcher starts the application object in an SDL window
// (offscreen without a display), with the real storage, resource loaders, asset-pack
// check and synchronisation. The loader screen shows the pack's progress and then serves
// as the login, with the menus above it. Quits on window close, or after
// $VELMORIA_MAX_FRAMES frames (headless runs stop after three seconds unless told
// otherwise).
#include "product/ProductApplication.h"
#include "product/ProductModules.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/reporting/ProductReportOptions.h"
#include "app/shell/SessionLog.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/ProcessExit.h"
#include "app/shell/screen/IVelmoriaScreen.h"
#include "app/velmoria/launcher/Launcher.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g3d/G3dLoaders.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"

#include "platform/app/App.h"
#include "platform/device/Device.h"
#include "platform/foundation/Foundation.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace velmoria {

using namespace ruv;
using namespace ruv::backend;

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

// With VELMORIA_START_MARKS set, says once, on the error output whatever the log
// level, when the first frame is finished, when loading completed, when the login is
// shown (the first finished frame in which the user menu's new-profile row has its
// middle on the screen and a touch there reaches it: a child can see and tap it while
// the menu still slides) and when the login is drawn (the first finished frame in which the row stands where it stood the
// frame before: the slide-in is over). Start measurements read these lines; a child's
// game never looks for the row.
class LoginMarker : public Object {
public:
    void frame(const app::Velmoria& app) {
        if (said_) return;
        if (!first_) {
            first_ = true;
            mark("first frame", true);
        }
        if (app.isLoadingComplete() && !loaded_) {
            loaded_ = true;
            mark("loaded", false);
        }
        std::optional<ruv::math::Vector2> at = rowAt();
        if (at && !shown_ && onScreen(*at)) {
            shown_ = true;
            mark("login shown", true);
        }
        const bool still = at && last_ && at->x == last_->x && at->y == last_->y;
        last_ = at;
        if (!still) return;
        said_ = true;
        mark("login drawn", true);
    }

private:
    // A drawn moment is said once its frame is finished, not when it is issued; with the
    // CPU time the process has spent so far (every thread), which the machine's load
    // bends less than the clock.
    static void mark(const char* what, bool finished) {
        if (finished) Ruv::gl->glFinish();
        timespec cpu{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const long cpuMs = static_cast<long>(cpu.tv_sec) * 1000 + static_cast<long>(cpu.tv_nsec / 1000000);
        platform::foundation::logLine(std::string("[start] ") + what + " at frame " +
                                      std::to_string(Ruv::graphics->getFrameId()) + " cpu " + std::to_string(cpuMs));
    }
    // Where the row is on the stage when a touch there reaches it.
    static std::optional<ruv::math::Vector2> rowAt() {
        auto* stage = app::VelmoriaApplication::getStage();
        if (!stage) return std::nullopt;
        auto* row = stage->getRoot()->findActor(String(menu::UserMenu::NEW_USER_BUTTON));
        if (!row) return std::nullopt;
        ruv::math::Vector2 c(row->getWidth() / 2, row->getHeight() / 2);
        row->localToStageCoordinates(c);
        for (auto* hit = stage->hit(c.x, c.y, true); hit; hit = hit->getParent())
            if (hit == row) return c;
        return std::nullopt;
    }
    static bool onScreen(ruv::math::Vector2 at) {
        app::VelmoriaApplication::getStage()->stageToScreenCoordinates(at);
        return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(Ruv::graphics->getWidth()) &&
               at.y < static_cast<float>(Ruv::graphics->getHeight());
    }
    bool said_ = false;
    bool first_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    std::optional<ruv::math::Vector2> last_;
};

}  // namespace velmoria

// First of all, before the static objects of every module are made (a large share of
// the start): a quit signal at any moment of the start ends it in order.
[[gnu::constructor(101)]] static void installQuitSignalsFirst() { platform::app::Application::installQuitSignals(); }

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


    auto limit = ruv::make<velmoria::FrameLimit>(maxFrames);
    const char* marks = std::getenv("VELMORIA_START_MARKS");
    auto login = marks && *marks ? ruv::make<velmoria::LoginMarker>() : ruv::Ref<velmoria::LoginMarker>();
    velmoria::app::Launcher launcher;
    // Error reports go through the report client; without a DSN in the bundle nothing
    // is sent. Reports wait in "reports" under the build type's local root.
    launcher.filesReady = [](const ruv::String& localPath) {
        velmoria::reporting::install(velmoria::reporting::productReportOptions(localPath.toUtf8()));
    };
    launcher.configure = [limit, login](velmoria::app::Velmoria& app) {
        velmoria::product::configureApplication(app);
        app.services().prepareAfterLoading = [](velmoria::app::Velmoria&) {
            ruv::backend::Ruv::app->log(u"Velmoria", u"loading complete");
        };
        app.frameHook = [limit, login, &app] {
            if (login) login->frame(app);
            limit->frame();
        };
    };
    int status = platform::app::Application::shared().run(launcher);
    velmoria::shell::ProcessExit::runHooks();
    return status;
}
