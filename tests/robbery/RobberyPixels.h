#pragma once
// Drawing an actor offscreen into a picture of any size, tile by tile of the test
// harness's small back buffer, and saving it as a PNG.
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/Actor.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/AssetGenerator.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace robbery_pixels {

using ruv::make;
using ruv::Ref;
using ruv::graphics::Pixmap;

// An RGB picture, rows from the top.
struct Shot {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int32_t x, int32_t y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

// Draws the actor (at its own position and scale) over white into a w x h picture, tile
// by tile of the small back buffer.
inline Shot drawActor(ruv::scene2d::Actor& actor, int32_t w, int32_t h, std::array<float, 3> clear = {1, 1, 1}) {
    velmoria::test::ScreenHost::get();
    auto* g = ruv::backend::Ruv::graphics;
    auto* gl = ruv::backend::Ruv::gl;
    const int32_t tw = g->getBackBufferWidth(), th = g->getBackBufferHeight();
    Shot shot{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    static Ref<ruv::g2d::SpriteBatch> batch = make<ruv::g2d::SpriteBatch>();
    gl->glViewport(0, 0, tw, th);
    for (int32_t ty = 0; ty < h; ty += th)
        for (int32_t tx = 0; tx < w; tx += tw) {
            gl->glClearColor(clear[0], clear[1], clear[2], 1);
            gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
            batch->getProjectionMatrix().setToOrtho2D(static_cast<float>(tx), static_cast<float>(ty),
                                                      static_cast<float>(tw), static_cast<float>(th));
            batch->begin();
            actor.draw(*batch, 1);
            batch->end();
            const std::vector<uint8_t> rgba = velmoria::test::ScreenHost::get().harness().readPixels(0, 0, tw, th);
            for (int32_t y = 0; y < th && ty + y < h; ++y)
                for (int32_t x = 0; x < tw && tx + x < w; ++x) {
                    const uint8_t* p = &rgba[(static_cast<size_t>(y) * tw + x) * 4];
                    uint8_t* q = &shot.rgb[(static_cast<size_t>(h - 1 - (ty + y)) * w + tx + x) * 3];
                    q[0] = p[0], q[1] = p[1], q[2] = p[2];
                }
        }
    return shot;
}

inline void savePng(const Shot& shot, const std::filesystem::path& file) {
    auto p = make<Pixmap>(shot.w, shot.h, Pixmap::Format::RGBA8888);
    for (int32_t y = 0; y < shot.h; ++y)
        for (int32_t x = 0; x < shot.w; ++x) {
            const uint8_t* c = shot.at(x, y);
            p->drawPixel(x, y, static_cast<int32_t>((uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | 255u));
        }
    velmoria::assetgen::writeFile(file, velmoria::assetgen::encodePng(*p));
    p->dispose();
}

}  // namespace robbery_pixels
