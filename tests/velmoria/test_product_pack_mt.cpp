// The pack step's manager against the bus's termination handler: a manager replaced by
// a new loading is released on the main thread, outside the lock the handler takes to
// find the current load, and never by the handler on a dispatcher thread. The old
// manager's task is held in the free-space query, so its destructor waits for it.

#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/velmoria/ProductServices.h"
#include "tests/support/Latch.h"
#include "tests/support/NullListener.h"
#include "tests/velmoria/velmoria_test_support.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>

namespace velmoria::app {
namespace {

using namespace std::chrono_literals;
using namespace velmoria::test;
namespace fs = std::filesystem;

// The pack task's free-space query runs `onQuery` (on the task's thread), then answers
// "no space".
class QueriedSpace : public shell::IFileSystemManager {
public:
    std::function<void()> onQuery;
    Latch answered;
    std::optional<int64_t> getSpaceAvailable(const String&) override {
        if (onQuery) onQuery();
        answered.open();
        return 0;
    }
};

class Wifi : public shell::IConnectionManager {
public:
    ConnectionType getConnectionType() override { return ConnectionType::Wifi; }
};

// Sees the pack manager's termination line (written by the bus handler) and can hold
// the handler there.
class TerminationLogger : public ruv::backend::ApplicationLogger {
public:
    Latch seen, resume;
    std::atomic<bool> hold{false};

    void log(const String&, const String& message) override { line(message); }
    void log(const String&, const String& message, std::exception_ptr) override { line(message); }
    void error(const String&, const String&) override {}
    void error(const String&, const String&, std::exception_ptr) override {}
    void debug(const String&, const String&) override {}
    void debug(const String&, const String&, std::exception_ptr) override {}

private:
    void line(const String& message) {
        if (message.toUtf8().find("Application is terminated") == std::string::npos) return;
        seen.open();
        if (hold) resume.waitOpen(10s);
    }
};

class ProductPackMt : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velmoria-pack-bundle-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(tmpl.data()));
        bundle = tmpl;
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        ::unsetenv("VELMORIA_ASSETS_URL");
        shell::VelmoriaSettings::services() = {};
        harness = std::make_unique<ruv::backend::HeadlessHarness>(ruv::make<ruv::test::NullListener>());
        harness->launch();
        harness->app().setApplicationLogger(logger);
        harness->app().setLogLevel(ruv::backend::Application::LOG_INFO);
        app = ruv::make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"),
                                  Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")}, ruv::make<Wifi>(),
                                  nullptr, nullptr, space, nullptr, String(), true, false, false, String());
        app->services().exitApplication = [this] { exits++; };
        // The dialogs of a load that ran out of space: nothing to show them on.
        ProductServices::packDialogs() = {[](auto&&...) {}, [](auto&&...) {}, [](auto&&...) {}};
        ProductServices::install(*app);
        step = app->services().steps.assetsPack;
        ASSERT_TRUE(step);
    }
    void TearDown() override {
        logger->resume.open();
        if (oldWaits.load()) {
            EXPECT_TRUE(space->answered.waitOpen(10s));
        }
        step = nullptr;
        app = nullptr;
        harness.reset();
        ProductServices::packDialogs() = {};
        shell::VelmoriaSettings::services() = {};
        std::error_code ec;
        fs::remove_all(bundle, ec);
    }

    // Starts a loading whose task is then held in the free-space query; the waits of
    // its manager.
    void startHeldLoading() {
        step->load(ruv::data::Locale(u"cs", u"CZ"));
        EXPECT_FALSE(step->update());  // submits the task
        ASSERT_TRUE(queried.waitOpen(10s));
        old = ProductServices::currentAssetsManager()->waits();
        oldWaits = old.get();
    }
    // Called by the held task: until the old load is terminated (the limit only guards
    // the test).
    void holdUntilTerminated() {
        for (int i = 0; i < 1000; ++i) {
            loader::PackWaits* waits = oldWaits.load();
            if (waits && waits->isTerminated()) return;
            std::this_thread::sleep_for(10ms);
        }
    }
    // The new loading that replaces the held one, on this (the main) thread.
    void replace() { step->load(ruv::data::Locale(u"cs", u"CZ")); }
    void publishTermination() {
        shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<loader::ApplicationTerminatedEvent>());
    }

    fs::path bundle;
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;
    Ref<TerminationLogger> logger = ruv::make<TerminationLogger>();
    Ref<QueriedSpace> space = ruv::make<QueriedSpace>();
    Ref<Velmoria> app;
    Ref<Velmoria::LoadingStep> step;
    Latch queried;
    // The waits of the held (old) manager.
    Ref<loader::PackWaits> old;
    std::atomic<loader::PackWaits*> oldWaits{nullptr};
    std::atomic<bool> handled{false};
    std::atomic<int> exits{0};
};

// The old manager's destructor runs while the termination request comes: the handler
// finds the current load at once instead of waiting for that destructor (which itself
// waits for the old task, here until the handler has run).
TEST_F(ProductPackMt, TerminationDuringAReplacementIsNotHeldByTheOldManager) {
    space->onQuery = [this] {
        queried.open();
        // The old manager's destructor has begun: it terminates its load first.
        holdUntilTerminated();
        publishTermination();
        handled = logger->seen.waitOpen(10s);
    };
    startHeldLoading();
    replace();
    EXPECT_TRUE(old->isTerminated());
    EXPECT_TRUE(handled.load());
    EXPECT_TRUE(stepUntil(*harness, [&] { return exits.load() == 1; }));
}

// The handler is still at work when a new loading replaces the manager it found: the
// replaced manager goes at once on the main thread (its task ends, its load is
// terminated), not later on the handler's dispatcher thread.
TEST_F(ProductPackMt, ManagerReplacedWhileTheHandlerRunsGoesOnTheMainThread) {
    space->onQuery = [this] {
        queried.open();
        holdUntilTerminated();
    };
    startHeldLoading();
    logger->hold = true;
    publishTermination();
    ASSERT_TRUE(logger->seen.waitOpen(10s));
    replace();
    EXPECT_TRUE(old->isTerminated());
    logger->resume.open();
    EXPECT_TRUE(stepUntil(*harness, [&] { return exits.load() == 1; }));
}

}  // namespace
}  // namespace velmoria::app
