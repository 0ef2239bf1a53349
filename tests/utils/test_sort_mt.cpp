/*
 * Runs four threads that repeatedly shuffle, sort and select on arrays of their own. The sorters
 * behind those calls are shared within a thread, so state leaking between threads would show up as
 * a wrong element.
 */
#include "engine/utils/Array.h"
#include "engine/utils/Sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace test_sort_mt {

using namespace ruv;
using namespace ruv::utils;

// The shared sorters, selectors and the default random source are per thread:
// threads sorting and shuffling their own arrays never meet.
TEST(SortThreads, EachThreadHasItsOwnSorters) {
    constexpr int kThreads = 4;
    // Each thread adds to its own slot and the main thread reads after the joins, so no lock is
    // needed.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 20; round++) {
                Array<int32_t> a;
                // Multiples of t + 1 make the sorted array known in advance and different per
                // thread.
                for (int32_t i = 0; i < 2000; i++) a.add(i * (t + 1));
                a.shuffle();
                a.sort([](int32_t x, int32_t y) { return x < y ? -1 : (x > y ? 1 : 0); });
                for (int32_t i = 0; i < a.size; i++) failures[t] += a.items[i] != i * (t + 1);
                a.shuffle();
                a.sort();
                for (int32_t i = 0; i < a.size; i++) failures[t] += a.items[i] != i * (t + 1);
                a.shuffle();
                const int32_t median = a.selectRanked([](int32_t x, int32_t y) { return x - y; }, 1000);
                // Rank 1000 is index 999, so thread 1 expects 1998.
                failures[t] += median != 999 * (t + 1);
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; t++) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace test_sort_mt
