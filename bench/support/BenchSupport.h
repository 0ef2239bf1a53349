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

// Runs `run` twice to warm up, then once per iteration, and reports the heap
// allocations per run as the counter `name`.
template <class Run>
void countAllocations(benchmark::State& state, const char* name, Run&& run) {
    run();
    run();
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        run();
        allocs += scope.count();
    }
    state.counters[name] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

}  // namespace ruv::bench
