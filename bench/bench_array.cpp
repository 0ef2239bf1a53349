// Array against std::vector (append, indexed reads), and the allocations of cached
// iteration and of a snapshot walk with one change per walk.
#include "engine/utils/Array.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/SnapshotArray.h"

#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ruv;
using namespace ruv::utils;

namespace {

// Derives from Object so that Ref can hold it; the value gives the iteration benchmarks something
// to read through the pointer.
class Node : public Object {
public:
    explicit Node(int32_t v) : v(v) {}
    int32_t v;
};

void BM_ArrayAdd(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // Built inside the timed loop, so growing from the default capacity and freeing the
        // storage are part of the measured cost.
        Array<int32_t> a;
        for (int32_t i = 0; i < n; i++) a.add(i);
        // Makes the storage count as used, so the compiler cannot drop the loop that fills it.
        benchmark::DoNotOptimize(a.items.data());
    }
    // Counts elements, not passes, so the reported rate is per add and can be compared between the
    // two sizes.
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorPushBack(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<int32_t> v;
        // Spares the vector its first small reallocations; with 1000 or 100000 elements it still
        // has to grow many times.
        v.reserve(16);
        for (int32_t i = 0; i < n; i++) v.push_back(i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// Object pointers: the usual element. With int elements every element store may
// alias the int `size` field, so the compiler reloads it after each add.
void BM_ArrayAddPointers(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    // One node on the stack stands for every element, so neither node allocation nor reference
    // counting enters the timing.
    Node node(1);
    for (auto _ : state) {
        Array<Node*> a;
        for (int32_t i = 0; i < n; i++) a.add(&node);
        benchmark::DoNotOptimize(a.items.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorPushBackPointers(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    Node node(1);
    for (auto _ : state) {
        std::vector<Node*> v;
        v.reserve(16);
        for (int32_t i = 0; i < n; i++) v.push_back(&node);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_IntArrayAdd(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        IntArray a;
        for (int32_t i = 0; i < n; i++) a.add(i);
        benchmark::DoNotOptimize(a.items.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// Refilling a cleared array: no growth, the steady state of per-frame lists.
void BM_ArrayRefill(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    // Given room for n elements before timing starts, and kept across the passes so that its
    // storage is reused.
    Array<int32_t> a(n);
    for (auto _ : state) {
        a.clear();
        for (int32_t i = 0; i < n; i++) a.add(i);
        benchmark::DoNotOptimize(a.items.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorRefill(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<int32_t> v;
    v.reserve(static_cast<size_t>(n));
    for (auto _ : state) {
        // Clearing a std::vector leaves its capacity alone, so the reserve above serves every
        // pass.
        v.clear();
        for (int32_t i = 0; i < n; i++) v.push_back(i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ArrayIndexed(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    Array<int32_t> a;
    for (int32_t i = 0; i < n; i++) a.add(i);
    for (auto _ : state) {
        // Needs 64 bits: for n = 100000 the values 0 to 99999 add up to 4999950000, beyond the
        // int32_t range.
        int64_t sum = 0;
        // Reads the storage directly, so this measures plain indexed access without any accessor
        // of the array.
        for (int32_t i = 0; i < a.size; i++) sum += a.items[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorIndexed(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<int32_t> v;
    for (int32_t i = 0; i < n; i++) v.push_back(i);
    for (auto _ : state) {
        int64_t sum = 0;
        for (size_t i = 0; i < v.size(); i++) sum += v[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ArrayCachedIteration(benchmark::State& state) {
    Array<Ref<Node>> a;
    for (int32_t i = 0; i < 100; i++) a.add(make<Node>(i));
    // One pass before counting starts, so that whatever the first iterator() call sets up is not
    // charged to the measured passes.
    for (const Ref<Node>& x : a.iterator()) benchmark::DoNotOptimize(x.get());
    // Opened after the array and its nodes are built; allocations made for them stay out of the
    // count.
    test::AllocScope allocs;
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Ref<Node>& x : a.iterator()) sum += x->v;
        benchmark::DoNotOptimize(sum);
    }
    // kAvgIterations divides the total by the number of passes, so 0 means that iterating
    // allocated nothing.
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocs.count()), benchmark::Counter::kAvgIterations);
}

void BM_SnapshotWalkOneChange(benchmark::State& state) {
    SnapshotArray<Ref<Node>> a;
    for (int32_t i = 0; i < 100; i++) a.add(make<Node>(i));
    // One walk with one change in it. The values 0 to 99 are distinct, so the condition holds for
    // a single node, which is removed and added again at the end. The size is back at 100 after
    // each walk, and every later walk finds node 50 last, at index 99.
    auto frame = [&] {
        int64_t sum = 0;
        for (const Ref<Node>& x : a.walk()) {
            sum += x->v;
            if (x->v == 50) {
                // Changes the array in the middle of its own walk, which is the case being
                // measured. The walk goes over a snapshot, so the node added at the end is not met
                // a second time in the same walk.
                a.removeValue(x, true);
                a.add(x);
            }
        }
        return sum;
    };
    // Three uncounted walks first, so that buffers set up by the early changes do not show in the
    // steady figure.
    for (int32_t i = 0; i < 3; i++) frame();
    test::AllocScope allocs;
    for (auto _ : state) benchmark::DoNotOptimize(frame());
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocs.count()), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Each Arg becomes state.range(0). The Array and std::vector versions get the same sizes, so their
// rates can be set side by side.
BENCHMARK(BM_ArrayAdd)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorPushBack)->Arg(1000)->Arg(100000);
BENCHMARK(BM_ArrayAddPointers)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorPushBackPointers)->Arg(1000)->Arg(100000);
BENCHMARK(BM_IntArrayAdd)->Arg(1000)->Arg(100000);
BENCHMARK(BM_ArrayRefill)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorRefill)->Arg(1000)->Arg(100000);
BENCHMARK(BM_ArrayIndexed)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorIndexed)->Arg(1000)->Arg(100000);
// No Arg here or below: both use a fixed 100 nodes and never read state.range(0).
BENCHMARK(BM_ArrayCachedIteration);
BENCHMARK(BM_SnapshotWalkOneChange);
