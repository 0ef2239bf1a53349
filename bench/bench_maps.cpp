// Hash map look-ups against std::unordered_map with the same keys, and the
// allocations of a cached iteration.

#include "engine/utils/IntMap.h"
#include "engine/utils/ObjectIntMap.h"
#include "engine/utils/ObjectMap.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

using namespace ruv;
using namespace ruv::utils;

namespace {

// Multiplying by 7919 keeps the numbers distinct and spreads them out: i = 2 gives
// "asset/15838.png". The largest size used, 100,000 keys, stays below 792 million, so the product
// fits in int32_t.
std::vector<String> stringKeys(int32_t n) {
    std::vector<String> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) keys.push_back(String(u"asset/") + num::toString(i * 7919) + u".png");
    return keys;
}

// The keys looked up: copies of the stored ones (their own text, hash cached
// after the first use), shuffled; state.range(1) = 1 looks up absent keys.
std::vector<String> probes(const std::vector<String>& keys, bool absent) {
    std::vector<String> out;
    // An absent probe is a stored key with "x" added, such as "asset/0.pngx". Stored keys end in
    // ".png", so it can never match one, yet it shares a long prefix with a real key.
    for (const String& k : keys) out.push_back(absent ? String(k.view()) + u"x" : String(k.view()));
    // The fixed seed gives both map types the same probe order, so their timings differ by the map
    // and not by the shuffle.
    std::shuffle(out.begin(), out.end(), std::mt19937(1));
    // Runs before the timed loop, so the first timed pass does not pay for hashing that later
    // passes skip.
    for (const String& k : out) benchmark::DoNotOptimize(k.hashCode());
    return out;
}

// Each draw is a full 32-bit value, so about half the keys are negative after the cast. Nothing
// removes duplicates: 100,000 draws are expected to hold about one repeated pair.
std::vector<int32_t> intKeys(int32_t n) {
    std::mt19937 rng(42);
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < n; i++) keys.push_back(static_cast<int32_t>(rng()));
    return keys;
}

std::vector<int32_t> intProbes(const std::vector<int32_t>& keys, bool absent) {
    std::vector<int32_t> out(keys);
    // This seed must differ from the one in intKeys: with the same seed the "absent" probes would
    // be the stored keys again. They are absent by chance, not by construction; at 100,000 keys
    // about two hits are expected.
    std::mt19937 rng(7);
    if (absent)
        for (int32_t& k : out) k = static_cast<int32_t>(rng());
    std::shuffle(out.begin(), out.end(), std::mt19937(1));
    return out;
}

void BM_ObjectMapStringGet(benchmark::State& state) {
    const auto keys = stringKeys(static_cast<int32_t>(state.range(0)));
    ObjectMap<String, int32_t> map;
    for (size_t i = 0; i < keys.size(); i++) map.put(keys[i], static_cast<int32_t>(i));
    const auto look = probes(keys, state.range(1) != 0);
    for (auto _ : state) {
        // 64 bits are needed: with 100,000 present keys the values 0 to 99,999 add up to
        // 4,999,950,000, beyond int32_t.
        int64_t sum = 0;
        // A miss adds -1, so 64 absent keys sum to -64 and 64 present ones to 2016, whatever the
        // order. Feeding the sum to DoNotOptimize keeps the look-ups from being dropped.
        for (const String& k : look) sum += map.get(k, -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(look.size()));
}

void BM_StdUnorderedMapStringGet(benchmark::State& state) {
    const auto keys = stringKeys(static_cast<int32_t>(state.range(0)));
    std::unordered_map<String, int32_t> map;
    for (size_t i = 0; i < keys.size(); i++) map.emplace(keys[i], static_cast<int32_t>(i));
    const auto look = probes(keys, state.range(1) != 0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const String& k : look) {
            auto it = map.find(k);
            // Mirrors the default of -1 passed to get() in the ObjectMap loop, so both loops do
            // the same work on a miss.
            sum += it == map.end() ? -1 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(look.size()));
}

void BM_IntMapGet(benchmark::State& state) {
    const auto keys = intKeys(static_cast<int32_t>(state.range(0)));
    IntMap<int32_t> map;
    for (size_t i = 0; i < keys.size(); i++) map.put(keys[i], static_cast<int32_t>(i));
    const auto look = intProbes(keys, state.range(1) != 0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k : look) sum += map.get(k, -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(look.size()));
}

void BM_StdUnorderedMapIntGet(benchmark::State& state) {
    const auto keys = intKeys(static_cast<int32_t>(state.range(0)));
    std::unordered_map<int32_t, int32_t> map;
    for (size_t i = 0; i < keys.size(); i++) map.emplace(keys[i], static_cast<int32_t>(i));
    const auto look = intProbes(keys, state.range(1) != 0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k : look) {
            auto it = map.find(k);
            sum += it == map.end() ? -1 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(look.size()));
}

void BM_ObjectIntMapCounter(benchmark::State& state) {
    const auto keys = stringKeys(64);
    ObjectIntMap<String> counts;
    for (auto _ : state) {
        for (const String& k : keys) counts.getAndIncrement(k, 0, 1);
        // The clear is inside the timed loop, so its cost is part of each pass, and the next pass
        // has to insert the 64 keys again.
        counts.clear(51);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

// Cached iteration after warm-up: the counter reports heap allocations per pass.
void BM_ObjectMapCachedIteration(benchmark::State& state) {
    const auto keys = stringKeys(1000);
    ObjectMap<String, int32_t> map;
    for (size_t i = 0; i < keys.size(); i++) map.put(keys[i], static_cast<int32_t>(i));
    for (auto& e : map) benchmark::DoNotOptimize(e.value);
    for (auto& e : map) benchmark::DoNotOptimize(e.value);
    // Read after the two untimed passes, so whatever iteration allocates only on its first or
    // second use is not charged to the timed passes.
    const int64_t before = ruv::test::allocationCount();
    for (auto _ : state) {
        int64_t sum = 0;
        for (auto& e : map) sum += e.value;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(ruv::test::allocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace

// Args: number of keys; 0 = look up present keys, 1 = absent ones.
#define MAP_SIZES ArgsProduct({{64, 1000, 100000}, {0, 1}})
// The product gives six runs: range(0) is the key count and range(1) the absent flag.
BENCHMARK(BM_ObjectMapStringGet)->MAP_SIZES;
BENCHMARK(BM_StdUnorderedMapStringGet)->MAP_SIZES;
BENCHMARK(BM_IntMapGet)->MAP_SIZES;
BENCHMARK(BM_StdUnorderedMapIntGet)->MAP_SIZES;
// This benchmark and the next are registered without arguments, so their bodies must not call
// state.range().
BENCHMARK(BM_ObjectIntMapCounter);
BENCHMARK(BM_ObjectMapCachedIteration);
