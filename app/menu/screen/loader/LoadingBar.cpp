/*
 * Draws the loader's bar and moves its idle block. In each frame act advances the block while the
 * activity is IDLE, and draw then paints shadow, fill and frame from the same state. Progress and
 * idle position are both kept as fractions of the bar's inner width, so resizing the actor needs
 * no change to them. The textures come from outside through the skin, and the bar cannot be drawn
 * after dispose.
 */
#include "app/menu/screen/loader/LoadingBar.h"

#include "engine/g2d/Batch.h"
#include "engine/graphics/Texture.h"
#include "engine/math/MathUtils.h"

#include <cmath>

namespace velmoria::menu {

using ruv::graphics::Texture;

// The filters are set through the members because the parameters have already been moved from.
LoadingBar::LoadingBarSkin::LoadingBarSkin(ruv::Ref<Texture> foreground, ruv::Ref<Texture> background, ruv::Ref<Texture> shadow)
    : foregroundImage(std::move(foreground)), backgroundImage(std::move(background)), shadowImage(std::move(shadow)) {
    foregroundImage->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
    backgroundImage->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
    shadowImage->setFilter(&ruv::graphics::TextureFilter::Nearest, &ruv::graphics::TextureFilter::Nearest);
}

void LoadingBar::LoadingBarSkin::dispose() {
    foregroundImage->dispose();
    backgroundImage->dispose();
}

LoadingBar::LoadingBar(float current, ruv::Ref<LoadingBarSkin> skin) : skin(std::move(skin)), current(current) {}

void LoadingBar::setCurrentPercentage(float value) { current = ruv::math::MathUtils::clamp(value, 0.0f, 1.0f); }

void LoadingBar::act(float delta) {
    Actor::act(delta);
    if (activity == LoadingBarActivity::PROGRESS) {
        current = ruv::math::MathUtils::clamp(current, 0.0f, 1.0f);
        return;
    }
    // The block's left edge runs from 0 to 0.9, as the block is 0.1 wide. With delta 0.1 the step
    // is 0.075: moving right from 0.87 gives 0.945, which stops at 0.9 and turns.
    const float step = delta * IDLE_BAR_SPEED;
    const float end = 1 - IDLE_BAR_WIDTH;
    if (idleRight) {
        idleCurrent += step;
        if (idleCurrent > end) {
            idleCurrent = end;
            idleRight = false;
        }
    } else {
        idleCurrent -= step;
        if (idleCurrent < 0) {
            // An overshoot on the left is mirrored: 0.03 minus 0.075 gives -0.045, which becomes
            // 0.045.
            idleCurrent = std::fabs(idleCurrent);
            idleRight = true;
        }
    }
    // Needed after a long frame: from 0.5 with delta 2 the mirrored value is 1.0, which is brought
    // back to 0.9.
    idleCurrent = ruv::math::MathUtils::clamp(idleCurrent, 0.0f, end);
}

void LoadingBar::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    const ruv::graphics::Color& c = getColor();
    const float alpha = c.a * parentAlpha;
    batch.setColor(c.r, c.g, c.b, alpha);
    batch.enableBlending();
    Texture& frame = *skin->getForegroundImage();
    const ruv::Ref<Texture>& fill = skin->getBackgroundImage();
    const int32_t fw = fill->getWidth(), fh = fill->getHeight();
    // The border is measured in picture pixels and then scaled to the actor. A 220 pixel frame
    // with a 200 pixel fill has a border of 10; at an actor width of 440 that is 20, leaving 400
    // inside.
    const int32_t bx = (frame.getWidth() - fw) / 2, by = (frame.getHeight() - fh) / 2;
    const float sx = static_cast<float>(bx) / static_cast<float>(frame.getWidth()) * getWidth();
    const float sy = static_cast<float>(by) / static_cast<float>(frame.getHeight()) * getHeight();
    const float ix = getX() + sx, iy = getY() + sy, iw = getWidth() - 2 * sx, ih = getHeight() - 2 * sy;

    batch.setColor(c.r, c.g, c.b, alpha * SHADOW_ALPHA_VALUE);
    batch.draw(skin->getShadow(), ix, iy, iw, ih);
    batch.setColor(c.r, c.g, c.b, alpha);

    if (activity == LoadingBarActivity::PROGRESS) {
        const float p = ruv::math::MathUtils::clamp(current, 0.0f, 1.0f);
        // Source and target are cut by the same share, so the fill is uncovered and not squeezed.
        // A share below one source pixel draws nothing.
        const auto srcW = static_cast<int32_t>(p * static_cast<float>(fw));
        if (srcW > 0) batch.draw(fill, ix, iy, p * iw, ih, 0, 0, srcW, fh, false, false);
    } else {
        // The block shows its own stretch of the fill picture.
        const auto srcX = static_cast<int32_t>(idleCurrent * static_cast<float>(fw));
        // At least one source pixel is taken, even if the fill picture is narrower than 10 pixels.
        const auto srcW = std::max(1, static_cast<int32_t>(IDLE_BAR_WIDTH * static_cast<float>(fw)));
        batch.draw(fill, ix + idleCurrent * iw, iy, IDLE_BAR_WIDTH * iw, ih, srcX, 0, srcW, fh, false, false);
    }
    batch.draw(skin->getForegroundImage(), getX(), getY(), getWidth(), getHeight());
}

void LoadingBar::dispose() { skin->dispose(); }

}  // namespace velmoria::menu
