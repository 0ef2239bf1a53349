#pragma once
// An image that plays a frame animation once (running a handler at the end, on every
// frame after it until stopped) or in a loop. A looping image advances at twice the
// animation's own speed. Main thread only.

#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/ui/Image.h"

#include <functional>

namespace velmoria::ui {

class AnimatedImage : public ruv::ui::Image {
public:
    using RegionAnimation = ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>;

    AnimatedImage(const ruv::Ref<RegionAnimation>& animation, bool started);

    // Once from the start, then the handler on every later frame.
    virtual void startAnimation(std::function<void()> finishHandler);
    virtual void startAnimationLoop();
    // The first frame shows again; the handler is kept.
    virtual void stopAnimation();
    void act(float delta) override;

    float getStateTime() const noexcept { return stateTime; }
    bool isStarted() const noexcept { return started; }
    bool isLooping() const noexcept { return loop; }

private:
    void showFrame(const ruv::Ref<ruv::g2d::TextureRegion>& frame);

    const ruv::Ref<RegionAnimation> animation;
    std::function<void()> finishHandler;
    float stateTime = 0;
    bool loop = false;
    bool started = false;
};

}  // namespace velmoria::ui
