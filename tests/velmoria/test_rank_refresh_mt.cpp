// The ranks' refresh at the end of loading runs on a worker while the loader screen
// keeps drawing (a first start after an upgrade replays every child's games): loading
// completes only after it, the main thread gets its own part afterwards, and a quit
// during the refresh stops it at its next page and waits for it within a limit.

#include "app/shell/platform/LinuxPlatformManagers.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace velmoria::app::test_rank_refresh_mt {
namespace {

using namespace velmoria::test;
using ruv::backend::HeadlessHarness;

// A refresh held until the test lets it go or the application asks it to stop: a
// replay as long as the test wants.
struct HeldRefresh {
    std::mutex lock;
    std::condition_variable changed;
    bool letGo = false, running = false, ended = false, sawStop = false;
    std::thread::id thread;

    void run(const std::atomic<bool>& stop) {
        std::unique_lock lk(lock);
        thread = std::this_thread::get_id();
        running = true;
        changed.notify_all();
        // The replay's pages: each looks at the stop, as the manager's does.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!letGo && !stop.load() && std::chrono::steady_clock::now() < until)
            changed.wait_for(lk, std::chrono::milliseconds(5));
        sawStop = stop.load();
        ended = true;
        changed.notify_all();
    }
    void release() {
        std::lock_guard lk(lock);
        letGo = true;
        changed.notify_all();
    }
    bool waitRunning() {
        std::unique_lock lk(lock);
        return changed.wait_for(lk, std::chrono::seconds(20), [&] { return running; });
    }
};

class RankRefreshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestScreens(); }
    void SetUp() override {
        shell::VelmoriaSettings::services() = {};
        std::string prefs = prefsFolder.path();
        shell::VelmoriaSettings::services().preferences = [prefs](const String& name) {
            return Ref<ruv::backend::Preferences>(
                ruv::backend::IOSPreferences::open(prefs + "/" + name.toUtf8() + ".plist"));
        };
        app = ruv::make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"),
                                  Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String());
        Velmoria::Services& s = app->services();
        for (Ref<Velmoria::LoadingStep>* slot : {&s.steps.fonts, &s.steps.internalSounds, &s.steps.internalTextures,
                                                  &s.steps.texts, &s.steps.avatars, &s.steps.assetsPack,
                                                  &s.steps.externalSounds, &s.steps.atlases})
            *slot = ruv::make<FakeStep>("step", &polls);
        s.loaderScreen = &ruv::Class::of<LoaderScreen>();
        s.initialScreen = &ruv::Class::of<OfficeScreen>();
        s.openDatabase = [](const Velmoria::SQLConnectionType&, bool) {};
        s.refreshRanks = [this](const std::atomic<bool>& stop) { held.run(stop); };
        s.ranksRefreshed = [this] {
            afterThread = std::this_thread::get_id();
            std::lock_guard lk(held.lock);
            refreshedAfterEnd = held.ended;
        };
        harness = std::make_unique<HeadlessHarness>(app);
        harness->launch();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        harness.reset();
        shell::VelmoriaSettings::services() = {};
    }

    test::TempFolder prefsFolder;
    Ref<Velmoria> app;
    std::unique_ptr<HeadlessHarness> harness;
    std::vector<std::string> polls;
    HeldRefresh held;
    std::thread::id mainThread, afterThread;
    bool refreshedAfterEnd = false;
};

TEST_F(RankRefreshTest, TheLoaderKeepsDrawingWhileTheRanksRefreshOnAWorker) {
    harness->step();
    ASSERT_TRUE(held.waitRunning());
    EXPECT_NE(held.thread, mainThread);
    // Frames go on, the loader stays, loading is not complete.
    for (int i = 0; i < 30; ++i) harness->step();
    EXPECT_FALSE(app->isLoadingComplete());
    EXPECT_EQ(VelmoriaApplication::getActualScreenClass(), &ruv::Class::of<LoaderScreen>());
    EXPECT_EQ(pixel(*harness, frameWidth() / 2, frameHeight() / 2), (std::array<int, 3>{0, 0, 255}));
    held.release();
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }));
    // The main thread's part came after the refresh had ended.
    EXPECT_EQ(afterThread, mainThread);
    EXPECT_TRUE(refreshedAfterEnd);
    EXPECT_FALSE(held.sawStop);
}

TEST_F(RankRefreshTest, AQuitDuringTheRefreshStopsItAndWaitsForIt) {
    harness->step();
    ASSERT_TRUE(held.waitRunning());
    harness->step(5);
    harness.reset();
    // Asked to stop, it ended before the application was gone (let go it never was).
    std::lock_guard lk(held.lock);
    EXPECT_TRUE(held.ended);
    EXPECT_TRUE(held.sawStop);
    EXPECT_EQ(afterThread, std::thread::id());
}

}  // namespace
}  // namespace velmoria::app::test_rank_refresh_mt
