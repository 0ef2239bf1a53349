// Sprites and the sprite batch: recomputing a turned sprite's quad, and one frame of
// quads on one texture (writes, flushes and the GL draw on the software rasteriser,
// quads one pixel wide so that filling costs little), with heap allocations per frame.
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

using namespace ruv;
using namespace ruv::g2d;

namespace {

void BM_SpriteTurnedVertices(benchmark::State& state) {
    Sprite sprite;
    sprite.setBounds(10, 20, 32, 16);
    sprite.setOriginCenter();
    sprite.setScale(1.5f);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.5f;
        sprite.setRotation(angle);
        benchmark::DoNotOptimize(sprite.getVertices().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteTurnedVertices);

void BM_BatchFrame(benchmark::State& state) {
    backend::HeadlessHarness harness(make<test::NullListener>());
    harness.launch();
    harness.step();
    auto pixmap = make<graphics::Pixmap>(4, 4, graphics::Pixmap::Format::RGBA8888);
    auto texture = make<graphics::Texture>(pixmap);
    pixmap->dispose();
    TextureRegion region(texture);
    Sprite sprite(texture);
    sprite.setSize(1, 1);
    SpriteBatch batch(1000);
    const int quads = static_cast<int>(state.range(0));
    auto frame = [&] {
        batch.begin();
        for (int i = 0; i < quads; i += 2) {
            const float x = static_cast<float>(i % 64);
            batch.draw(region, x, 1, 0.5f, 0.5f, 1, 1, 1, 1, 15);
            sprite.setPosition(x, 3);
            sprite.draw(batch);
        }
        batch.end();
    };
    // The GL driver builds its shader variants on the first draws.
    frame();
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        frame();
        allocs += scope.count();
    }
    state.SetItemsProcessed(state.iterations() * quads);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    batch.dispose();
    texture->dispose();
}
BENCHMARK(BM_BatchFrame)->Arg(200)->Arg(2000);

}  // namespace
