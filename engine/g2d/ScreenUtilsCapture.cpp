// The members of ScreenUtils that need colours, pixmaps, textures and regions.
#include "engine/data/ScreenUtils.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/MathUtils.h"

namespace ruv::data {

using backend::Ruv;
using graphics::Pixmap;

void ScreenUtils::clear(const graphics::Color& color, bool clearDepth) {
    clear(color.r, color.g, color.b, color.a, clearDepth);
}

// The caller owns the returned pixmap and must dispose it, as getFrameBufferTexture does with its
// own.
Ref<Pixmap> ScreenUtils::getFrameBufferPixmap(int32_t x, int32_t y, int32_t w, int32_t h) {
    return Pixmap::createFromFrameBuffer(x, y, w, h);
}

// Copies the capture into the corner of a power-of-two texture and returns a region over the used
// part: 800 x 480 pixels go into 1024 x 512, and the region spans 800 columns and rows 480 up to
// 0.
Ref<g2d::TextureRegion> ScreenUtils::getFrameBufferTexture(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t potWidth = math::MathUtils::nextPowerOfTwo(w);
    const int32_t potHeight = math::MathUtils::nextPowerOfTwo(h);
    Ref<Pixmap> pixmap = getFrameBufferPixmap(x, y, w, h);
    Ref<Pixmap> potPixmap;
    // Both pixmaps are ours, also when a step fails.
    auto release = [&] {
        if (pixmap && !pixmap->isDisposed()) pixmap->dispose();
        if (potPixmap && !potPixmap->isDisposed()) potPixmap->dispose();
    };
    try {
        potPixmap = make<Pixmap>(potWidth, potHeight, Pixmap::Format::RGBA8888);
        // Without this the copy would be blended with the empty target, changing the colours of
        // translucent pixels instead of carrying them over.
        potPixmap->setBlending(Pixmap::Blending::None);
        potPixmap->drawPixmap(*pixmap, 0, 0);
        auto texture = make<graphics::Texture>(potPixmap);
        // GL's rows come bottom-up: the negative height turns the image upright.
        auto region = make<g2d::TextureRegion>(texture, 0, h, w, -h);
        // The pixmaps may go only after the texture has been built from them.
        release();
        return region;
    } catch (...) {
        release();
        throw;
    }
}

// Uses the back buffer's size because the capture counts in physical pixels.
Ref<g2d::TextureRegion> ScreenUtils::getFrameBufferTexture() {
    return getFrameBufferTexture(0, 0, Ruv::graphics->getBackBufferWidth(), Ruv::graphics->getBackBufferHeight());
}

}  // namespace ruv::data
