#pragma once
// What the frame benchmarks share: a launched headless application to draw with, a
// plain texture, the timed loop that counts heap allocations per run, the pixels the
// batches write per run (overdraw) and the fill limit of the rasterizer.

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/Coverage.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/scene2d/GroupCache.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "platform/gl/Context.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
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

// With VELMORIA_WHOLE_QUADS set, the batches draw every quad whole, as before they left
// out clear fill (quads of a clear colour, clear margins): the old way, to run beside
// the new.
inline void applyDrawingSwitches() {
    if (std::getenv("VELMORIA_WHOLE_QUADS")) g2d::SpriteBatch::leaveOutClearFill = false;
    if (std::getenv("VELMORIA_NO_GROUP_CACHE")) scene2d::GroupCache::enabled = false;
}

// A texture of width x height pixels of one colour (RGBA8888, 0xRRGGBBAA).
inline Ref<graphics::Texture> filledTexture(int32_t width, int32_t height, int32_t rgba) {
    auto pixmap = make<graphics::Pixmap>(width, height, graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(rgba);
    pixmap->fill();
    auto texture = make<graphics::Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

// Counts what the batches write while it lives; report() sets the counter "overdraw":
// the pixels written per iteration over the viewport's pixels, and "blended": the part
// of them written with blending on.
class CoverageCount {
public:
    CoverageCount() {
        g2d::coverage::viewports = 0;
        g2d::coverage::blendedViewports = 0;
        g2d::coverage::counting = true;
    }
    ~CoverageCount() { g2d::coverage::counting = false; }
    CoverageCount(const CoverageCount&) = delete;
    CoverageCount& operator=(const CoverageCount&) = delete;
    void report(benchmark::State& state) const {
        state.counters["overdraw"] = benchmark::Counter(g2d::coverage::viewports, benchmark::Counter::kAvgIterations);
        state.counters["blended"] =
            benchmark::Counter(g2d::coverage::blendedViewports, benchmark::Counter::kAvgIterations);
    }
};

// One quad of the texture over the whole back buffer per frame, blended or not, shown and
// finished, on the GL context current now; `took(seconds)` hears each frame's time by
// the real clock.
template <class Took>
void quadFrames(benchmark::State& state, const Ref<graphics::Texture>& texture, bool blended, Took&& took) {
    const int32_t width = backend::Ruv::graphics->getBackBufferWidth(), height = backend::Ruv::graphics->getBackBufferHeight();
    g2d::SpriteBatch batch(1);
    batch.getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(width), static_cast<float>(height));
    backend::Ruv::gl->glViewport(0, 0, width, height);
    CoverageCount coverage;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        batch.begin();
        if (!blended) batch.disableBlending();
        batch.draw(texture, 0, 0, static_cast<float>(width), static_cast<float>(height));
        batch.end();
        if (platform::gl::Context* context = platform::gl::Context::current()) context->present();
        backend::Ruv::gl->glFinish();
        took(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    coverage.report(state);
    batch.dispose();
    state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
}

// The fill limit: one opaque quad over the whole back buffer per frame, shown and
// finished, on the GL context current now. What no frame of that size can beat.
inline void fillLimit(benchmark::State& state) {
    auto white = filledTexture(4, 4, 0x406080ff);
    quadFrames(state, white, false, [](double) {});
    white->dispose();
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
    CoverageCount coverage;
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
    if (g2d::coverage::viewports > 0) coverage.report(state);
}

}  // namespace ruv::bench
