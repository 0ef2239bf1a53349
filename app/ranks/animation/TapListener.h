#pragma once
// A click listener that calls a function: the animations' and the hall of fame's
// touch targets. Main thread.

#include "engine/scene2d/utils/ClickListener.h"

#include <functional>

namespace velmoria::ranks {

class TapListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit TapListener(std::function<void()> onTap) : onTap_(std::move(onTap)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        if (onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Fades the actor out over the given seconds, then removes it from its parent.
void fadeOutAndRemove(ruv::scene2d::Actor& actor, float seconds);

}  // namespace velmoria::ranks
