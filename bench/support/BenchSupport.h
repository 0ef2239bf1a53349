#pragma once
// What the frame benchmarks share: a launched headless application to draw with, a
// plain texture, and the timed loop that counts heap allocations per run.

#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>

namespace ruv::bench {

// The headless application launched with its first frame stepped, so GL is current.
class LaunchedHarness {
public:
    LaunchedHarness() : harness_(make<test::NullListener>()) {
        harness_.launch();
        harness_.step();
    }
    backend::HeadlessHarness& get() { return harness_; }

private:
    backend::HeadlessHarness harness_;
};

// A texture of width x height pixels of one colour (RGBA8888, 0xRRGGBBAA).
inline Ref<graphics::Texture> filledTexture(int32_t width, int32_t height, int32_t rgba) {
    auto pixmap = make<graphics::Pixmap>(width, height, graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(rgba);
    pixmap->fill();
    auto texture = make<graphics::Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

// Nothing to do between runs.
struct NoStep {
    void operator()() const {}
};

// Runs `run` `warmUps` times to warm up, then once per iteration, and reports the heap
// allocations per run as the counter `name`. `before` goes ahead of every run, outside
// the timing and the count (the change a frame brings, say).
template <class Run, class Before = NoStep>
void countAllocations(benchmark::State& state, const char* name, Run&& run, int warmUps = 2, Before&& before = {}) {
    constexpr bool hasBefore = !std::is_same_v<std::decay_t<Before>, NoStep>;
    for (int i = 0; i < warmUps; ++i) {
        before();
        run();
    }
    int64_t allocs = 0;
    for (auto _ : state) {
        if constexpr (hasBefore) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        test::AllocScope scope;
        run();
        allocs += scope.count();
    }
    state.counters[name] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

}  // namespace ruv::bench
