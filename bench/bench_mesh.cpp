// Mesh CPU paths: refilling the vertex copy (a full sprite batch), reading it back,
// the bounding box of a large mesh and merging duplicates in a copy (quadratic).

// GCC 12 sees a false -Wrestrict in std::string concatenation inlined from here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include "engine/backend_ios/core/RecordingGL.h"
#pragma GCC diagnostic pop
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/collision/BoundingBox.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ruv;
using namespace ruv::graphics;
using Type = Mesh::VertexDataType;

namespace {

Ref<Mesh> clientMesh(int32_t vertices, int32_t indices) {
    return make<Mesh>(Type::VertexArray, false, vertices, indices, VertexAttribute::Position(),
                      VertexAttribute::ColorPacked(), VertexAttribute::TexCoords(0));
}

// 1000 quads of 4 vertices of 6 floats.
void BM_SetVertices(benchmark::State& state) {
    auto mesh = clientMesh(4000, 0);
    std::vector<float> v(4000 * 6, 0.5f);
    for (auto _ : state) {
        mesh->setVertices(v, 0, static_cast<int32_t>(v.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(v.size()) * 4);
    mesh->dispose();
}
BENCHMARK(BM_SetVertices);

void BM_GetVertices(benchmark::State& state) {
    auto mesh = clientMesh(4000, 0);
    std::vector<float> v(4000 * 6, 0.5f), out(v.size());
    mesh->setVertices(v);
    for (auto _ : state) benchmark::DoNotOptimize(mesh->getVertices(out).data());
    mesh->dispose();
}
BENCHMARK(BM_GetVertices);

void BM_BoundingBox(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    auto mesh = clientMesh(n, 0);
    std::vector<float> v(size_t(n) * 6);
    for (size_t i = 0; i < v.size(); i++) v[i] = float(i % 97);
    mesh->setVertices(v);
    math::collision::BoundingBox box;
    for (auto _ : state) {
        mesh->calculateBoundingBox(box);
        benchmark::DoNotOptimize(box.max.x);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    mesh->dispose();
}
BENCHMARK(BM_BoundingBox)->Arg(10000);

// n/2 distinct vertices each referenced twice.
void BM_CopyMergingDuplicates(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    auto mesh = clientMesh(n, n);
    std::vector<float> v(size_t(n) * 6);
    for (size_t i = 0; i < v.size(); i++) v[i] = float((i / 6) % size_t(n / 2));
    std::vector<int16_t> idx(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) idx[size_t(i)] = int16_t(i);
    mesh->setVertices(v).setIndices(idx);
    const int32_t positions[] = {VertexUsage::Position};
    // The copy is a buffer-object mesh: a recording GL stands in.
    backend::RecordingGL gl;
    backend::Ruv::gl = backend::Ruv::gl20 = &gl;
    for (auto _ : state) {
        auto copy = mesh->copy(true, true, positions);
        benchmark::DoNotOptimize(copy->getNumVertices());
        copy->dispose();
        gl.calls.clear();
    }
    backend::Ruv::gl = backend::Ruv::gl20 = nullptr;
    mesh->dispose();
}
BENCHMARK(BM_CopyMergingDuplicates)->Arg(1000);

}  // namespace
