// Destroying a manager while its task still runs: the task's thread is stopped and
// joined before the manager's own members go, so the task never reaches freed state.

#include "app/loader/Checksum.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/loader/VelmoriaDataManager.h"
#include "app/shell/platform/PlatformServices.h"
#include "tests/loader/storage_test_support.h"
#include "tests/support/Latch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace velmoria::loader::test_manager_teardown_mt {
namespace {

namespace fs = std::filesystem;
using EventType = AssetsManagerEvent::AssetsManagerEventType;

using namespace std::chrono_literals;
using ruv::make;
using ruv::Ref;
using ruv::String;

// What outlives the fake UI: the test reads it after the manager and UI are gone.
struct Trace {
    std::mutex lock;
    std::condition_variable changed;
    bool blocked = false;       // the task sits in the publish it is held in
    int finished = 0;           // successful loads published
    bool uiDestroyed = false;   // the manager let go of its UI
    int callsAfterDestroy = 0;  // the task reached the UI after that
    int questions = 0;
    std::function<void()> yes, no;  // the buttons of the last question
};

// Blocks the task in its first publish of `blockAt` until the manager terminates the
// load or lets go of this UI (its destructor is on the manager's destructor path).
class LatchUi : public IAssetsManagerUi {
public:
    LatchUi(std::shared_ptr<Trace> trace, const VelmoriaAssetsManager** manager, std::optional<EventType> blockAt)
        : trace_(std::move(trace)), manager_(manager), blockAt_(blockAt) {}
    ~LatchUi() override {
        std::lock_guard<std::mutex> l(trace_->lock);
        trace_->uiDestroyed = true;
        trace_->changed.notify_all();
    }
    void publish(const Ref<ruv::Object>& event) override {
        std::shared_ptr<Trace> trace = trace_;  // this object may go while we wait
        std::unique_lock<std::mutex> l(trace->lock);
        if (trace->uiDestroyed) ++trace->callsAfterDestroy;
        auto* e = dynamic_cast<const AssetsManagerEvent*>(event.get());
        if (e && e->getEventType() == EventType::LoadFinished) ++trace->finished;
        if (!e || e->getEventType() != blockAt_ || trace->blocked) return;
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
    void showQuestion(const String&, const String&, const String&, const String&, std::function<void()> yes,
                      std::function<void()> no) override {
        std::lock_guard<std::mutex> l(trace_->lock);
        ++trace_->questions;  // answered, if at all, after the manager is gone
        trace_->yes = std::move(yes);
        trace_->no = std::move(no);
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
    std::optional<EventType> blockAt_;
};

class Mobile : public shell::IConnectionManager {
public:
    ConnectionType getConnectionType() override { return ConnectionType::Mobile; }
};

class AmpleSpace : public shell::IFileSystemManager {
public:
    std::optional<int64_t> getSpaceAvailable(const String&) override { return int64_t{1} << 40; }
};

class ManagerTeardownMt : public test::FilesTest {
protected:
    void TearDown() override {
        shell::PlatformServices::setConnectionManager(nullptr);
        shell::PlatformServices::setFileSystemManager(nullptr);
        test::FilesTest::TearDown();
    }
    // Every file below `dir` with its bytes' digest ("" when there is no such folder).
    static std::string listing(const fs::path& dir) {
        return test::run("cd " + test::q(dir.string()) +
                         " 2>/dev/null && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum")
            .out;
    }
};

// The pack manager goes while its task is (a) inside a UI call, (b) waiting for the
// user's answer to the mobile-data question and (c) unpacking a valid bundled pack.
// Each time the destructor ends the task first: nothing reaches the UI after it is gone,
// no outcome is reported, and assets/ is as it was, with no half-made tree beside it
// (the unpacking stops at its next entry instead of running through the archive).
// Buttons of the question pressed afterwards reach nothing that went with the manager.
TEST_F(ManagerTeardownMt, PackManagerDestroyedWhileItsTaskRuns) {
    struct Case {
        const char* what;
        bool mobile;
        std::optional<EventType> blockAt;
        bool bundledPack;
    } cases[] = {
        {"inside a UI call", false, EventType::AssetCheckStarted, false},
        {"waiting for an answer", true, std::nullopt, false},
        {"unpacking", false, EventType::ExtractingAssetsStarted, true},
    };
    test::writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
    shell::PlatformServices::setFileSystemManager(make<AmpleSpace>());
    // A pack of many small entries, valid for its checksum file and the build's value.
    fs::path src = tmp / "src";
    for (int i = 0; i < 400; ++i)
        test::writeFile(src / ("dir" + std::to_string(i % 8)) / ("f" + std::to_string(i) + ".png"),
                        test::randomBytes(2048, static_cast<uint32_t>(i)));
    const std::string tree = Checksum::getMd5OfDir(src).toUtf8();
    const fs::path zip = tmp / "pack.zip";
    ASSERT_EQ(test::run("cd " + test::q(src.string()) + " && zip -q -r -X " + test::q(zip.string()) + " .").status, 0);
    const fs::path assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
    test::writeFile(assets / "old.txt", "the tree of an earlier pack");
    const std::string before = listing(assets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::PlatformServices::setConnectionManager(c.mobile ? Ref<shell::IConnectionManager>(make<Mobile>())
                                                               : Ref<shell::IConnectionManager>());
        const std::string checksum = c.bundledPack ? tree : "0123456789abcdef0123456789abcdef";
        if (c.bundledPack) {
            fs::path pack = bundle / "download" / ("cs_" + checksum + ".zip");
            fs::create_directories(pack.parent_path());
            fs::copy_file(zip, pack, fs::copy_options::overwrite_existing);
            test::writeFile(fs::path(pack).replace_extension(".checksum"), Checksum::md5OfFileUtf8(pack));
        }
        auto trace = std::make_shared<Trace>();
        const VelmoriaAssetsManager* raw = nullptr;
        auto manager = make<VelmoriaAssetsManager>(make<LatchUi>(trace, &raw, c.blockAt));
        raw = manager.get();
        manager->load(String(u"cs"), {{String(u"cs"), String::fromUtf8(checksum)}});
        EXPECT_FALSE(manager->update());  // submits the task
        {
            std::unique_lock<std::mutex> l(trace->lock);
            ASSERT_TRUE(trace->changed.wait_for(l, 10s, [&] { return trace->blocked || trace->questions > 0; }));
        }
        auto started = std::chrono::steady_clock::now();
        manager = nullptr;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        std::function<void()> yes, no;
        {
            std::lock_guard<std::mutex> l(trace->lock);
            yes = trace->yes;
            no = trace->no;
        }
        EXPECT_EQ(static_cast<bool>(yes), c.mobile);
        if (yes) yes();
        if (no) no();
        std::lock_guard<std::mutex> l(trace->lock);
        EXPECT_TRUE(trace->uiDestroyed);
        EXPECT_EQ(trace->callsAfterDestroy, 0);
        EXPECT_EQ(trace->finished, 0);
        EXPECT_TRUE(listing(assets) == before) << "assets/ was replaced";
        std::error_code none;
        for (const auto& e : fs::directory_iterator(assets.parent_path(), none))
            EXPECT_EQ(e.path().filename().string().find(".unpacking-"), std::string::npos) << e.path();
    }
}

using velmoria::test::Latch;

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
