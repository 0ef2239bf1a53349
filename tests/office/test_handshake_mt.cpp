// A loader thread's main-thread work: it waits for the result on a predicate with a
// time limit, gets the task's failure, never goes on without the work done, and never
// leaves a task it began running behind its back.
#include "app/screens/screen/gamemenu/MainThreadHandshake.h"
#include "tests/office/office_test_support.h"

#include <atomic>
#include <thread>

namespace velmoria::office_test::test_handshake_mt {
namespace {

using screens::gamemenu::runOnMainThreadAndWait;
using namespace std::chrono_literals;

// Runs body on a worker thread while the test thread steps the main loop until it ends.
template <class F>
void onWorker(test::ScreenHost& host, F body, bool stepMain = true) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        body();
        done = true;
    });
    while (!done) {
        if (stepMain) host.step();
        else std::this_thread::sleep_for(1ms);
    }
    worker.join();
    host.settle(2);
}

TEST(MainThreadHandshake, WorkRunsOnTheMainThreadBeforeTheWaitEnds) {
    auto& host = test::ScreenHost::get();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int value = 0;
    onWorker(host, [&] {
        runOnMainThreadAndWait(
            [&] {
                ranOn = std::this_thread::get_id();
                value = 42;
            },
            5s, u"work");
        EXPECT_EQ(value, 42) << "the worker sees what the task wrote";
    });
    EXPECT_EQ(ranOn, mainThread);
}

TEST(MainThreadHandshake, TheTasksFailureReachesTheWaiter) {
    auto& host = test::ScreenHost::get();
    std::string caught;
    onWorker(host, [&] {
        try {
            runOnMainThreadAndWait([] { throw ruv::RuntimeError(String(u"texture missing")); }, 5s, u"work");
        } catch (const ruv::RuntimeError& e) {
            caught = e.getMessage().toUtf8();
        }
    });
    EXPECT_EQ(caught, "texture missing");
}

TEST(MainThreadHandshake, AMainThreadThatNeverRunsItEndsTheWaitAsAFailure) {
    auto& host = test::ScreenHost::get();
    std::string caught;
    std::atomic<int> ran{0};
    onWorker(
        host,
        [&] {
            try {
                runOnMainThreadAndWait([&] { ++ran; }, 50ms, u"Loading the click map x");
            } catch (const ruv::RuntimeError& e) {
                caught = e.getMessage().toUtf8();
            }
        },
        false);
    EXPECT_EQ(caught, "Loading the click map x: not done within 50 ms");
    // The late task changes nothing once the waiter has given up.
    host.settle(3);
    EXPECT_EQ(ran.load(), 0);
}

// The main thread is still running the task when the limit ends: the wait goes on until
// the task ends (it may still write what the waiter reads; the office's click map used to
// be written into the loader's returned frame), and its outcome is the task's.
TEST(MainThreadHandshake, ATaskRunningAtTheLimitEndsBeforeTheWaitDoes) {
    auto& host = test::ScreenHost::get();
    struct Case {
        const char* what;
        bool fails;
        std::chrono::milliseconds runs;
    } cases[] = {{"done late", false, 250ms},
                 {"failing late", true, 250ms},
                 // Past the limit twice over: the wait used to give up on a task still running.
                 {"done long after the limit", false, 700ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> taskEnded{false}, endedBeforeTheWait{false};
        std::string caught;
        onWorker(host, [&] {
            try {
                runOnMainThreadAndWait(
                    [&] {
                        std::this_thread::sleep_for(c.runs);
                        taskEnded = true;
                        if (c.fails) throw ruv::RuntimeError(String(u"late failure"));
                    },
                    200ms, u"work");
            } catch (const ruv::RuntimeError& e) {
                caught = e.getMessage().toUtf8();
            }
            endedBeforeTheWait = taskEnded.load();
        });
        EXPECT_TRUE(endedBeforeTheWait.load()) << "the wait gave up while the task still ran";
        EXPECT_EQ(caught, c.fails ? "late failure" : "");
    }
}

}  // namespace
}  // namespace velmoria::office_test::test_handshake_mt
