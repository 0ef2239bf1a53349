// 2D math speed: table sine/cosine against the library's, easing, rectangle overlap
// and polygon point tests. Each reports allocations per iteration (expected 0).

#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Polygon.h"
#include "engine/math/Rectangle.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace ruv::math;

namespace {

// The count is read from the live scope at the moment of this call, so call it straight after the
// timed loop: anything allocated before it would be counted as well.
void reportAllocations(benchmark::State& state, const ruv::test::AllocScope& scope) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
}

// Angles that walk around several turns, so neither form sees one constant.
std::vector<float> angles() {
    std::vector<float> a(1024);
    // The angles run from -300 to about 416 degrees, so negative values and values beyond one turn
    // both occur.
    for (size_t i = 0; i < a.size(); i++) a[i] = static_cast<float>(i) * 0.7f - 300.0f;
    return a;
}

void BM_SinDegTable(benchmark::State& state) {
    const std::vector<float> a = angles();
    size_t i = 0;
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathUtils::sinDeg(a[i]) + MathUtils::cosDeg(a[i]));
        // Wraps 1023 back to 0 without a division. The mask works only because angles() returns
        // 1024 entries, a power of two; change both together.
        i = (i + 1) & 1023;
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_SinDegTable);

void BM_SinDegLibrary(benchmark::State& state) {
    const std::vector<float> a = angles();
    size_t i = 0;
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        // The conversion to radians is timed on purpose of equal input: both benchmarks start from
        // the same angles in degrees.
        const float r = a[i] * MathUtils::degreesToRadians;
        benchmark::DoNotOptimize(std::sin(r) + std::cos(r));
        i = (i + 1) & 1023;
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_SinDegLibrary);

void BM_InterpolationApply(benchmark::State& state) {
    // The order here must match names[] below, and DenseRange(0, 7) must cover exactly these eight
    // entries. Adding a curve means changing all three.
    const Interpolation* curves[] = {&Interpolation::linear, &Interpolation::fade,   &Interpolation::pow3Out,
                                     &Interpolation::sine,   &Interpolation::exp10Out, &Interpolation::elasticOut,
                                     &Interpolation::swingOut, &Interpolation::bounceOut};
    const Interpolation& curve = *curves[state.range(0)];
    float a = 0;
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.apply(10.0f, 20.0f, a));
        // Sweeps the curve in about 1,000 steps and returns to 0 once past 1, so apply() never
        // gets a value outside 0 to 1.
        a += 0.001f;
        if (a > 1) a = 0;
    }
    // Comes before SetLabel, so a string allocated for the label does not enter the count.
    reportAllocations(state, scope);
    static const char* names[] = {"linear", "fade", "pow3Out", "sine", "exp10Out", "elasticOut", "swingOut", "bounceOut"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_InterpolationApply)->DenseRange(0, 7);

void BM_RectangleOverlaps(benchmark::State& state) {
    std::vector<Rectangle> rects;
    // An 8 by 8 grid of 15-wide squares spaced 10 apart; i = 9 sits at (10, 10). The probe spans
    // 25 to 37 on both axes: columns 2 and 3 cross it, column 1 ends exactly at its left edge, and
    // the others miss.
    for (int i = 0; i < 64; i++) rects.emplace_back(static_cast<float>(i % 8) * 10, static_cast<float>(i / 8) * 10, 15, 15);
    const Rectangle probe(25, 25, 12, 12);
    size_t i = 0;
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe.overlaps(rects[i]));
        i = (i + 1) & 63;
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_RectangleOverlaps);

void BM_PolygonContains(benchmark::State& state) {
    std::vector<float> v;
    // Sixteen corners 22.5 degrees apart, at radius 10 and 4 by turns, make a concave star with
    // eight points. The vector holds x and y in pairs.
    for (int i = 0; i < 16; i++) {
        const float r = i % 2 == 0 ? 10.0f : 4.0f;
        v.push_back(r * MathUtils::cosDeg(i * 22.5f));
        v.push_back(r * MathUtils::sinDeg(i * 22.5f));
    }
    Polygon p(v);
    p.setRotation(15);
    benchmark::DoNotOptimize(p.contains(0, 0));  // computes the transformed vertices once
    float x = -10;
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.contains(x, 1.5f));
        // About 55 test points cross the star along y = 1.5, from outside through the middle and
        // out again, so both answers occur.
        x += 0.37f;
        if (x > 10) x = -10;
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_PolygonContains);

}  // namespace
