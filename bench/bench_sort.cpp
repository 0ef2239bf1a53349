// TimSort through the shared Sort instance against std::stable_sort, and its
// allocations once warm.
#include "engine/utils/Array.h"
#include "engine/utils/Sort.h"

#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace ruv;
using namespace ruv::utils;

namespace {

// Times sorting of int32_t vectors and of ref-held objects, each pass restoring unsorted data
// before it sorts. The vector benchmarks build their source here from a fixed seed, so equal
// arguments give equal data and their rows can be compared. With partlySorted, the first 80 of
// every 100 slots hold their own index and the other 20 a random value below 1000000: slots 0 to
// 79 ascend, 80 to 99 are random, 100 to 179 ascend again. The object benchmark makes its own
// source and counts allocations as well.
std::vector<int32_t> input(int32_t n, bool partlySorted) {
    std::mt19937 rng(42);
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        v[static_cast<size_t>(i)] = partlySorted && i % 100 < 80 ? i : static_cast<int32_t>(rng() % 1000000);
    }
    return v;
}

void BM_TimSortShared(benchmark::State& state) {
    const std::vector<int32_t> source = input(static_cast<int32_t>(state.range(0)), state.range(1) != 0);
    std::vector<int32_t> v = source;
    auto cmp = [](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
    for (auto _ : state) {
        // The last pass left v sorted, so without this copy later passes would time sorted input.
        // The copy is inside the timed loop, as in the other vector benchmarks, and needs no
        // allocation because the sizes match.
        std::copy(source.begin(), source.end(), v.begin());
        Sort::timSort<int32_t>().doSort(std::span<int32_t>(v), cmp, 0, static_cast<int32_t>(v.size()));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Through the type-erased Comparator, as Array::sort(comparator) calls it.
void BM_TimSortComparatorRef(benchmark::State& state) {
    const std::vector<int32_t> source = input(static_cast<int32_t>(state.range(0)), state.range(1) != 0);
    std::vector<int32_t> v = source;
    auto cmp = [](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), v.begin());
        Sort::instance().sort(std::span<int32_t>(v), cmp);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_StdStableSort(benchmark::State& state) {
    const std::vector<int32_t> source = input(static_cast<int32_t>(state.range(0)), state.range(1) != 0);
    std::vector<int32_t> v = source;
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), v.begin());
        std::stable_sort(v.begin(), v.end(), [](int32_t a, int32_t b) { return a < b; });
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

class Sprite : public Object {
public:
    explicit Sprite(int32_t z) : z(z) {}
    int32_t z;
};

// Per-frame draw-order sort of up to 1000 objects: no allocation after warm-up.
void BM_SortInstanceObjects(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::mt19937 rng(1);
    Array<Ref<Sprite>> source;
    // Keys run from 0 to 99, so 1000 objects share about ten to a key and the sort meets many
    // ties.
    for (int32_t i = 0; i < n; i++) source.add(make<Sprite>(static_cast<int32_t>(rng() % 100)));
    Array<Ref<Sprite>> a(source);
    // Subtraction cannot overflow here, since differences stay within -99 to 99; keys of any
    // int32_t value would need comparisons instead.
    auto byZ = [](const Ref<Sprite>& x, const Ref<Sprite>& y) { return x->z - y->z; };
    // Warm-up sort, run before the counter opens so that its allocations are left out.
    a.sort(byZ);
    test::AllocScope allocs;
    for (auto _ : state) {
        // Assigns the refs in place; both arrays hold n elements, so neither has to grow.
        std::copy_n(source.items.data(), n, a.items.data());
        a.sort(byZ);
        benchmark::DoNotOptimize(a.items.data());
    }
    // The count spans the whole loop, and kAvgIterations divides it by the iterations.
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocs.count()), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Arguments are the element count, then 0 for random or 1 for partly sorted input.
BENCHMARK(BM_TimSortShared)->Args({1000, 0})->Args({100000, 0})->Args({100000, 1});
BENCHMARK(BM_TimSortComparatorRef)->Args({1000, 0})->Args({100000, 0})->Args({100000, 1});
BENCHMARK(BM_StdStableSort)->Args({1000, 0})->Args({100000, 0})->Args({100000, 1});
// The same three-way comparison as the TimSort runs, so only the algorithms differ.
void BM_StdStableSortThreeWay(benchmark::State& state) {
    const std::vector<int32_t> source = input(static_cast<int32_t>(state.range(0)), state.range(1) != 0);
    std::vector<int32_t> v = source;
    auto cmp = [](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), v.begin());
        // Below zero means strictly less, so equal values give false, as std::stable_sort
        // requires.
        std::stable_sort(v.begin(), v.end(), [&](int32_t a, int32_t b) { return cmp(a, b) < 0; });
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdStableSortThreeWay)->Args({1000, 0})->Args({100000, 0})->Args({100000, 1});
BENCHMARK(BM_SortInstanceObjects)->Arg(100)->Arg(1000);
