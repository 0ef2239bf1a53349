// Bus threads and the main thread: change requests never hold a dispatcher, so with the
// main loop paused a DimmerControlEvent still reaches the dimmer; the back key's
// claiming rule over open dialogs, an open menu and the screen, including two dialogs
// acting on one press.

#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/velmoria/ScreenDimmer.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"

#include <condition_variable>
#include <memory>

namespace velmoria::app::test_dispatch_mt {
namespace {

using namespace velmoria::test;
namespace reflect = ruv::utils::reflect;
using BBP = VelmoriaApplication::BackButtonPressed;

// Records what it handled; waits with a deadline.
struct Probe : ruv::Object {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> seen;
    void note(const std::string& s) {
        std::lock_guard lock(m);
        seen.push_back(s);
        cv.notify_all();
    }
    bool waitFor(size_t n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return seen.size() >= n; });
    }
    void onDimmer(Ref<shell::bus::event::DimmerControlEvent> e) { note(e->isDim() ? "dim" : "undim"); }
};

// The application with the test screens, launched headless and loaded.
struct LoadedApp {
    LoadedApp() {
        registerTestScreens();
        shell::VelmoriaSettings::services() = {};
        std::string prefs = folder.path();
        shell::VelmoriaSettings::services().preferences = [prefs](const String& name) {
            return Ref<ruv::backend::Preferences>(
                ruv::backend::IOSPreferences::open(prefs + "/" + name.toUtf8() + ".plist"));
        };
        app = ruv::make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"), Velmoria::SQLConnectionType{},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String());
        app->services().loaderScreen = &ruv::Class::of<LoaderScreen>();
        harness = std::make_unique<ruv::backend::HeadlessHarness>(app);
        harness->launch();
    }
    ~LoadedApp() {
        harness.reset();
        shell::VelmoriaSettings::services() = {};
    }
    // The screen shown, by its simple name, and whether no change is under way.
    static std::string screenName() {
        const ruv::Class* c = VelmoriaApplication::getActualScreenClass();
        return c ? c->getSimpleName().toUtf8() : std::string("none");
    }
    bool settled() const { return !app->isTransitionRunning(); }

    test::TempFolder folder;
    Ref<Velmoria> app;
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;
};

TEST(Dispatch, PausedMainLoopDoesNotStopTheDimmer) {
    LoadedApp l;
    ASSERT_TRUE(stepUntil(*l.harness, [&] { return l.app->isLoadingComplete(); }));
    reflect::define<Probe>(u"test.dispatch.Probe")
        .method(u"onDimmer", &Probe::onDimmer, reflect::Modifier::Public, {shell::bus::handler()});
    auto probe = ruv::make<Probe>();
    auto& bus = shell::bus::ApplicationBus::getInstance();
    bus.subscribe(probe);
    // The main loop does not step from here: two change requests, then the dimmer.
    bus.publishAsync(ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<GameScreen>(),
                                                            &VelmoriaApplication::ScreenTransaction::FADE));
    bus.publishAsync(ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<SavedScreen>(),
                                                            &VelmoriaApplication::ScreenTransaction::FADE));
    bus.publishAsync(ruv::make<shell::bus::event::DimmerControlEvent>(true));
    EXPECT_TRUE(probe->waitFor(1));
    // Once the loop runs again the newer change wins, whichever dispatcher handed over
    // first and in whichever frame.
    EXPECT_TRUE(stepUntil(*l.harness, [&] {
        return VelmoriaApplication::getActualScreenClass() == &ruv::Class::of<SavedScreen>() && l.settled();
    }, 2000)) << LoadedApp::screenName();
    bus.unsubscribe(probe);
}

// The two dispatchers hand changes to the main thread in any order and any frame: an
// older change that arrives after a newer one was applied must not undo it.
TEST(Dispatch, ChangesApplyInPublicationOrderAcrossFrames) {
    LoadedApp l;
    ASSERT_TRUE(stepUntil(*l.harness, [&] { return l.app->isLoadingComplete(); }));
    struct Case {
        const char* name;
        bool olderFirst;    // which of the two arrives first
        bool sameFrame;     // both before one frame, or the second after the first applied
        std::vector<std::string> shown;  // the screens shown in turn
    } cases[] = {
        {"in order, one frame", true, true, {"GameScreen", "SavedScreen"}},
        {"in order, frames apart", true, false, {"GameScreen", "SavedScreen"}},
        {"reversed, one frame", false, true, {"GameScreen", "SavedScreen"}},
        {"reversed, frames apart", false, false, {"SavedScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start each case from the office.
        l.app->handleChangeScreenEvent(ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<OfficeScreen>(), nullptr));
        ASSERT_TRUE(stepUntil(*l.harness, [&] { return LoadedApp::screenName() == "OfficeScreen" && l.settled(); }));
        auto older = ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<GameScreen>(),
                                                            &VelmoriaApplication::ScreenTransaction::FADE);
        auto newer = ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<SavedScreen>(),
                                                            &VelmoriaApplication::ScreenTransaction::FADE);
        std::vector<std::string> shown;
        auto note = [&] {
            std::string s = LoadedApp::screenName();
            if (s != "OfficeScreen" && (shown.empty() || shown.back() != s)) shown.push_back(s);
        };
        l.app->handleChangeScreenEvent(c.olderFirst ? older : newer);
        if (!c.sameFrame) {
            ASSERT_TRUE(stepUntil(*l.harness, [&] { return note(), LoadedApp::screenName() != "OfficeScreen"; }));
        }
        l.app->handleChangeScreenEvent(c.olderFirst ? newer : older);
        EXPECT_TRUE(stepUntil(*l.harness, [&] {
            note();
            return LoadedApp::screenName() == "SavedScreen" && l.settled();
        }, 2000)) << LoadedApp::screenName();
        for (int i = 0; i < 5; i++) {
            l.harness->step();
            note();
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// A back-key handler at a priority that acts only while open.
struct BackHandler : ruv::Object {
    BackHandler(std::string name, int priority, std::vector<std::string>* log, std::mutex* m)
        : name(std::move(name)), priority(priority), log(log), m(m) {}
    void handle(Ref<BBP> e) {
        if (!open || !e->shouldProcess(priority)) return;
        e->setProcessWithPriority(priority);
        std::lock_guard lock(*m);
        log->push_back(name);
        if (name != "screen") open = false;  // dialogs hide, the menu closes
    }
    std::string name;
    int priority;
    std::vector<std::string>* log;
    std::mutex* m;
    std::atomic<bool> open{true};
};

TEST(Dispatch, BackKeyGoesToTheTopmostOpenLayer) {
    reflect::define<BackHandler>(u"test.dispatch.BackHandler");
    // Subscribed per priority: the handler's priority is part of its declaration.
    struct Dialog : BackHandler {
        using BackHandler::BackHandler;
    };
    struct Menu : BackHandler {
        using BackHandler::BackHandler;
    };
    struct ScreenBack : BackHandler {
        using BackHandler::BackHandler;
    };
    reflect::define<Dialog>(u"test.dispatch.Dialog")
        .base<BackHandler>()
        .method(u"handle", &Dialog::handle, reflect::Modifier::Public, {shell::bus::handler()->withPriority(20)});
    reflect::define<Menu>(u"test.dispatch.Menu")
        .base<BackHandler>()
        .method(u"handle", &Menu::handle, reflect::Modifier::Public, {shell::bus::handler()->withPriority(10)});
    reflect::define<ScreenBack>(u"test.dispatch.ScreenBack")
        .base<BackHandler>()
        .method(u"handle", &ScreenBack::handle, reflect::Modifier::Public, {shell::bus::handler()->withPriority(0)});
    registerApplicationClasses();

    struct Case {
        const char* name;
        int dialogs;
        bool menu;
        std::vector<std::vector<std::string>> presses;  // what acts on each press, sorted
    } cases[] = {
        {"dialog and menu", 1, true, {{"dialog0"}, {"menu"}, {"screen"}}},
        {"two dialogs on one press", 2, true, {{"dialog0", "dialog1"}, {"menu"}, {"screen"}}},
        {"menu only", 0, true, {{"menu"}, {"screen"}}},
        {"screen only", 0, false, {{"screen"}, {"screen"}}},
    };
    auto& bus = shell::bus::ApplicationBus::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        std::mutex m;
        std::vector<Ref<BackHandler>> handlers;
        for (int i = 0; i < c.dialogs; i++)
            handlers.push_back(ruv::make<Dialog>("dialog" + std::to_string(i), 20, &log, &m));
        if (c.menu) handlers.push_back(ruv::make<Menu>("menu", 10, &log, &m));
        handlers.push_back(ruv::make<ScreenBack>("screen", 0, &log, &m));
        for (auto& h : handlers) bus.subscribe(h);
        for (const auto& expected : c.presses) {
            log.clear();
            // Delivered synchronously here to read the outcome of exactly one press.
            bus.publish(ruv::make<BBP>());
            std::lock_guard lock(m);
            std::vector<std::string> got = log;
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected);
        }
        for (auto& h : handlers) bus.unsubscribe(h);
    }
}

}  // namespace
}  // namespace velmoria::app::test_dispatch_mt
