// A loader thread's main-thread work: it waits for the result on a predicate with a
// time limit, gets the task's failure, and never goes on without the work done.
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

}  // namespace
}  // namespace velmoria::office_test::test_handshake_mt
