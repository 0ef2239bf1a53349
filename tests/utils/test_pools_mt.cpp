// The per-type pool table is read and filled from several threads (HTTP requests are
// built on network threads while the main thread takes actions and events).
#include "engine/utils/Pools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace test_pools_mt {

using namespace ruv;
using namespace ruv::utils;

namespace {
template <int N>
struct Item : Object {};
}  // namespace

TEST(PoolsThreads, OneTableOnePoolPerTypeWhateverThreadAsksFirst) {
    std::vector<std::thread> threads;
    std::vector<Pool<Item<0>>*> seen(8, nullptr);
    std::atomic<bool> go{false};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &seen, &go] {
            while (!go.load()) {
            }
            // Every thread makes its own types' pools while all race for Item<0>'s.
            seen[static_cast<size_t>(t)] = Pools::get<Item<0>>().get();
            switch (t % 4) {
                case 0: Pools::get<Item<1>>(); break;
                case 1: Pools::get<Item<2>>(); break;
                case 2: Pools::get<Item<3>>(); break;
                default: Pools::get<Item<4>>(); break;
            }
            for (int i = 0; i < 200; ++i) (void)Pools::get<Item<0>>();
        });
    }
    go = true;
    for (auto& th : threads) th.join();
    std::set<Pool<Item<0>>*> distinct(seen.begin(), seen.end());
    EXPECT_EQ(distinct.size(), 1u);
    EXPECT_EQ(*distinct.begin(), Pools::get<Item<0>>().get());
}

}  // namespace test_pools_mt
