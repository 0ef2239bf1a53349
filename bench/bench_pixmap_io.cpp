// PNG writing with one reused writer (the avatar path: RGBA8888, and a format that goes
// pixel by pixel), the CIM dump, and the packed vertex colour.
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <random>

using ruv::graphics::Color;
using ruv::graphics::Pixmap;
using ruv::graphics::PixmapIO;

namespace {

class NullStream : public ruv::data::OutputStream {
public:
    using OutputStream::write;
    void write(const uint8_t*, int32_t, int32_t len) override { count += len; }
    int64_t count = 0;
};

ruv::Ref<Pixmap> noisyPixmap(int size, Pixmap::Format format) {
    auto pixmap = ruv::make<Pixmap>(size, size, format);
    auto* memory = static_cast<uint8_t*>(pixmap->getPixels()->address());
    std::mt19937 rng(1);
    // Smooth gradients with a little noise, closer to a photo than pure noise.
    for (int32_t i = 0, n = pixmap->getPixels()->capacity(); i < n; i++) {
        memory[i] = static_cast<uint8_t>((i / 7) + (rng() & 7));
    }
    return pixmap;
}

void pngWrite(benchmark::State& state, Pixmap::Format format) {
    const int size = static_cast<int>(state.range(0));
    auto pixmap = noisyPixmap(size, format);
    PixmapIO::PNG writer;
    NullStream sink;
    writer.write(sink, *pixmap);
    ruv::test::AllocScope allocations;
    for (auto _ : state) writer.write(sink, *pixmap);
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * int64_t{size} * size * 4);
}

void BM_PngWriteRgba8888(benchmark::State& state) { pngWrite(state, Pixmap::Format::RGBA8888); }
void BM_PngWriteRgb565(benchmark::State& state) { pngWrite(state, Pixmap::Format::RGB565); }
BENCHMARK(BM_PngWriteRgba8888)->Arg(128)->Arg(512);
BENCHMARK(BM_PngWriteRgb565)->Arg(128)->Arg(512);

void BM_ColorToFloatBits(benchmark::State& state) {
    Color color(0.25f, 0.5f, 0.75f, 1.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(color.toFloatBits());
        color.r += 1e-7f;
    }
}
BENCHMARK(BM_ColorToFloatBits);

}  // namespace
