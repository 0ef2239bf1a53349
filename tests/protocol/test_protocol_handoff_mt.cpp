// The click map's hand-off between the main thread and the loader: the map or the
// load's failure reaches the waiter, a missing map ends the wait at its limit, and the
// first hand-over wins.
#include "games/protocol/model/gameprotocol/ClickMapHandOff.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace velmoria::games::protocol::test::test_protocol_handoff_mt {
namespace {

using namespace std::chrono_literals;

// Runs the four pairings of outcome and timing. With `early` set, the hand-over happens on this
// thread before `await` is called, so the result has to be kept until someone asks for it;
// otherwise a second thread hands over after 20 ms, normally while `await` is already blocking.
// The 10 s limit only bounds a broken run.
TEST(ProtocolClickMapHandOff, TheMapOrTheFailureReachesTheWaiter) {
    enum class Outcome { Map, Failure };
    for (Outcome outcome : {Outcome::Map, Outcome::Failure})
        for (bool early : {false, true}) {
            ClickMapHandOff<std::string> handOff;
            auto hand = [&] {
                if (outcome == Outcome::Map)
                    handOff.deliver("map");
                else
                    handOff.fail(std::make_exception_ptr(std::runtime_error("broken click map")));
            };
            std::thread main;
            if (early)
                hand();
            else
                main = std::thread([&] {
                    std::this_thread::sleep_for(20ms);
                    hand();
                });
            if (outcome == Outcome::Map) {
                EXPECT_EQ(handOff.await(10s), "map");
            } else {
                try {
                    handOff.await(10s);
                    // Reached only if `await` returns a value instead of rethrowing the stored
                    // exception.
                    ADD_FAILURE() << "the failure must reach the loader";
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "broken click map");
                }
            }
            // In the early case no thread was started, so there is nothing to join. Otherwise the
            // join must come before `hand` and `handOff` go out of scope, since the thread uses
            // both by reference.
            if (main.joinable()) main.join();
        }
}

TEST(ProtocolClickMapHandOff, NoMapEndsTheWaitAtItsLimit) {
    ClickMapHandOff<int> handOff;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(handOff.begin()) << "a task may begin while the loader waits";
    EXPECT_THROW(handOff.await(50ms), ruv::StateError);
    // `start` is taken before the wait begins, so an `await` that gives up early shows here as
    // less than 50 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_FALSE(handOff.isDone());
    // A task that comes up after the limit is told the loader gave up.
    std::atomic<bool> begun{true};
    // `begun` starts as true, so the false checked below can only have come from `begin`.
    std::thread late([&] { begun = handOff.begin(); });
    late.join();
    EXPECT_FALSE(begun.load());
}

TEST(ProtocolClickMapHandOff, FirstHandOverWinsAcrossThreads) {
    // Either thread may win a given run, so the race is repeated.
    for (int run = 0; run < 20; ++run) {
        ClickMapHandOff<int> handOff;
        // Holds both threads at a spin until they exist, so that their hand-overs come close
        // together.
        std::atomic<bool> go{false};
        std::thread a([&] {
            while (!go.load()) std::this_thread::yield();
            handOff.deliver(1);
        });
        std::thread b([&] {
            while (!go.load()) std::this_thread::yield();
            handOff.fail(std::make_exception_ptr(std::runtime_error("late")));
        });
        go = true;
        int got = 0;
        bool failed = false;
        try {
            got = handOff.await(10s);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        a.join();
        b.join();
        EXPECT_TRUE(got == 1 || failed);
        // Whatever came first stays.
        for (int again = 0; again < 2; ++again) {
            try {
                // Both threads have been joined, so the result is settled and 1 ms is enough.
                // After a failure `got` is still 0, but `await` throws before the comparison
                // matters.
                EXPECT_EQ(handOff.await(1ms), got);
                EXPECT_FALSE(failed);
            } catch (const std::runtime_error&) {
                EXPECT_TRUE(failed);
            }
        }
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_handoff_mt
