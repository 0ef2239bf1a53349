// Sprites and the sprite batch: recomputing a turned sprite's quad, and one frame of
// quads on one texture (writes, flushes and the GL draw on the software rasteriser,
// quads one pixel wide so that filling costs little), with heap allocations per frame.
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/MathUtils.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

#include <vector>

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

// Vertex generation alone: quads written into the batch's array, never flushed (the
// array is rewound after each pass), against a plain loop writing the same 20 floats
// per quad into an array of the same size. Upright quads (position and size) and
// turned ones (origin, scale, rotation). Both read each quad's values from one table,
// so the plain loop cannot fold them into constants.
class RewindingBatch : public SpriteBatch {
public:
    explicit RewindingBatch(int32_t size) : SpriteBatch(size) {}
    void rewind() { idx = 0; }
    const float* data() const { return vertices.data(); }
};

constexpr int kPassQuads = 8000;

struct QuadValues {
    float x, y, originX, originY, width, height, scaleX, scaleY, rotation;
};

const std::vector<QuadValues>& quadValues() {
    static const std::vector<QuadValues> values = [] {
        std::vector<QuadValues> v;
        for (int i = 0; i < kPassQuads; i++) {
            const float f = static_cast<float>(i);
            v.push_back({static_cast<float>(i & 63), static_cast<float>(i % 37), 0.5f + static_cast<float>(i & 3),
                         0.5f, 2 + static_cast<float>(i & 7), 3, 1.5f, 1 + static_cast<float>(i & 1), 1 + f * 0.7f});
        }
        return v;
    }();
    return values;
}

struct BatchSetup {
    backend::HeadlessHarness harness{make<test::NullListener>()};
    Ref<graphics::Texture> texture;
    BatchSetup() {
        harness.launch();
        harness.step();
        auto pixmap = make<graphics::Pixmap>(4, 4, graphics::Pixmap::Format::RGBA8888);
        texture = make<graphics::Texture>(pixmap);
        pixmap->dispose();
    }
    ~BatchSetup() { texture->dispose(); }
};

// One pass of kPassQuads draws per iteration, the array rewound after each.
template <class Draw>
void batchPasses(benchmark::State& state, Draw draw) {
    BatchSetup setup;
    TextureRegion region(setup.texture);
    RewindingBatch batch(8191);
    const std::vector<QuadValues>& values = quadValues();
    batch.begin();
    for (auto _ : state) {
        for (const QuadValues& q : values) draw(batch, region, q);
        benchmark::DoNotOptimize(batch.data());
        batch.rewind();
    }
    state.SetItemsProcessed(state.iterations() * kPassQuads);
    batch.end();
    batch.dispose();
}

void BM_BatchVerticesUpright(benchmark::State& state) {
    batchPasses(state, [](SpriteBatch& batch, const TextureRegion& region, const QuadValues& q) {
        batch.draw(region, q.x, q.y, q.width, q.height);
    });
}
BENCHMARK(BM_BatchVerticesUpright);

void BM_BatchVerticesTurned(benchmark::State& state) {
    batchPasses(state, [](SpriteBatch& batch, const TextureRegion& region, const QuadValues& q) {
        batch.draw(region, q.x, q.y, q.originX, q.originY, q.width, q.height, q.scaleX, q.scaleY, q.rotation);
    });
}
BENCHMARK(BM_BatchVerticesTurned);

// The reference: the same 20 floats per quad in a plain loop; corners(q, xy) gives
// the quad's four corners.
template <class Corners>
void plainPasses(benchmark::State& state, Corners corners) {
    std::vector<float> vertices(8191 * 20);
    const std::vector<QuadValues>& values = quadValues();
    const float u = 0, v = 1, u2 = 1, v2 = 0, c = 1;
    for (auto _ : state) {
        float* p = vertices.data();
        for (const QuadValues& q : values) {
            float xy[8];
            corners(q, xy);
            p[0] = xy[0], p[1] = xy[1], p[2] = c, p[3] = u, p[4] = v;
            p[5] = xy[2], p[6] = xy[3], p[7] = c, p[8] = u, p[9] = v2;
            p[10] = xy[4], p[11] = xy[5], p[12] = c, p[13] = u2, p[14] = v2;
            p[15] = xy[6], p[16] = xy[7], p[17] = c, p[18] = u2, p[19] = v;
            p += 20;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPassQuads);
}

void BM_PlainVerticesUpright(benchmark::State& state) {
    plainPasses(state, [](const QuadValues& q, float (&xy)[8]) {
        const float x2 = q.x + q.width, y2 = q.y + q.height;
        xy[0] = q.x, xy[1] = q.y, xy[2] = q.x, xy[3] = y2, xy[4] = x2, xy[5] = y2, xy[6] = x2, xy[7] = q.y;
    });
}
BENCHMARK(BM_PlainVerticesUpright);

// The same corner arithmetic as the batch's turned draw, inline.
void BM_PlainVerticesTurned(benchmark::State& state) {
    plainPasses(state, [](const QuadValues& q, float (&xy)[8]) {
        const float wx = q.x + q.originX, wy = q.y + q.originY;
        const float fx = -q.originX * q.scaleX, fy = -q.originY * q.scaleY;
        const float fx2 = (q.width - q.originX) * q.scaleX, fy2 = (q.height - q.originY) * q.scaleY;
        const float cos = math::MathUtils::cosDeg(q.rotation), sin = math::MathUtils::sinDeg(q.rotation);
        const float x1 = cos * fx - sin * fy, y1 = sin * fx + cos * fy;
        const float x2 = cos * fx - sin * fy2, y2 = sin * fx + cos * fy2;
        const float x3 = cos * fx2 - sin * fy2, y3 = sin * fx2 + cos * fy2;
        xy[0] = x1 + wx, xy[1] = y1 + wy, xy[2] = x2 + wx, xy[3] = y2 + wy;
        xy[4] = x3 + wx, xy[5] = y3 + wy, xy[6] = x1 + (x3 - x2) + wx, xy[7] = y3 - (y2 - y1) + wy;
    });
}
BENCHMARK(BM_PlainVerticesTurned);

}  // namespace
