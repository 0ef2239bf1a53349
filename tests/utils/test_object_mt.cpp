/*
 * Puts the reference counts of Ref, WeakRef and String under load from several threads. Threads
 * copy, move or lock references to one object while others do the same or drop the last one. After
 * the joins the tests check that the counts came out exact and that no Shared is left alive.
 */
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace test_object_mt {

using namespace ruv;

namespace {
struct Shared : Object {
    // Atomic because instances may be destroyed on any of the test's threads.
    static inline std::atomic<int> live{0};
    int payload = 7;
    Shared() { ++live; }
    ~Shared() override { --live; }
};
}  // namespace

TEST(RefThreads, CountsStayExactUnderContention) {
    Ref<Shared> root = make<Shared>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Capturing root by value gives each thread its own reference; after the joins these are
        // gone and the count is back to 1.
        threads.emplace_back([root]() {
            for (int i = 0; i < 20000; ++i) {
                Ref<Shared> copy = root;
                Ref<Shared> moved = std::move(copy);
                ASSERT_EQ(moved->payload, 7);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(root->refCount(), 1);
    root.reset();
    EXPECT_EQ(Shared::live.load(), 0);
}

TEST(RefThreads, WeakLockRacesWithTheLastRelease) {
    for (int round = 0; round < 200; ++round) {
        Ref<Shared> strong = make<Shared>();
        WeakRef<Shared> weak(strong);
        std::atomic<bool> go{false};
        std::thread locker([&]() {
            // Spins until go is set, so that locking overlaps with the reset below. Either outcome
            // of lock is valid.
            while (!go.load()) {
            }
            for (int i = 0; i < 100; ++i) {
                // A successful lock holds the object through the check, even if strong is reset
                // meanwhile.
                Ref<Shared> r = weak.lock();
                if (r) {
                    ASSERT_EQ(r->payload, 7);  // a locked object is fully alive
                } else {
                    break;
                }
            }
        });
        go.store(true);
        strong.reset();
        locker.join();
        EXPECT_FALSE(weak.lock());
    }
    EXPECT_EQ(Shared::live.load(), 0);
}

TEST(RefThreads, StringsShareAcrossThreads) {
    String s(u"shared text");
    std::vector<std::thread> threads;
    std::atomic<int> sum{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([s, &sum]() {
            for (int i = 0; i < 5000; ++i) {
                String copy = s;
                sum += copy.hashCode() == s.hashCode() ? 1 : 0;
            }
        });
    }
    for (auto& t : threads) t.join();
    // 4 threads x 5000 rounds, each adding 1 when the hashes agree.
    EXPECT_EQ(sum.load(), 20000);
}

}  // namespace test_object_mt
