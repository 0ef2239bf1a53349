/*
 * Advances a clock in act() while looping and draws the frame of that time in draw(); a missing or
 * empty animation draws nothing.
 */
#include "app/velmoria/ScreenLoaderMouse.h"

#include "engine/g2d/Batch.h"

namespace velmoria::app {

float ScreenLoaderMouse::aspectRatio() const {
    if (!frames_ || frames_->getKeyFrames().length() == 0) return 1.0f;
    const ruv::Ref<ruv::g2d::TextureRegion>& first = frames_->getKeyFrames()[0];
    if (!first || first->getRegionWidth() == 0) return 1.0f;
    // A frame 64 wide and 48 high gives 0.75; without the casts the integer division would give 0.
    return static_cast<float>(first->getRegionHeight()) / static_cast<float>(first->getRegionWidth());
}

void ScreenLoaderMouse::act(float delta) {
    Actor::act(delta);
    if (looping_) stateTime_ += delta;
}

void ScreenLoaderMouse::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    if (!frames_ || frames_->getKeyFrames().length() == 0) return;
    const ruv::Ref<ruv::g2d::TextureRegion>& frame = frames_->getKeyFrame(stateTime_, true);
    if (!frame) return;
    const ruv::graphics::Color& c = getColor();
    // Multiplying by the parent's alpha lets the animation fade together with its group.
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    batch.draw(*frame, getX(), getY(), getWidth(), getHeight());
}

}  // namespace velmoria::app
