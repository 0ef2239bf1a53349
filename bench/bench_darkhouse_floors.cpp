// Building dark-house floors: one 7 x 6 floor (with key) and one 5 x 6 floor per
// iteration, seeds varying; reports the most attempts a floor needed.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/Log.h"
#include "games/in_the_darkness/map/MapGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmoria::in_the_darkness;

void buildFloors(benchmark::State& state, int32_t x, int32_t y, bool key) {
    using velmoria::shell::Log;
    Log::setLoglevel(Log::VelmoriaLogLevel::ERROR);
    int64_t seed = 0;
    int32_t most = 0;
    for (auto _ : state) {
        velmoria::framework::VelmoriaRandom random(seed++);
        MapGenerator generator(random, MapContext::forSize(x, y));
        auto map = generator.prepareMap(nullptr, x, y, MapObjectType::SAFE, key);
        benchmark::DoNotOptimize(map.get());
        most = std::max(most, generator.getLastAttemptCount());
    }
    state.counters["most_attempts"] = most;
}

void BM_LargeFloorWithKey(benchmark::State& state) { buildFloors(state, 7, 6, true); }
void BM_SmallFloor(benchmark::State& state) { buildFloors(state, 5, 6, false); }

}  // namespace

BENCHMARK(BM_LargeFloorWithKey);
BENCHMARK(BM_SmallFloor);
