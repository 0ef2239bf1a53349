// Destroying a manager while its task still runs: the task's thread is stopped and
// joined before the manager's own members go, so the task never reaches freed state.

#include "app/loader/VelmoriaAssetsManager.h"
#include "app/loader/VelmoriaDataManager.h"
#include "app/shell/platform/PlatformServices.h"
#include "tests/loader/storage_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace velmoria::loader::test_manager_teardown_mt {
namespace {

using namespace std::chrono_literals;
using ruv::make;
using ruv::Ref;
using ruv::String;

// What outlives the fake UI: the test reads it after the manager and UI are gone.
struct Trace {
    std::mutex lock;
    std::condition_variable changed;
    bool blocked = false;       // the task sits in the first publish
    bool uiDestroyed = false;   // the manager let go of its UI
    int callsAfterDestroy = 0;  // the task reached the UI after that
    int questions = 0;
};

// Blocks the task in its first publish until the manager terminates the load or lets
// go of this UI (its destructor is on the manager's destructor path).
class LatchUi : public IAssetsManagerUi {
public:
    LatchUi(std::shared_ptr<Trace> trace, const VelmoriaAssetsManager** manager, bool block)
        : trace_(std::move(trace)), manager_(manager), block_(block) {}
    ~LatchUi() override {
        std::lock_guard<std::mutex> l(trace_->lock);
        trace_->uiDestroyed = true;
        trace_->changed.notify_all();
    }
    void publish(const Ref<ruv::Object>&) override {
        std::shared_ptr<Trace> trace = trace_;  // this object may go while we wait
        std::unique_lock<std::mutex> l(trace->lock);
        if (trace->uiDestroyed) ++trace->callsAfterDestroy;
        if (!block_ || trace->blocked) return;
        trace->blocked = true;
        trace->changed.notify_all();
        const VelmoriaAssetsManager* manager = *manager_;
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!trace->uiDestroyed && !manager->isApplicationTerminated() &&
               std::chrono::steady_clock::now() < deadline)
            trace->changed.wait_for(l, 5ms);
    }
    void postToMainThread(std::function<void()> work) override {
        touch();
        work();
    }
    String getText(const String& key) override {
        touch();
        return key;
    }
    void showQuestion(const String&, const String&, const String&, const String&, std::function<void()>,
                      std::function<void()>) override {
        std::lock_guard<std::mutex> l(trace_->lock);
        ++trace_->questions;  // never answered
        trace_->changed.notify_all();
    }
    void showNotification(const String&, std::function<void()>) override { touch(); }
    void showShortQuestion(const String&, std::function<void()>, std::function<void()>) override { touch(); }
    void requestLocaleReset() override {}
    void exitApplication() override {}

private:
    void touch() {
        std::lock_guard<std::mutex> l(trace_->lock);
        if (trace_->uiDestroyed) ++trace_->callsAfterDestroy;
    }
    std::shared_ptr<Trace> trace_;
    const VelmoriaAssetsManager** manager_;
    bool block_;
};

class Mobile : public shell::IConnectionManager {
public:
    ConnectionType getConnectionType() override { return ConnectionType::Mobile; }
};

class ManagerTeardownMt : public test::FilesTest {
protected:
    void TearDown() override {
        shell::PlatformServices::setConnectionManager(nullptr);
        test::FilesTest::TearDown();
    }
};

// The pack manager goes while its task is (a) inside a UI call and (b) waiting for the
// user's answer to the mobile-data question. Either way the destructor ends the task
// first: nothing reaches the UI after it is gone and no outcome is reported.
TEST_F(ManagerTeardownMt, PackManagerDestroyedWhileItsTaskRuns) {
    struct Case {
        const char* what;
        bool mobile;
        bool blockInPublish;
    } cases[] = {
        {"inside a UI call", false, true},
        {"waiting for an answer", true, false},
    };
    test::writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::PlatformServices::setConnectionManager(c.mobile ? Ref<shell::IConnectionManager>(make<Mobile>())
                                                               : Ref<shell::IConnectionManager>());
        auto trace = std::make_shared<Trace>();
        const VelmoriaAssetsManager* raw = nullptr;
        auto manager = make<VelmoriaAssetsManager>(make<LatchUi>(trace, &raw, c.blockInPublish));
        raw = manager.get();
        manager->load(String(u"cs"), {{String(u"cs"), String(u"0123456789abcdef0123456789abcdef")}});
        EXPECT_FALSE(manager->update());  // submits the task
        {
            std::unique_lock<std::mutex> l(trace->lock);
            ASSERT_TRUE(trace->changed.wait_for(l, 10s, [&] { return trace->blocked || trace->questions > 0; }));
        }
        auto started = std::chrono::steady_clock::now();
        manager = nullptr;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        std::lock_guard<std::mutex> l(trace->lock);
        EXPECT_TRUE(trace->uiDestroyed);
        EXPECT_EQ(trace->callsAfterDestroy, 0);
    }
}

class Latch {
public:
    void open() {
        std::lock_guard<std::mutex> l(lock_);
        open_ = true;
        changed_.notify_all();
    }
    bool waitOpen(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> l(lock_);
        return changed_.wait_for(l, limit, [&] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
};

class LatchTask : public VelmoriaDataManager::Task {
public:
    LatchTask(std::shared_ptr<Latch> entered, std::shared_ptr<Latch> release, std::atomic<bool>* ended)
        : entered_(std::move(entered)), release_(std::move(release)), ended_(ended) {}
    Ref<ruv::Object> call() override {
        entered_->open();
        release_->waitOpen(10s);
        ended_->store(true);
        return nullptr;
    }

private:
    std::shared_ptr<Latch> entered_, release_;
    std::atomic<bool>* ended_;
};

// A plain data manager destroyed mid-task waits for the task before it is gone.
TEST(DataManagerTeardownMt, DestructorWaitsForTheRunningTask) {
    auto entered = std::make_shared<Latch>();
    auto release = std::make_shared<Latch>();
    std::atomic<bool> ended{false};
    auto manager = make<VelmoriaDataManager>();
    manager->setAsyncTask(make<LatchTask>(entered, release, &ended));
    EXPECT_FALSE(manager->update());
    ASSERT_TRUE(entered->waitOpen(10s));
    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        release->open();
    });
    manager = nullptr;
    EXPECT_TRUE(ended.load());
    releaser.join();
}

// A task that does not end within the limit is never left running into freed state:
// the process stops with a log line instead.
class ImpatientManager : public VelmoriaDataManager {
public:
    ~ImpatientManager() override { shutdown(100ms); }
};

TEST(DataManagerTeardownMtDeathTest, TaskPastTheLimitEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto entered = std::make_shared<Latch>();
            auto never = std::make_shared<Latch>();
            std::atomic<bool> ended{false};
            auto manager = make<ImpatientManager>();
            manager->setAsyncTask(make<LatchTask>(entered, never, &ended));
            manager->update();
            entered->waitOpen(10s);
            manager = nullptr;
        },
        "Loading thread did not stop in time");
}

}  // namespace
}  // namespace velmoria::loader::test_manager_teardown_mt
