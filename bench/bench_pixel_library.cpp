// The native pixel library's hot paths: clearing, filled shapes with and without
// blending, copies at the same size (with format conversion) and scaled copies.
#include "engine/graphics/ruv2d/Ruv2D.h"

#include <benchmark/benchmark.h>

using namespace ruv::graphics;

namespace {

// Times single calls into the pixel library on square pixmaps with this side length. Each
// benchmark gets its pixmaps from record, repeats one call in the timed loop and frees them
// afterwards, so set-up and release are not measured. The numbers registered with Arg or Args
// arrive through state.range and select a format, a blend value or a scale value.
constexpr int32_t side = 256;

// The caller owns the result and must hand it to pixmap_free.
pixmap_record* record(uint32_t format, uint32_t blend) {
    pixmap_record* p = pixmap_new(side, side, format);
    pixmap_clear(p, 0x336699CC);
    pixmap_set_blend(p, blend);
    return p;
}

void BM_Clear(benchmark::State& state) {
    pixmap_record* p = record(static_cast<uint32_t>(state.range(0)), 0);
    for (auto _ : state) {
        pixmap_clear(p, 0x11223344);
        benchmark::DoNotOptimize(p->pixels);
    }
    // Items are pixels, 256 * 256 = 65,536 per iteration, so the reported rate is pixels per
    // second.
    state.SetItemsProcessed(state.iterations() * side * side);
    pixmap_free(p);
}
BENCHMARK(BM_Clear)->Arg(1)->Arg(3)->Arg(4)->Arg(5);

void BM_FillRect(benchmark::State& state) {
    pixmap_record* p = record(RUV2D_FORMAT_CODE_RGBA8888, static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        pixmap_fill_rect(p, 0, 0, side, side, 0xFF000080);
        benchmark::DoNotOptimize(p->pixels);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    pixmap_free(p);
}
BENCHMARK(BM_FillRect)->Arg(0)->Arg(1);

void BM_FillCircle(benchmark::State& state) {
    pixmap_record* p = record(RUV2D_FORMAT_CODE_RGBA8888, static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        // Centre 128 with radius 127 reaches from 1 to 255, so no part of the circle falls outside
        // the pixmap.
        pixmap_fill_circle(p, side / 2, side / 2, side / 2 - 1, 0xFF000080);
        benchmark::DoNotOptimize(p->pixels);
    }
    pixmap_free(p);
}
BENCHMARK(BM_FillCircle)->Arg(0)->Arg(1);

void BM_FillTriangle(benchmark::State& state) {
    pixmap_record* p = record(RUV2D_FORMAT_CODE_RGBA8888, 0);
    for (auto _ : state) {
        // The corners are (0, 0), (255, 85) and (64, 255), so no edge is horizontal or vertical.
        pixmap_fill_triangle(p, 0, 0, side - 1, side / 3, side / 4, side - 1, 0xFF000080);
        benchmark::DoNotOptimize(p->pixels);
    }
    pixmap_free(p);
}
BENCHMARK(BM_FillTriangle);

// Same-size copy from RGBA8888 into the destination format given.
void BM_CopyConvert(benchmark::State& state) {
    pixmap_record* src = record(RUV2D_FORMAT_CODE_RGBA8888, 0);
    pixmap_record* dst = record(static_cast<uint32_t>(state.range(0)), static_cast<uint32_t>(state.range(1)));
    for (auto _ : state) {
        pixmap_draw_pixmap(src, dst, 0, 0, side, side, 0, 0, side, side);
        benchmark::DoNotOptimize(dst->pixels);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    pixmap_free(dst);
    pixmap_free(src);
}
// Each pair is the destination's format, then its blend value; {4, 0} and {4, 1} differ only in
// blending.
BENCHMARK(BM_CopyConvert)->Args({4, 0})->Args({4, 1})->Args({5, 0})->Args({2, 0});

// Halving copy (mip-map style) with nearest (0) or bilinear (1) sampling.
void BM_CopyScaled(benchmark::State& state) {
    pixmap_record* src = record(RUV2D_FORMAT_CODE_RGBA8888, 0);
    pixmap_record* dst = record(RUV2D_FORMAT_CODE_RGBA8888, 0);
    pixmap_set_scale(dst, static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        pixmap_draw_pixmap(src, dst, 0, 0, side, side, 0, 0, side / 2, side / 2);
        benchmark::DoNotOptimize(dst->pixels);
    }
    // Counts destination pixels: 128 * 128 = 16,384 per iteration, a quarter of the source's
    // 65,536.
    state.SetItemsProcessed(state.iterations() * (side / 2) * (side / 2));
    pixmap_free(dst);
    pixmap_free(src);
}
BENCHMARK(BM_CopyScaled)->Arg(0)->Arg(1);

}  // namespace
