// The whole product played as a person at a desktop plays it: every click, drag and key
// is an SDL event pushed into the queue that the platform layer reads (the mouse's left
// button, Alt and Shift for the second finger, the right button, the keyboard), none a
// touch put into the engine's input. The product is the launcher's: its flags, the
// generated bundle and pack, a home of the test's own. What a test reads back (screens,
// pieces, the database) it reads from the product.
#pragma once

#include "tests/tour/tour_support.h"

#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "app/velmoria/launcher/Launcher.h"
#include "platform/app/Events.h"
#include "tests/model_db/DbTestSupport.h"

#include <SDL2/SDL_scancode.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmoria::play {

using namespace velmoria::tour;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Button = platform::app::events::Button;
namespace events = platform::app::events;
namespace fs = std::filesystem;

// Every line the engine's logger gets (error lines go on to the tour's check as well).
class AllLines : public ruv::backend::ApplicationLogger {
public:
    explicit AllLines(Ref<ruv::backend::ApplicationLogger> next) : next_(std::move(next)) {}
    void log(const String& tag, const String& message) override { note(tag, message), next_->log(tag, message); }
    void log(const String& tag, const String& message, std::exception_ptr e) override {
        note(tag, message), next_->log(tag, message, e);
    }
    void debug(const String& tag, const String& message) override { note(tag, message), next_->debug(tag, message); }
    void debug(const String& tag, const String& message, std::exception_ptr e) override {
        note(tag, message), next_->debug(tag, message, e);
    }
    void error(const String& tag, const String& message) override { note(tag, message), next_->error(tag, message); }
    void error(const String& tag, const String& message, std::exception_ptr e) override {
        note(tag, message), next_->error(tag, message, e);
    }
    // The lines that name something looked for and not found.
    std::vector<std::string> missing() {
        std::lock_guard lock(lock_);
        std::vector<std::string> out;
        for (const std::string& line : lines_)
            if (line.find("not found") != std::string::npos || line.find("Not found") != std::string::npos)
                out.push_back(line);
        return out;
    }

private:
    void note(const String& tag, const String& message) {
        std::lock_guard lock(lock_);
        lines_.push_back(tag.toUtf8() + ": " + message.toUtf8());
    }
    Ref<ruv::backend::ApplicationLogger> next_;
    std::mutex lock_;
    std::vector<std::string> lines_;
};

class PlayTest : public TourTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmoria_play_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home = pattern;
    }
    void TearDown() override {
        TourTest::TearDown();
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    // The product as the launcher makes it (a soft back button, Escape as back), in that
    // language on the test's home, until the bundled pack and the loaders are done. The
    // engine's whole log is kept from the start on; a full log has the debug lines of a
    // developers' build from the application's first frame on.
    void start(const ruv::data::Locale& locale, bool fullLog = false, int32_t width = 320, int32_t height = 240) {
        ASSERT_NO_FATAL_FAILURE(open(locale, fullLog, width, height));
        ASSERT_TRUE(stepUntil([&] { return app->isLoadingComplete(); }, 3000)) << "the bundled pack and the loaders";
    }
    // Launched, its loggers in place, no frame run yet.
    void open(const ruv::data::Locale& locale, bool fullLog, int32_t width, int32_t height) {
        const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
        ASSERT_TRUE(fs::is_directory(bundle)) << "the generated bundle";
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        ::unsetenv("VELMORIA_ASSETS_URL");
        shell::VelmoriaSettings::services() = {};
        shell::VelmoriaSettings::services().applicationType = applicationType;
        app = make<app::Velmoria>(String(u"release"), locale,
                                  app::Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                  make<shell::LinuxConnectionManager>(), nullptr,
                                  withCamera ? Ref<shell::CameraOpener>(make<shell::LinuxCameraOpener>()) : nullptr,
                                  make<shell::LinuxFileSystemManager>(),
                                  withCamera ? Ref<shell::QRCodeScanner>(make<shell::LinuxQRCodeScanner>()) : nullptr,
                                  String(),
                                  app::Launcher::HAS_SOFT_BACK_BUTTON, app::Launcher::HAS_ALTERNATIVE_CONTROLS, false,
                                  String());
        product::configureApplication(*app);
        ruv::backend::HeadlessOptions options;
        options.device = device;
        options.device.widthPoints = width;
        options.device.heightPoints = height;
        options.home = home;
        harness = std::make_unique<ruv::backend::HeadlessHarness>(app, ruv::backend::IOSApplicationConfiguration{},
                                                                  options);
        harness->launch();
        harness->setFrameNanos(FRAME_NANOS);
        // The application sets its build's level as it is made, on the first frame.
        if (fullLog)
            harness->at(2, [](ruv::backend::HeadlessHarness&) {
                shell::Log::setLoglevel(shell::Log::VelmoriaLogLevel::DEBUG);
            });
        language = locale.getLanguage().toUtf8();
        errors = make<ErrorLines>(Ref<ruv::backend::ApplicationLogger>(harness->app().getApplicationLogger()));
        log = make<AllLines>(Ref<ruv::backend::ApplicationLogger>(errors));
        harness->app().setApplicationLogger(log);
        office = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
        ASSERT_NE(office, nullptr);
        db = (fs::path(home) / "Library/local/.velmoria/data/velmoria.db").string();
    }

    template <class S>
    S* current() {
        return dynamic_cast<S*>(app::VelmoriaApplication::getActualScreen().get());
    }

    // ---- the mouse and the keyboard, as SDL events ---------------------------------

    // A point of the view (points) in window pixels.
    static int32_t px(float points) {
        return static_cast<int32_t>(std::lround(points * platform::device::current().scale));
    }
    void press(const ruv::math::Vector2& p, Button button = Button::Left) {
        events::mouseMove(px(p.x), px(p.y));
        events::mouseDown(px(p.x), px(p.y), button);
    }
    void moveTo(const ruv::math::Vector2& p) { events::mouseMove(px(p.x), px(p.y)); }
    void release(const ruv::math::Vector2& p, Button button = Button::Left) {
        events::mouseUp(px(p.x), px(p.y), button);
    }
    // A click: the button down for a frame.
    void click(const ruv::math::Vector2& p) {
        press(p);
        stepOnce();
        release(p);
        stepOnce();
    }
    void clickActor(ruv::scene2d::Actor& actor) {
        const auto local = reachPoint(actor);
        click(onView(actor, local ? local->x : actor.getWidth() / 2, local ? local->y : actor.getHeight() / 2));
    }
    // Clicks the named actor once it stands still within reach.
    bool clickNamed(const String& name, int frames = 600) {
        ruv::scene2d::Actor* a = nullptr;
        test::StandingWatch watch;
        if (!stepUntil([&] {
                a = named(name);
                return watch.standsInReach(a, a && reachable(*a));
            }, frames))
            return false;
        clickActor(*a);
        return true;
    }
    // The left button held along the points of the view, a frame for each.
    void dragAlong(const std::vector<ruv::math::Vector2>& points) {
        press(points.front());
        stepOnce();
        for (size_t i = 1; i < points.size(); ++i) {
            moveTo(points[i]);
            stepOnce();
        }
        release(points.back());
        stepOnce();
    }
    static std::vector<ruv::math::Vector2> line(ruv::math::Vector2 from, ruv::math::Vector2 to, int steps) {
        std::vector<ruv::math::Vector2> out;
        for (int i = 0; i <= steps; ++i)
            out.emplace_back(from.x + (to.x - from.x) * float(i) / float(steps),
                             from.y + (to.y - from.y) * float(i) / float(steps));
        return out;
    }
    // The mouse swipes across the view from right to left at its middle height.
    void swipeLeftByMouse() {
        auto* g = ruv::backend::Ruv::graphics;
        const float w = float(g->getWidth()), y = float(g->getHeight()) / 2;
        dragAlong(line({w * 0.8f, y}, {w * 0.2f, y}, 8));
        step(30);
    }
    void key(int32_t usage) {
        events::keyDown(usage);
        stepOnce();
        events::keyUp(usage);
        stepOnce();
    }
    // The centre of the window, in points of the view.
    static ruv::math::Vector2 windowCentre() {
        auto* g = ruv::backend::Ruv::graphics;
        return {float(g->getWidth()) / 2, float(g->getHeight()) / 2};
    }
    static ruv::math::Vector2 toView(ruv::scene2d::Stage& stage, ruv::math::Vector2 p) {
        stage.stageToScreenCoordinates(p);
        return p;
    }
    static ruv::math::Vector2 toStage(ruv::scene2d::Stage& stage, ruv::math::Vector2 p) {
        stage.screenToStageCoordinates(p);
        return p;
    }

    // ---- places --------------------------------------------------------------------

    // A click on an object of the office picture: the middle of its painted area that the
    // view shows, as the office's own listener reads clicks.
    void clickOffice(screens::gamemenu::OfficeObject object) {
        auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
        ASSERT_NE(officeScreen, nullptr);
        ruv::scene2d::Actor* picture = nullptr;
        ruv::math::Vector2 middle = toStage(*screenStage(), windowCentre());
        for (auto* h = screenStage()->hit(middle.x, middle.y, true); h && !picture; h = h->getParent())
            if (h->getListeners().size > 0) picture = h;
        ASSERT_NE(picture, nullptr) << "the office's listener";
        const float sw = officeScreen->getSceneWidth(), sh = officeScreen->getSceneOuterHeight();
        float sx = 0, sy = 0;
        int n = 0;
        for (float y = 0; y < sh; y += sh / 60)
            for (float x = 0; x < sw; x += sw / 60) {
                ruv::math::Vector2 p(x, y);
                picture->localToStageCoordinates(p);
                if (officeScreen->getTouchedObject(x, y) == object && visible(*screenStage(), p.x, p.y)) {
                    sx += p.x;
                    sy += p.y;
                    ++n;
                }
            }
        ASSERT_GT(n, 0) << "the object is on the view";
        click(toView(*screenStage(), {sx / float(n), sy / float(n)}));
    }

    // On the office: its help closed when it shows.
    void closeOfficeHelp() {
        auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
        ASSERT_NE(officeScreen, nullptr);
        step(60);
        if (!officeScreen->getHelpOverlayGroup() || !officeScreen->getHelpOverlayGroup()->isVisible()) return;
        ASSERT_TRUE(clickNamed(String(screens::gamemenu::OfficeMenuScreen::TOGGLE_HELP_OVERLAY_BUTTON_NAME)));
        ASSERT_TRUE(stepUntil([&] { return !officeScreen->getHelpOverlayGroup()->isVisible(); }, 300))
            << "the help closed";
    }

    // On a screen, its transition over, a game's preloader page read and closed by a click.
    bool arriveAt(const ruv::Class& screen, int frames = 3000) {
        return stepUntil([&] {
            auto* button =
                dynamic_cast<ui::StandardVelmoriaButton*>(named(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
            if (button && button->isEnabled() && button->isVisible() && reachable(*button)) clickActor(*button);
            return settledOn(&screen);
        }, frames);
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(db, sql); }

    std::string home, db;
    Ref<AllLines> log;
    // The device the product starts on, at the size the start gives: a point a pixel
    // unless a test picks another machine and scale (a phone's density puts its screen
    // under the small-size threshold, a tablet's at scale 2 over it).
    platform::device::DeviceConfig device = [] {
        platform::device::DeviceConfig d = ruv::backend::HeadlessHarness::smallDevice();
        d.scale = 1;
        return d;
    }();
    // The platform the settings report (none: the application's, iOS); a test may ask
    // for the desktop's rows and controls.
    std::optional<ruv::backend::Application::ApplicationType> applicationType;
    // The launcher's camera and QR-code scanner (they read image files), as the game
    // gets them; none by default.
    bool withCamera = false;
};

}  // namespace velmoria::play
