// Shape renderer: one frame of small filled circles and outlined rectangles (vertex
// generation, buffer flushes and the draws on the software rasteriser, shapes a few
// pixels wide so that filling costs little), and camera unprojection, with heap
// allocations per frame.
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Vector3.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

using namespace ruv;
using namespace ruv::graphics;

namespace {

void BM_ShapeFrame(benchmark::State& state) {
    backend::HeadlessHarness harness(make<test::NullListener>());
    harness.launch();
    harness.step();
    ShapeRenderer shapes(5000);
    shapes.setAutoShapeType(true);
    const int count = static_cast<int>(state.range(0));
    auto frame = [&] {
        shapes.begin(&ShapeRenderer::ShapeType::Filled);
        for (int i = 0; i < count; i++) shapes.circle(static_cast<float>(i % 64), 10, 2);
        shapes.set(&ShapeRenderer::ShapeType::Line);
        for (int i = 0; i < count; i++) shapes.rect(static_cast<float>(i % 64), 30, 3, 3);
        shapes.end();
    };
    frame();  // the driver builds its shader variants on the first draws
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        frame();
        allocs += scope.count();
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    shapes.dispose();
}
BENCHMARK(BM_ShapeFrame)->Arg(100)->Arg(1000);

void BM_CameraUnproject(benchmark::State& state) {
    backend::HeadlessHarness harness(make<test::NullListener>());
    harness.launch();
    OrthographicCamera camera;
    camera.setToOrtho(true, 64, 48);
    math::Vector3 v;
    float x = 0;
    for (auto _ : state) {
        x += 0.25f;
        camera.unproject(v.set(x, 12, 0), 0, 0, 64, 48);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CameraUnproject);

}  // namespace
