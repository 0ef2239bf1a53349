#pragma once
// A straight cable drawn for real and read back, for each GL context the platform
// offers: it fills its band with the tint times the texture, never shows the atlas
// neighbour of its region, is not hidden by a picture queued before it from the same
// page, and the plug its group draws after it covers its end.
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "games/safe/Cable.h"

#include <gtest/gtest.h>

namespace safe_cable_pixels {

using ruv::Ref;
using ruv::math::Vector2;

// One page: columns 0-7 the cable (white), 8-15 a magenta neighbour, 16-23 blue
// background, 24-31 green plug; 64 rows.
struct Page {
    Page() {
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(32, 64, ruv::graphics::Pixmap::Format::RGBA8888);
        const uint32_t colours[] = {0xffffffffu, 0xff00ffffu, 0x0000ffffu, 0x00ff00ffu};
        for (int c = 0; c < 4; ++c) {
            pixmap->setColor(static_cast<int32_t>(colours[c]));
            pixmap->fillRectangle(c * 8, 0, 8, 64);
        }
        texture = ruv::make<ruv::graphics::Texture>(pixmap);
        pixmap->dispose();
        cable = ruv::make<ruv::g2d::TextureRegion>(texture, 0, 0, 8, 64);
        background = ruv::make<ruv::g2d::TextureRegion>(texture, 17, 1, 6, 62);
        plug = ruv::make<ruv::g2d::TextureRegion>(texture, 25, 1, 6, 62);
    }
    Ref<ruv::graphics::Texture> texture;
    Ref<ruv::g2d::TextureRegion> cable, background, plug;
};

struct Rgb {
    int r, g, b;
};

// The batch projects the back buffer (w x h) in pixels and the buffer is cleared.
inline void checkStraightCable(ruv::backend::HeadlessHarness& harness, ruv::g2d::SpriteBatch* batch, int32_t w,
                               int32_t h) {
    auto pixel = [&harness](int x, int y) {
        auto bytes = harness.readPixels(x, y, 1, 1);
        return Rgb{bytes[0], bytes[1], bytes[2]};
    };
    Page page;
    const float y = static_cast<float>(h) / 2;
    auto cable = ruv::make<velmoria::safe::Cable>(18, page.cable, ruv::graphics::Color::RED);
    const Vector2 from(20, y), to(static_cast<float>(w) - 20, y);
    cable->setStartingPoint(&from);
    cable->setEndingPoint(&to);
    cable->setCableParts();
    cable->setEndingPoint(&to);
    cable->act(0.016f);
    ASSERT_GT(cable->getBuiltParts(), 0);

    batch->begin();
    batch->draw(*page.background, 0, 0, static_cast<float>(w), static_cast<float>(h));
    cable->draw(*batch, 1);
    batch->draw(*page.plug, to.x - 6, y - 6, 12, 12);
    batch->end();

    const int cy = static_cast<int>(y);
    // Inside the band: red (white texture times the tint), never the magenta neighbour.
    for (int x = 24; x < w - 30; x += 3) {
        const Rgb p = pixel(x, cy + 5);
        EXPECT_GT(p.r, 200) << x;
        EXPECT_LT(p.g, 40) << x;
        EXPECT_LT(p.b, 40) << x << ": the background queued before the cable covers it";
    }
    // Outside the band (more than half the width away): the background.
    const Rgb outside = pixel(w / 2, cy + 14);
    EXPECT_GT(outside.b, 200);
    EXPECT_LT(outside.r, 40);
    // The plug drawn after the cable covers the cable's end.
    const Rgb end = pixel(static_cast<int>(to.x), cy);
    EXPECT_GT(end.g, 200);
    EXPECT_LT(end.r, 40);
    cable->dispose();
}

}  // namespace safe_cable_pixels
