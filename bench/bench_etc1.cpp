// ETC1 block codec: encoding (exhaustive over orientations and codewords) and decoding
// of a 256 x 256 image.
#include "engine/graphics/ruv2d/etc1_codec.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace etc1 = ruv::graphics::etc1;

namespace {

// Runs the codec over a square generated image, smooth or with one noisy channel. Encoding is
// timed for both kinds; decoding encodes a noisy image once beforehand and times only the way
// back, into two pixel sizes. Images and buffers are allocated before the loops.
constexpr int kSize = 256;

std::vector<uint8_t> image(bool noisy) {
    std::mt19937 rng(1);
    std::vector<uint8_t> img(kSize * kSize * 3);
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            // Rows follow one another with three bytes a pixel: x = 2, y = 1 starts at (256 + 2) *
            // 3 = 774.
            uint8_t* p = &img[(y * kSize + x) * 3];
            // With a side of 256, x and y run from 0 to 255 and just fit a byte; a larger side
            // would wrap the gradient.
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = noisy ? uint8_t(rng()) : uint8_t(128);
        }
    return img;
}

void BM_Etc1Encode(benchmark::State& state) {
    auto img = image(state.range(0) != 0);
    std::vector<uint8_t> out(etc1::getCompressedDataSize(kSize, kSize));
    for (auto _ : state) {
        etc1::encodeImage(img.data(), kSize, kSize, 3, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // Items are pixels, 65,536 for each iteration.
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_Etc1Encode)->Arg(0)->Arg(1)->ArgName("noisy");

void BM_Etc1Decode(benchmark::State& state) {
    auto img = image(true);
    std::vector<uint8_t> blocks(etc1::getCompressedDataSize(kSize, kSize));
    etc1::encodeImage(img.data(), kSize, kSize, 3, blocks.data());
    int pixelSize = int(state.range(0));
    // The output depends on the argument: 196,608 bytes at 3 bytes a pixel, 131,072 at 2.
    std::vector<uint8_t> out(kSize * kSize * pixelSize);
    for (auto _ : state) {
        etc1::decodeImage(blocks.data(), out.data(), kSize, kSize, pixelSize);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_Etc1Decode)->Arg(3)->Arg(2)->ArgName("pixelSize");

}  // namespace
