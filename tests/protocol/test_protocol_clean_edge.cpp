// The picture pipeline's clean edge, which the protocol's cut-out objects use: hard
// alpha at the threshold, a band and a rim that follow the shape, small holes closed, and
// nothing changed without a threshold.
#include "app/manifest/PictureSource.h"
#include "engine/graphics/Pixmap.h"
#include "tools/assetgen/PictureRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace velmoria::games::protocol::test::test_protocol_clean_edge {
namespace {

using ruv::graphics::Pixmap;

constexpr int32_t SIZE = 48;
constexpr uint32_t FILL = 0xc04040ffu, RIM = 0x202020ffu, BAND = 0xffffffffu;

// A disc of radius 12 with a soft (anti-aliased) edge a pixel wide, a clear speck of one
// pixel inside it and a clear hole of 6 x 6 pixels: the alpha an emoji brings.
ruv::Ref<Pixmap> softDisc() {
    auto p = ruv::make<Pixmap>(SIZE, SIZE, Pixmap::Format::RGBA8888);
    p->setBlending(Pixmap::Blending::None);
    for (int32_t y = 0; y < SIZE; ++y)
        for (int32_t x = 0; x < SIZE; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 24, static_cast<float>(y) + 0.5f - 24);
            auto a = static_cast<uint32_t>(std::clamp(12.5f - d, 0.0f, 1.0f) * 255);
            if (x == 20 && y == 24) a = 0;
            if (x >= 25 && x < 31 && y >= 18 && y < 24) a = 0;
            p->drawPixel(x, y, static_cast<int32_t>((FILL & 0xffffff00u) | a));
        }
    return p;
}

uint32_t at(const Pixmap& p, int32_t x, int32_t y) { return static_cast<uint32_t>(p.getPixel(x, y)); }

TEST(ProtocolCleanEdge, HardAlphaWithABandAndARimRoundTheShape) {
    const auto soft = softDisc();
    auto hard = softDisc();
    assetgen::hardenEdge(*hard, velmoria::manifest::CleanEdge{0.5f, 2, RIM, 2, BAND});
    // The shape the threshold keeps, and each pixel's Chebyshev distance from it.
    auto kept = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < SIZE && y < SIZE && (at(*soft, x, y) & 0xff) >= 128;
    };
    auto fromShape = [&](int32_t x, int32_t y) {
        for (int32_t r = 0; r < SIZE; ++r)
            for (int32_t dy = -r; dy <= r; ++dy)
                for (int32_t dx = -r; dx <= r; ++dx)
                    if (std::max(std::abs(dx), std::abs(dy)) == r && kept(x + dx, y + dy)) return r;
        return SIZE;
    };
    int32_t band = 0, rim = 0;
    for (int32_t y = 0; y < SIZE; ++y)
        for (int32_t x = 0; x < SIZE; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const uint32_t v = at(*hard, x, y);
            const int32_t d = fromShape(x, y);
            const float centre = std::hypot(static_cast<float>(x) + 0.5f - 24, static_cast<float>(y) + 0.5f - 24);
            ASSERT_TRUE((v & 0xff) == 0 || (v & 0xff) == 255) << "soft alpha left";
            // Outside: opaque exactly within four pixels of the shape (band and rim).
            if (centre > 13) {
                EXPECT_EQ((v & 0xff) == 255, d <= 4);
            }
            if (centre > 13 && d >= 1 && d <= 4) {
                // The outer two of the four are the rim, the inner two the band.
                EXPECT_EQ(v, d >= 3 ? RIM : BAND);
                band += d <= 2;
                rim += d >= 3;
            }
            if (kept(x, y) && centre < 11) {
                EXPECT_EQ(v, FILL);
            }
        }
    EXPECT_GT(band, 100);
    EXPECT_GT(rim, 100);
    // The speck and the hole inside the disc are closed by the band, not outlined.
    EXPECT_EQ(at(*hard, 20, 24), BAND);
    for (int32_t y = 18; y < 24; ++y)
        for (int32_t x = 25; x < 31; ++x) EXPECT_EQ(at(*hard, x, y), BAND) << x << "," << y;
    hard->dispose();
    soft->dispose();
}

TEST(ProtocolCleanEdge, ARimAloneStaysInsideTheShapeAndNoThresholdChangesNothing) {
    const auto soft = softDisc();
    auto rimmed = softDisc();
    assetgen::hardenEdge(*rimmed, velmoria::manifest::CleanEdge{0.5f, 2, RIM});
    auto untouched = softDisc();
    assetgen::hardenEdge(*untouched, velmoria::manifest::CleanEdge{});
    EXPECT_EQ(std::memcmp(untouched->getPixels()->address(), soft->getPixels()->address(), size_t(SIZE * SIZE * 4)), 0);
    for (int32_t y = 0; y < SIZE; ++y)
        for (int32_t x = 0; x < SIZE; ++x) {
            const bool kept = (at(*soft, x, y) & 0xff) >= 128;
            EXPECT_EQ((at(*rimmed, x, y) & 0xff) == 255, kept) << x << "," << y;
        }
    // The hole's own edge carries the rim: without a band nothing is filled.
    EXPECT_EQ(at(*rimmed, 24, 20), RIM);
    EXPECT_EQ(at(*rimmed, 27, 20) & 0xff, 0u);
    EXPECT_EQ(at(*rimmed, 24, 35), RIM);  // the disc's bottom row
    EXPECT_EQ(at(*rimmed, 18, 30), FILL);
    for (auto* p : {soft.get(), rimmed.get(), untouched.get()}) p->dispose();
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_clean_edge
