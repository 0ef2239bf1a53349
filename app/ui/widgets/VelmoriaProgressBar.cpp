/*
 * Draws a fill picture cropped to the current value and then a frame picture over it. Every size
 * change goes through setWidth, which derives the height and the fill's inset from the frame.
 * setPercent stores the target value, and act moves the drawn value towards it on each frame when
 * smoothing is on.
 */
#include "app/ui/widgets/VelmoriaProgressBar.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;

VelmoriaProgressBar::VelmoriaProgressBar(const Ref<ruv::g2d::NinePatch>& frame,
                                         const Ref<ruv::g2d::TextureRegion>& fill, int32_t width, int32_t height)
    : progressbar(make<ruv::ui::Image>(frame)), fill(fill), patchOffset(true) {
    // The frame needs its size before setWidth runs, because setWidth reads the proportions from
    // it.
    progressbar->setSize(static_cast<float>(width), static_cast<float>(height));
    setWidth(static_cast<float>(width));
}

VelmoriaProgressBar::VelmoriaProgressBar(const Ref<ruv::g2d::TextureRegion>& frame,
                                         const Ref<ruv::g2d::TextureRegion>& fill)
    : VelmoriaProgressBar(make<ruv::ui::Image>(frame), fill, frame->getRegionWidth()) {}

// The frame image must already have a width and height other than zero, since setWidth divides by
// both.
VelmoriaProgressBar::VelmoriaProgressBar(const Ref<ruv::ui::Image>& frame, const Ref<ruv::g2d::TextureRegion>& fill,
                                         int32_t width)
    : progressbar(frame), fill(fill), patchOffset(false) {
    setWidth(static_cast<float>(width));
}

void VelmoriaProgressBar::setWidth(float width) {
    const float frameW = progressbar->getWidth(), frameH = progressbar->getHeight();
    // A frame of 80 by 8 set to width 160 gives height 16. The call names Group because this
    // class's own setSize leads back to setWidth and would recurse without end.
    Group::setSize(width, width * frameH / frameW);
    if (patchOffset) {
        fillOffsetX = DEFAULT_OFFSET_X;
        fillOffsetY = DEFAULT_OFFSET_Y;
    } else {
        // The fill picture centred in the frame picture, the inset scaled with the bar.
        fillOffsetX = (width / frameW) * (frameW - static_cast<float>(fill->getRegionWidth())) / 2;
        // With a frame 20 high, a fill 16 high and a bar 40 high, the inset is 2 * 4 / 2 = 4.
        fillOffsetY = (getHeight() / frameH) * (frameH - static_cast<float>(fill->getRegionHeight())) / 2;
    }
}

void VelmoriaProgressBar::setBounds(float x, float y, float width, float) {
    Group::setPosition(x, y);
    setWidth(width);
}

void VelmoriaProgressBar::setPercent(float value) {
    percent = std::clamp(value, 0.0f, 1.0f);
    // With smoothing on, the drawn value stays where it is and act carries it to the target.
    if (!smooth) visualPercent = percent;
}

void VelmoriaProgressBar::act(float delta) {
    Group::act(delta);
    if (!smooth) return;
    // At speed 2, a frame of 0.5 seconds moves the value by 0.25. The min and max below stop it at
    // the target.
    const float step = delta / speed;
    if (visualPercent < percent)
        visualPercent = std::min(percent, visualPercent + step);
    else if (visualPercent > percent)
        visualPercent = std::max(percent, visualPercent - step);
}

void VelmoriaProgressBar::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    auto& colour = batch.getColor();
    const float oldAlpha = colour.a;
    batch.setColor(colour.r, colour.g, colour.b, parentAlpha);
    if (visualPercent != 0) {
        const int32_t fullWidth = fill->getRegionWidth();
        // Narrowing the region crops the picture instead of squeezing it: at 0.25, a fill 40 wide
        // shows its first 10 pixels. The full width is put back after the draw, because the next
        // frame computes from it.
        fill->setRegionWidth(ruv::num::f2i(visualPercent * static_cast<float>(fullWidth)));
        batch.draw(*fill, getX() + fillOffsetX, getY() + fillOffsetY, visualPercent * (getWidth() - 2 * fillOffsetX),
                   getHeight() - 2 * fillOffsetY);
        fill->setRegionWidth(fullWidth);
    }
    progressbar->getDrawable()->draw(batch, getX(), getY(), getWidth(), getHeight());
    auto& after = batch.getColor();
    batch.setColor(after.r, after.g, after.b, oldAlpha);
}

}  // namespace velmoria::ui
