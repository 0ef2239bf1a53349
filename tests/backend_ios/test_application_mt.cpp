// The application's cross-thread entry points while the main thread runs frames:
// posting runnables, registering lifecycle listeners, logging, requesting frames.
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace test_application_mt {

using namespace ruv;
using namespace ruv::backend;

namespace {

// With nothing to do but count frames, this application keeps both tests on the thread entry
// points of the application object itself.
class CountingListener : public ApplicationListener {
public:
    std::atomic<int> renders{0};
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override { renders++; }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

// The counters are atomic because a listener made on the churn thread can be paused or resumed
// from the main thread while it is registered.
class CountingLifecycle : public LifecycleListener {
public:
    std::atomic<int> pauses{0}, resumes{0};
    void pause() override { pauses++; }
    void resume() override { resumes++; }
    void dispose() override {}
};

class SilentLogger : public ApplicationLogger {
public:
    std::atomic<int> lines{0};
    void log(const String&, const String&) override { lines++; }
    void log(const String&, const String&, std::exception_ptr) override { lines++; }
    void error(const String&, const String&) override { lines++; }
    void error(const String&, const String&, std::exception_ptr) override { lines++; }
    void debug(const String&, const String&) override { lines++; }
    void debug(const String&, const String&, std::exception_ptr) override { lines++; }
};

}  // namespace

TEST(ApplicationThreads, RunnablesFromManyThreadsAllRunOnTheMainThreadInPostingOrderPerThread) {
    auto listener = make<CountingListener>();
    HeadlessHarness h(listener);
    h.launch();
    h.step();
    h.graphics().setContinuousRendering(false);

    constexpr int kThreads = 4, kEach = 200;
    // One list per worker, sized up front so the outer vector never moves. The inner lists need no
    // lock as long as the runnables stay on the main thread, which offMain checks.
    std::vector<std::vector<int>> seen(kThreads);
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; t++) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; i++) {
                // t and i are copied because the runnable can run after the loop has moved on or
                // the worker has ended.
                Ruv::app->postRunnable(Runnable::of([&, t, i] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    seen[static_cast<size_t>(t)].push_back(i);
                }));
            }
            done++;
        });
    }
    // The main thread keeps stepping while the workers post (bounded in count).
    for (int frame = 0; frame < 10000 && done.load() < kThreads; frame++) h.step();
    for (auto& w : workers) w.join();
    // A worker can post its last runnables after the loop's final step has begun, so the lists
    // count as complete only after these extra steps.
    h.step(2);
    EXPECT_FALSE(offMain.load());
    for (int t = 0; t < kThreads; t++) {
        ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kEach));
        // Entry i must be i, so a lost, repeated or reordered runnable shows up. How the workers
        // interleave is left open.
        for (int i = 0; i < kEach; i++) EXPECT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
    }
}

TEST(ApplicationThreads, ListenersComeAndGoWhileTheApplicationPausesAndResumes) {
    auto listener = make<CountingListener>();
    HeadlessHarness h(listener);
    h.launch();
    h.step();
    auto steady = make<CountingLifecycle>();
    h.app().addLifecycleListener(steady);
    auto logger = make<SilentLogger>();
    h.app().setApplicationLogger(logger);

    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop.load()) {
            auto l = make<CountingLifecycle>();
            Ruv::app->addLifecycleListener(l);
            Ruv::app->debug(u"churn", u"added");
            Ruv::app->removeLifecycleListener(l);
        }
    });
    std::thread loggers([&] {
        for (int i = 0; i < 200; i++) {
            // The logger being replaced may have no other owner while the churn thread logs
            // through it, so the application has to keep it alive for that call.
            Ruv::app->setApplicationLogger(make<SilentLogger>());
            Ruv::app->error(u"t", u"m");
        }
    });
    for (int i = 0; i < 50; i++) {
        h.resignActive();
        h.becomeActive();
        h.step();
    }
    // The churn thread loops until it sees this flag, so it has to be set before the join.
    stop = true;
    churn.join();
    loggers.join();
    // steady was registered before the churn began and is never removed, so each of the 50 rounds
    // must reach it exactly once however the list changes meanwhile.
    EXPECT_EQ(steady->pauses.load(), 50);
    EXPECT_EQ(steady->resumes.load(), 50);
}

}  // namespace test_application_mt
