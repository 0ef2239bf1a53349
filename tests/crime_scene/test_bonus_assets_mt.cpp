// The bonus atlas hand-off between the thread that waits and the main thread that
// loads: failures wake the waiter, and a game left while a load waits records nothing.
#include "games/crime_scene/model/bonus/BonusAssetsManager.h"

#include "engine/utils/lang/Thread.h"
#include "tests/crime_scene/bonus_assets_support.h"
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace test_bonus_assets_mt {

namespace {

using velmoria::crime_scene::BonusAssetsManager;
using crime_scene_test::FakeAtlasManager;
using crime_scene_test::glHarness;
using ruv::String;

const String& EASY = crime_scene_test::EASY_ATLAS;

// The test's own thread plays the main thread: it runs what the manager posts.
struct MainQueue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> tasks;

    void post(std::function<void()> task) {
        std::lock_guard<std::mutex> lock(mutex);
        tasks.push_back(std::move(task));
        cv.notify_all();
    }
    // The next task, waiting at most two seconds for one.
    std::function<void()> take() {
        std::unique_lock<std::mutex> lock(mutex);
        if (!cv.wait_for(lock, std::chrono::seconds(2), [this] { return !tasks.empty(); })) return {};
        auto task = std::move(tasks.front());
        tasks.pop_front();
        return task;
    }
};

struct Loading {
    MainQueue queue;
    FakeAtlasManager* atlases = nullptr;
    std::unique_ptr<BonusAssetsManager> manager;
    std::mutex resultMutex;
    std::exception_ptr failure;
    bool returned = false;
    std::unique_ptr<ruv::Thread> loader;

    Loading() {
        glHarness();
        auto fake = std::make_unique<FakeAtlasManager>();
        atlases = fake.get();
        fake->addFile(EASY, {String(u"book"), String(u"cup")});
        manager = std::make_unique<BonusAssetsManager>(
            std::move(fake), [this](std::function<void()> task) { queue.post(std::move(task)); }, 5000);
    }
    void start() {
        BonusAssetsManager* m = manager.get();
        loader = std::make_unique<ruv::Thread>(
            [this, m] {
                std::exception_ptr error;
                try {
                    m->loadAtlas(EASY);
                } catch (...) {
                    error = std::current_exception();
                }
                std::lock_guard<std::mutex> lock(resultMutex);
                failure = error;
                returned = true;
            },
            String(u"bonus-loader"));
        loader->start();
    }
    bool joined() { return loader->join(5000); }
    std::exception_ptr result() {
        std::lock_guard<std::mutex> lock(resultMutex);
        EXPECT_TRUE(returned);
        return failure;
    }
};

TEST(CrimeSceneBonusAssetsThreads, AFailedMainThreadLoadWakesTheWaiterWithTheError) {
    Loading l;
    l.atlases->damaged.push_back(EASY);
    l.start();
    auto task = l.queue.take();
    ASSERT_TRUE(task);
    task();
    ASSERT_TRUE(l.joined());
    std::exception_ptr failure = l.result();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), ruv::RuntimeError);
    EXPECT_TRUE(l.manager->getAtlases().empty());
    EXPECT_FALSE(l.manager->containsRegion(String(u"book")));
}

TEST(CrimeSceneBonusAssetsThreads, ASuccessfulLoadIsSeenByTheMainThreadAfterTheWait) {
    Loading l;
    l.start();
    auto task = l.queue.take();
    ASSERT_TRUE(task);
    task();
    ASSERT_TRUE(l.joined());
    EXPECT_FALSE(l.result());
    EXPECT_TRUE(l.manager->containsRegion(String(u"cup")));
    EXPECT_TRUE(l.manager->getTextureRegion(String(u"cup")));
}

// The game ends while its delayed step waits for the atlas: the step's thread is
// interrupted and joined, the data cleared or the manager gone; the task that still
// comes on the main thread must load and record nothing.
TEST(CrimeSceneBonusAssetsThreads, LeavingWhileALoadWaitsRecordsNothing) {
    enum class Leave { Clear, Destroy };
    for (Leave leave : {Leave::Clear, Leave::Destroy}) {
        Loading l;
        l.start();
        auto task = l.queue.take();
        ASSERT_TRUE(task);
        l.loader->interrupt();
        ASSERT_TRUE(l.joined());
        std::exception_ptr failure = l.result();
        ASSERT_TRUE(failure);
        EXPECT_THROW(std::rethrow_exception(failure), ruv::InterruptedError);
        EXPECT_EQ(velmoria::test::takeErrorLines(),
                  std::vector<std::string>{"[error] BonusAssetsManager: Cannot wait for loading bonus assets!"});
        FakeAtlasManager* atlases = l.atlases;
        if (leave == Leave::Clear) {
            l.manager->clearData();
            task();
            EXPECT_TRUE(atlases->loadCalls.empty());
            EXPECT_TRUE(l.manager->getAtlases().empty());
            EXPECT_FALSE(l.manager->containsRegion(String(u"book")));
        } else {
            l.manager->disposeData();
            l.manager.reset();
            task();  // finds the manager gone
        }
    }
}

}  // namespace

}  // namespace test_bonus_assets_mt
