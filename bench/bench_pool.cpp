// Warm pools must hand out and take back objects without touching the heap.
#include "engine/utils/Pool.h"
#include "engine/utils/Pools.h"

#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

using ruv::make;
using ruv::Ref;
using ruv::utils::Pool;
using ruv::utils::Poolable;
using ruv::utils::Pools;

namespace {

// Compares three ways of getting a small object: from a pool owned by the benchmark, from the
// shared Pools, and newly made each time as the baseline. Both pool runs warm up before opening
// their AllocScope, and reportAllocations turns the scope's count into a figure per iteration.
struct Event : ruv::Object, Poolable {
    int32_t handled = 0;
    float x = 0, y = 0;
    void reset() override { handled = 0; }
};

struct EventPool : Pool<Event> {
    Ref<Event> newObject() override { return make<Event>(); }
};

// kAvgIterations divides the total by the iteration count: 1,000 allocations in 1,000 iterations
// show as 1.
void reportAllocations(benchmark::State& state, const ruv::test::AllocScope& scope) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(scope.count()), benchmark::Counter::kAvgIterations);
}

void BM_PoolObtainFree(benchmark::State& state) {
    EventPool pool;
    // Filled before the scope opens, so making these events is not counted; the loop has only one
    // out at a time.
    pool.fill(8);
    ruv::test::AllocScope scope;
    for (auto _ : state) {
        Ref<Event> e = pool.obtain();
        e->handled = 1;
        pool.free(e);
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_PoolObtainFree);

void BM_PoolsObtainFree(benchmark::State& state) {
    // One untimed round trip keeps first-use allocations out of the count.
    Pools::free(Pools::obtain<Event>());
    ruv::test::AllocScope scope;
    for (auto _ : state) {
        Ref<Event> e = Pools::obtain<Event>();
        e->handled = 1;
        Pools::free(e);
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_PoolsObtainFree);

// What the pool saves: a new object each time.
void BM_MakeAndDrop(benchmark::State& state) {
    ruv::test::AllocScope scope;
    for (auto _ : state) {
        Ref<Event> e = make<Event>();
        e->handled = 1;
        benchmark::DoNotOptimize(e.get());
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_MakeAndDrop);

}  // namespace
