// Matrix speed: Affine2 composition, Matrix4 products (against GLM's), Matrix4 from an
// Affine2 and the batch projection. Each reports allocations per iteration.

#include "engine/math/Affine2.h"
#include "engine/math/Matrix4.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

using namespace ruv::math;

namespace {

// The result is an average over all iterations, so a single allocation in 1,000 iterations shows
// as 0.001 and not as 0.
void reportAllocations(benchmark::State& state, int64_t allocations) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The same seed gives the same entries, which is how the Matrix4 and GLM products come to multiply
// identical inputs (seeds 1 and 2).
Matrix4 sampleMatrix(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-2, 2);
    Matrix4 m;
    for (float& v : m.val) v = d(rng);
    return m;
}

void BM_Affine2Composition(benchmark::State& state) {
    Affine2 parent, local, world;
    parent.setToTrnRotScl(10, 20, 30, 1.5f, 0.5f);
    local.setToTrnRotScl(3, 4, 12, 1, 1);
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        // A group's world transform: local steps, then the parent's.
        world.setToTrnRotScl(3, 4, 12, 1.25f, 0.75f).translate(-1, -2).preMul(parent);
        benchmark::DoNotOptimize(world);
    }
    reportAllocations(state, scope.count());
}
BENCHMARK(BM_Affine2Composition);

void BM_Affine2Mul(benchmark::State& state) {
    Affine2 a, b;
    // The product accumulates in a, so the inputs are chosen to stay bounded. With scale 1 nothing
    // grows, and each step turns by -30 degrees, so after 12 products the rotation is back where
    // it began and the added translations cancel. A scale such as 1.5 would soon overflow.
    a.setToTrnRotScl(10, 20, 30, 1, 1);
    b.setToTrnRotScl(1, 2, -30, 1, 1);
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        a.mul(b);
        benchmark::DoNotOptimize(a);
    }
    reportAllocations(state, scope.count());
}
BENCHMARK(BM_Affine2Mul);

void BM_Matrix4Mul(benchmark::State& state) {
    Matrix4 a = sampleMatrix(1);
    const Matrix4 b = sampleMatrix(2);
    const Matrix4 start(a);
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.mul(b));
        // Makes the compiler treat the product as stored; otherwise it could drop writes that the
        // next line overwrites.
        benchmark::ClobberMemory();
        a = start;  // keeps the entries finite; the GLM loop copies alike
    }
    reportAllocations(state, scope.count());
}
BENCHMARK(BM_Matrix4Mul);

void BM_GlmMat4Mul(benchmark::State& state) {
    const Matrix4 ma = sampleMatrix(1), mb = sampleMatrix(2);
    glm::mat4 a, b;
    // Copies the whole array in storage order. GLM stores its matrices by columns.
    std::memcpy(&a[0][0], ma.val, sizeof ma.val);
    std::memcpy(&b[0][0], mb.val, sizeof mb.val);
    const glm::mat4 start = a;
    for (auto _ : state) {
        a = a * b;
        benchmark::DoNotOptimize(a);
        benchmark::ClobberMemory();
        a = start;
    }
}
BENCHMARK(BM_GlmMat4Mul);

void BM_Matrix4SetAffine2(benchmark::State& state) {
    Affine2 affine;
    affine.setToTrnRotScl(10, 20, 30, 1.5f, 0.5f);
    Matrix4 m;
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.set(affine));
        benchmark::ClobberMemory();
    }
    reportAllocations(state, scope.count());
}
BENCHMARK(BM_Matrix4SetAffine2);

void BM_Matrix4Inv(benchmark::State& state) {
    // A projection times a rotation has a non-zero determinant, so it can be inverted, and
    // inverting the result leads back to the start instead of growing. The loop therefore needs no
    // reset.
    const Matrix4 start = Matrix4().setToProjection(1, 100, 67, 1.5f).mul(Matrix4().setToRotation(1, 1, 0, 30));
    Matrix4 m(start);
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.inv());
        benchmark::ClobberMemory();
    }
    reportAllocations(state, scope.count());
}
BENCHMARK(BM_Matrix4Inv);

void BM_Matrix4PrjBatch(benchmark::State& state) {
    constexpr int32_t count = 10000;
    // Three floats per point, tightly packed; the last arguments of prj() below (offset 0, count,
    // stride 3) describe this layout and must change with it.
    std::vector<float> points(count * 3);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-50, 50);
    for (float& f : points) f = d(rng);
    const std::vector<float> start(points);
    const Matrix4 m = Matrix4().setToProjection(1, 100, 67, 1.5f);
    const ruv::test::AllocScope scope;
    for (auto _ : state) {
        Matrix4::prj(m.val, points.data(), 0, count, 3);
        benchmark::ClobberMemory();
        // The projection overwrites the points, so they are restored before the next pass, which
        // would otherwise project projected points. The copy is not timed and allocates nothing,
        // so neither figure includes it.
        state.PauseTiming();
        std::copy(start.begin(), start.end(), points.begin());
        state.ResumeTiming();
    }
    reportAllocations(state, scope.count());
    // Counts points, not batches: each iteration adds 10,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Matrix4PrjBatch);

}  // namespace
