/*
 * Plays a region animation inside an image. The start and stop methods only set state; act() reads
 * it, advances the clock and swaps the region in the existing drawable.
 */
#include "app/ui/widgets/AnimatedImage.h"

#include "engine/scene2d/utils/TextureRegionDrawable.h"

namespace velmoria::ui {

using ruv::Ref;

AnimatedImage::AnimatedImage(const Ref<RegionAnimation>& animation, bool started)
    : Image(animation->getKeyFrame(0)), animation(animation), started(started) {}

void AnimatedImage::showFrame(const Ref<ruv::g2d::TextureRegion>& frame) {
    // A drawable of another type is left unchanged.
    if (auto* drawable = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(getDrawable().get()))
        drawable->setRegion(frame);
}

void AnimatedImage::startAnimation(std::function<void()> handler) {
    finishHandler = std::move(handler);
    stateTime = 0;
    loop = false;
    started = true;
}

void AnimatedImage::startAnimationLoop() {
    // A finish handler set earlier stays stored, but the looping branch does not call it.
    stateTime = 0;
    loop = true;
    started = true;
}

// The clock can keep its value: act() shows frame 0 while stopped, and both start methods reset
// it.
void AnimatedImage::stopAnimation() {
    started = false;
    loop = false;
}

void AnimatedImage::act(float delta) {
    if (!started) {
        showFrame(animation->getKeyFrame(0));
    } else if (loop) {
        // Twice per frame: the looping speed the product's screens were made with.
        stateTime += delta;
        // A delta of 0.02 thus advances the loop by 0.04.
        stateTime += delta;
        showFrame(animation->getKeyFrame(stateTime, true));
    } else {
        stateTime += delta;
        showFrame(animation->getKeyFrame(stateTime, false));
        if (finishHandler && animation->isAnimationFinished(stateTime)) {
            auto handler = finishHandler;  // the handler may replace itself
            handler();
        }
    }
    Image::act(delta);
}

}  // namespace velmoria::ui
