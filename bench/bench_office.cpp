// The office's hit test: a touch read from the colour click map (the generated map's
// size and objects), with heap allocations per test, which must stay at zero.
#include "app/screens/screen/gamemenu/ClickMap.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using velmoria::screens::gamemenu::ClickMap;

// A square map with five object rectangles on a transparent ground.
ClickMap officeMap(int32_t size) {
    ClickMap::ColorMap map(static_cast<size_t>(size), std::vector<int32_t>(static_cast<size_t>(size), 0));
    struct Rect {
        int32_t x, y, w, h;
        uint32_t colour;
    };
    const Rect rects[] = {{348, 150, 423, 326, 0x0000ffffu}, {351, 465, 144, 224, 0x00ff00ffu},
                          {25, 248, 147, 254, 0x000000ffu},  {227, 408, 131, 234, 0xff0000ffu},
                          {570, 538, 226, 172, 0xffa500ffu}};
    for (const Rect& r : rects)
        for (int32_t x = r.x * size / 1000; x < (r.x + r.w) * size / 1000; ++x)
            for (int32_t y = r.y * size / 1000; y < (r.y + r.h) * size / 1000; ++y)
                map[static_cast<size_t>(x)][static_cast<size_t>(size - 1 - y)] = static_cast<int32_t>(r.colour);
    return ClickMap(std::move(map));
}

void BM_OfficeHitTest(benchmark::State& state) {
    const ClickMap map = officeMap(static_cast<int32_t>(state.range(0)));
    int64_t allocations = 0;
    float x = 0, y = 0;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        auto object = map.objectAt(x, y, 1000, 1000);
        benchmark::DoNotOptimize(object);
        allocations += scope.count();
        x = x >= 990 ? 0 : x + 7.3f;
        y = y >= 990 ? 0 : y + 3.1f;
    }
    state.counters["allocs/test"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OfficeHitTest)->Arg(250)->Arg(1024);

}  // namespace
